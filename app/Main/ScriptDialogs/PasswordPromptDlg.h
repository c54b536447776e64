#pragma once
// The question for the password of a protected tax file: the prompt, one
// password field, "OK" and "Abbrechen"; Return answers OK. The password
// lives only in the field and in what the caller takes from it.

#include "app/QtExtensions/JVXDialog.h"

#include <string>

class SecureLineEditViewContainer;

class PasswordPromptDlg : public JVXDialog {
    Q_OBJECT

public:
    // `prompt` in Windows-1252.
    PasswordPromptDlg(const std::string& prompt, QWidget* parent);
    ~PasswordPromptDlg() override;

    // The entered password in Windows-1252; characters it cannot hold
    // become "?".
    std::string getPassword() const;

private:
    // Takes the typed text as its property "text".
    QWidget* m_passwordOwner;
    SecureLineEditViewContainer* m_passwordField;
};
