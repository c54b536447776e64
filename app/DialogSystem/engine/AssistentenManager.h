#pragma once
// The one entry through which the program shows its assistants: small
// titleless windows with a help topic, a plausibility message of an input
// dialog, a yes/no question, the tips, the assessment check, the tax
// checker or the data take-over. Nothing else decides whether an assistant
// may appear, where it stands or which sound it plays.
//
// The program installs its windowed manager at start. Without one (the
// tests of the folders below the assistants) this standard manager answers:
// information and error as an OK box with the title as its caption, a
// warning as a Yes/No box, a syntax error as "Die Eingabe "<text>" ist
// ungültig.", every other kind shows nothing (false, 0 or -1; a yes/no
// question counts as yes, as a suppressed one does). Tests install
// recording managers.
//
// Switching off and sounds are the same for every manager: the user's list
// of switched-off assistants in "Assist"/"DisabledAssis" ("|name|" per
// entry), the switch "Assist"/"AssiOn", the help topics shown in this run,
// and "Sounds"/"KlaengeAbspielen". Names are Windows-1252, compared
// exactly. GUI thread only.

#include "base/RefCounted.h"

#include <set>
#include <string>

class HelpTopic;
class QWidget;
class SearchParameter;

class AssistentenManager {
public:
    AssistentenManager() = default;
    AssistentenManager(const AssistentenManager&) = delete;
    AssistentenManager& operator=(const AssistentenManager&) = delete;
    virtual ~AssistentenManager();

    // The installed manager, or the standard one.
    static AssistentenManager* theInstance();
    // Installs a manager (not owned); returns the previous one, null for the
    // standard one. Null restores the standard one.
    static AssistentenManager* install(AssistentenManager* manager);

    // --- modal kinds: true when shown -------------------------------------
    // Once per run, unless switched off; its box switches the topic off.
    virtual bool showHelpAssistent(const std::string& topic, QWidget* parent);
    // No test, no box.
    virtual bool showHelpAlwaysAssistent(const std::string& topic, QWidget* parent);
    virtual bool showAllgemeinAssistent(const std::string& topic, QWidget* parent);
    virtual bool showVorwegAssistent(const std::string& topic, QWidget* parent);
    // Its box writes 0 to "Start"/"ShowStartAssi".
    virtual bool showStartAssistent(const std::string& topic, QWidget* parent);
    // True for yes; a question switched off counts as yes.
    virtual bool showJaNeinAssistent(const std::string& topic, QWidget* parent, bool withCheckbox);
    // Yes/No; answer 1 when the user accepted ("&Ja"), else 0. The sound
    // is "Warnung".
    virtual bool showValidierungAssistent(const std::string& page, const std::string& text, const std::string& title,
                                          int& answer, QWidget* parent, bool sound);
    // The sound is "Fehler".
    virtual bool showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                               const std::string& title, QWidget* parent, bool sound);
    // Plays the named sound.
    virtual bool showValidierungErrorAssistent(const std::string& page, const std::string& text,
                                               const std::string& title, QWidget* parent, const std::string& sound);
    // The sound is "Information".
    virtual bool showValidierungInfoAssistent(const std::string& page, const std::string& text,
                                              const std::string& title, QWidget* parent, bool sound);
    // A message given as a whole help topic, arguments included (the help
    // page of a syntax error: its first argument is the typed text); the
    // sound is getSoundName of the topic.
    virtual bool showValidierungsAssistent(const HelpTopic& topic, QWidget* parent, bool sound);
    // Unless forced, nothing when the feature is off or "TipsTricks"/
    // "ShowTip" is 0.
    virtual bool showTippsAssistent(const std::string& topic, QWidget* parent, bool force);

    // --- modeless kinds: the assistant's id, -1 on failure ------------------
    // 0 when the topic is switched off and the call is not forced.
    virtual int showHelpViewerAssistent(const std::string& topic, const std::string& container, QWidget* parent,
                                        cRef<SearchParameter> search, bool force);
    virtual int showBescheidPrueferAssistent(const std::string& topic, QWidget* parent);
    virtual int showSteuerprueferAssistent(const std::string& topic, const std::string& container, QWidget* parent);
    // 0 when the take-over assistant is open already.
    virtual int showDatenuebernahmeAssistent(QWidget* parent);

    // --- the open modeless assistants -----------------------------------------
    // Closes and forgets the assistant; an unknown id changes nothing.
    virtual void closeAssistent(int dialogId);
    virtual bool isAssistentActive(int dialogId) const;
    // Any open.
    virtual bool isAssistentActive() const;
    // An open one shows the topic.
    virtual bool isAssistentActive(const std::string& topic) const;

    // --- switching off and on --------------------------------------------------
    // "AssistentenUebersicht" always; nothing else while "AssiOn" is 0; not
    // a help topic shown in this run; else unless switched off.
    bool isAssistentShowable(const std::string& name) const;
    // Adds "|name|" to "DisabledAssis" unless it is there.
    void disableAssistent(const std::string& name);
    // Empties "DisabledAssis" and the topics shown in this run, and writes 1
    // to "TipsTricks"/"ShowTip".
    void enableAllAssistents();
    bool anyAssistentsDisabled() const;
    // A help topic shown in this run is not shown again.
    void markHelpShown(const std::string& topic) { m_helpShownThisRun.insert(topic); }

    // --- sounds ---------------------------------------------------------------
    // Once, unless "Sounds"/"KlaengeAbspielen" is 0.
    void playSound(const std::string& name);
    // "FalscheAngaben.wav" for a topic without name; with two or more
    // arguments the name, "#" and the second argument's text; else the name.
    static std::string getSoundName(const HelpTopic& topic);

private:
    std::set<std::string> m_helpShownThisRun;
};
