/*
 * Shows the password dialog in set mode with no preset. Only when it is accepted and a case is
 * open is the password stored and a state change signalled. execute returns true on every path.
 */
#include "app/commands/CommandSetPassword.h"

#include "app/Core/MainWidget.h"
#include "app/Core/PasswordDlg.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"
#include "services/Encoding.h"

CommandSetPassword::CommandSetPassword() : Command("SetPassword", FileCommandTexts::cGroup) {}

std::string CommandSetPassword::getDescription() const { return w1252("Passwort-Dialog öffnen"); }

bool CommandSetPassword::execute() {
    PasswordDlg dialog(MainWidget::get(), PasswordDlg::ModeSet, std::string());
    TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    if (dialog.exec() == QDialog::Accepted && taxCase.hasCase()) {
        taxCase.setPassword(dialog.getPassword());
        notifyStateChanged();
    }
    return true;
}
