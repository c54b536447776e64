#pragma once
// The window that asks for a secret text: a new password for the tax file
// entered twice (set mode), or one password or PIN under a message (ask
// modes; the ask-again mode says the last one was wrong). At most 30
// characters; a hint shows while Caps Lock is on. The entered text lives
// only in the fields and in what getPassword returns, and never reaches a
// trace or a log. It answers PasswordDlg's questions as their installed
// chooser.

#include "app/Core/PasswordDlg.h"
#include "app/QtExtensions/JVXDialog.h"

#include <functional>
#include <string>

class QLabel;
class SecureLineEdit;

class PasswordDialog : public JVXDialog {
    Q_OBJECT

public:
    // The texts (UTF-8 here; shown through the Windows-1252 helper).
    static const char* const cSetPwd;
    static const char* const cConfirmPwd;
    static const char* const cErrorConfirm;
    static const char* const cEnterPwd;
    static const char* const cErrorIncorrectPwd;
    static const char* const cHintRememberPwd;
    static const char* const cCapsLockHint;
    static const int cMaxLength = 30;

    // Any mode other than PasswordDlg::ModeSet builds the ask face; the
    // text is the ask face's message (ModeAsk only, shown as given).
    PasswordDialog(QWidget* parent, int mode, const std::string& text);
    ~PasswordDialog() override;

    // The password field's text in Windows-1252; a character it cannot
    // hold becomes "?".
    std::string getPassword() const;

    SecureLineEdit* passwordField() const { return m_password; }
    // Null in the ask face.
    SecureLineEdit* confirmField() const { return m_confirm; }
    QLabel* capsLockHint() const { return m_capsLockHint; }

    // Whether Caps Lock is on; tests replace it for a scope and get the
    // previous one back. An empty probe restores the keyboard's.
    using CapsLockProbe = std::function<bool()>;
    static CapsLockProbe setCapsLockProbe(CapsLockProbe probe);

public slots:
    void accept() override;

protected slots:
    void onHelp();
    void updateCapsLockTooltip();
    void updateCapsLockTooltip(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSetFace();
    void buildAskFace();
    void addButtons(class QBoxLayout* layout);
    SecureLineEdit* makeField();
    QLabel* makeKeyPicture();

    int m_mode;
    std::string m_text;
    SecureLineEdit* m_password = nullptr;
    SecureLineEdit* m_confirm = nullptr;
    QLabel* m_capsLockHint = nullptr;
};

class PasswordDialogChooser : public PasswordChooser {
public:
    bool ask(const PasswordRequest& request, QWidget* parent, std::string& password) override;
};
