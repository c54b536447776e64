#pragma once
// The program's question for a secret text: a new password for the tax
// file (set mode) or a password or PIN under a message (ask modes). Callers
// make it on the stack, run exec and read getPassword only after an
// accepted run. A password is never traced or logged.
//
// The question goes to the installed PasswordChooser: the program's
// password window installs itself there, tests a scripted double. While
// none is installed, a plain input box with hidden echo is shown where a
// person can see it; without a screen the question counts as declined.
// Texts are Windows-1252. GUI thread only.

#include <QDialog>

#include <string>

class QWidget;

struct PasswordRequest {
    // PasswordDlg::Mode.
    int mode = 1;
    // The message of the ask modes, tags not yet replaced; may be empty.
    std::string text;
};

class PasswordChooser {
public:
    virtual ~PasswordChooser() = default;
    // True with the entered password; false when the question was declined.
    virtual bool ask(const PasswordRequest& request, QWidget* parent, std::string& password) = 0;
};

class PasswordDlg {
public:
    enum Mode { ModeSet = 0, ModeAsk = 1, ModeAskAgain = 2 };

    PasswordDlg(QWidget* parent, int mode, const std::string& text);
    virtual ~PasswordDlg();

    PasswordDlg(const PasswordDlg&) = delete;
    PasswordDlg& operator=(const PasswordDlg&) = delete;

    // QDialog::Accepted or QDialog::Rejected.
    virtual int exec();
    std::string getPassword() const { return m_password; }

    // Installs a chooser (not owned) and returns the previous one; null
    // restores the standard one.
    static PasswordChooser* setChooser(PasswordChooser* chooser);

private:
    QWidget* m_parent;
    int m_mode;
    std::string m_text;
    std::string m_password;
};
