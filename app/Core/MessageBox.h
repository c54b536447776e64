#pragma once
// The one message box of the main program. Every box replaces the tags in
// its text ("[[ProgramName]]") and is titled with the program's name.
// While a presenter is installed (the program's box window, at start), it
// shows the box; when it cannot (no screen and no test runner) or none is
// installed, the box is handed to the services' message responder, so a
// test's recording responder answers it. Results are Qt's button codes; a
// box that fails gives the declining answer: No, or Cancel where there is
// one. Texts are Windows-1252.

#include <QMessageBox>

#include <string>

class QWidget;

// One box as the caller asked for it.
struct MessageBoxSpec {
    enum Kind { Ok, OkCancel, YesNo, YesNoCancel, User };
    Kind kind = Ok;
    // Tags not yet replaced.
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    // The captions of a User box, in order; an empty one adds no button.
    std::string captions[3];
};

class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // True with the result when the box was shown; false leaves the box to
    // the services' message responder.
    virtual bool present(const MessageBoxSpec& spec, int& result) = 0;
};

class JVX_MessageBox {
public:
    JVX_MessageBox() = delete;

    // The results of a User box: the button of the first, second or third
    // caption, or none of them.
    enum UserResult { UserNone = 0, UserFirst = 5, UserSecond = 6, UserThird = 7 };

    // "OK"; QMessageBox::Ok.
    static int Ok(const std::string& text, QMessageBox::Icon icon, QWidget* parent);
    // "OK", "Abbrechen"; QMessageBox::Ok or QMessageBox::Cancel.
    static int OkCancel(const std::string& text, QMessageBox::Icon icon, QWidget* parent);
    // "Ja", "Nein"; QMessageBox::Yes or QMessageBox::No.
    static int YesNo(const std::string& text, QMessageBox::Icon icon, QWidget* parent);
    // "Ja", "Nein", "Abbrechen"; or, when the text asks "speichern?",
    // "Speichern", "Verwerfen", "Abbrechen". QMessageBox::Yes, No or Cancel
    // either way.
    static int YesNoCancel(const std::string& text, QMessageBox::Icon icon, QWidget* parent);
    // Up to three buttons with the given captions; a UserResult. Without
    // any caption the box has an OK button, which answers UserNone.
    static int User(const std::string& text, QMessageBox::Icon icon, const std::string& caption1,
                    const std::string& caption2, const std::string& caption3, QWidget* parent);

    // The text with its tags replaced by the program-wide replacer.
    static std::string getProcessedString(const std::string& text);
    // The program's name, the title of every box.
    static std::string getDefaultTitle();
    // True when the text asks whether to save a changed case, which names
    // its answers "Speichern" and "Verwerfen".
    static bool isSaveQuestion(const std::string& text);

    // Installs a presenter (not owned) and returns the previous one; null
    // leaves every box to the services' message responder.
    static MessageBoxPresenter* setPresenter(MessageBoxPresenter* presenter);
};
