/*
 * Asks for a password through the program's dialog and keeps the last confirmed one. The old bytes
 * are zeroed before a new password replaces them and again when the singleton ends.
 */
#include "app/Main/ScriptDialogs/DM_PasswordConsole.h"

#include "app/Core/PasswordDlg.h"
#include "app/Main/QApplicationAccess.h"

#include <algorithm>

DM_PasswordConsole* DM_PasswordConsole::theInstance() {
    static DM_PasswordConsole instance;
    return &instance;
}

DM_PasswordConsole::~DM_PasswordConsole() { forget(); }

bool DM_PasswordConsole::askForPassword(const std::string& prompt) {
    PasswordDlg dialog(QApplicationAccess::getMainWidget(), PasswordDlg::ModeAsk, prompt);
    if (dialog.exec() != QDialog::Accepted) return false;
    forget();
    m_password = dialog.getPassword();
    return true;
}

void DM_PasswordConsole::forget() {
    // The bytes are zeroed first because clear only changes the length.
    std::fill(m_password.begin(), m_password.end(), '\0');
    m_password.clear();
}
