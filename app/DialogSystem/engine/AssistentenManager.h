#pragma once
// The assistants that show the messages of plausibility rules and of typed
// text that does not parse: an information, a warning the user answers
// with "&Ja" (correct the input) or "&Nein" (keep it), an error, and the
// help page of a syntax error; and the help assistants, which explain a
// part of the program the first time the user meets it.
//
// Until the program's assistant windows exist, the standard manager asks
// through the program's message responder: information and error as an OK
// box with the title as its caption, a warning as a Yes/No box, and a
// syntax error as "Die Eingabe "<text>" ist ungültig." It shows no help
// assistant. The assistant windows install a manager of their own; tests
// install a recording one.

#include <string>

class HelpTopic;
class QWidget;

class AssistentenManager {
public:
    virtual ~AssistentenManager();

    // The installed manager, or the standard one.
    static AssistentenManager* theInstance();
    // Installs a manager (not owned); returns the previous one, null for the
    // standard one. Null restores the standard one.
    static AssistentenManager* install(AssistentenManager* manager);

    // Yes/No; answer 1 when the user accepted ("&Ja"), else 0. The sound is
    // "Warnung".
    virtual void showValidierungAssistent(const std::string& page, const std::string& text, const std::string& title,
                                          int& answer, QWidget* parent, bool sound);
    // The sound is "Fehler".
    virtual void showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                               const std::string& title, QWidget* parent, bool sound);
    // Always plays the named sound.
    virtual void showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                               const std::string& title, QWidget* parent, const std::string& sound);
    // The sound is "Information".
    virtual void showValidierungInfoAssistent(const std::string& page, const std::string& text,
                                              const std::string& title, QWidget* parent, bool sound);
    // The help page of a syntax error; its first argument is the typed text.
    virtual void showValidierungsAssistent(const HelpTopic& topic, QWidget* parent, bool sound);
    // Shows the help topic in the modal help assistant (over the main window
    // without a parent) unless the user has switched that assistant off;
    // whether it was shown. The standard manager shows none.
    virtual bool showHelpAssistent(const std::string& topic, QWidget* parent);
};
