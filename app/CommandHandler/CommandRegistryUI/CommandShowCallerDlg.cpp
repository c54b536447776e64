/*
 * Implements the two commands that open the command caller. ShowCommandCallerDlg makes and shows a
 * new CommandCallerDlg over the main widget on each run. ShowTestCallerDlg shares its description
 * and does nothing.
 */
#include "app/CommandHandler/CommandRegistryUI/CommandShowCallerDlg.h"

#include "app/CommandHandler/CommandRegistryUI/CommandCallerDlg.h"
#include "app/Core/MainWidget.h"

namespace {

// Both commands show this one description.
const char* const kDescription = "CommandCaller starten";

}  // namespace

CommandShowCallerDlg::CommandShowCallerDlg() : Command("ShowCommandCallerDlg", "App") {}

bool CommandShowCallerDlg::isExecutable() const { return true; }

std::string CommandShowCallerDlg::getDescription() const { return kDescription; }

bool CommandShowCallerDlg::execute() {
    // No pointer is kept; the window belongs to the main widget as its parent and deletes itself
    // on closing.
    auto* window = new CommandCallerDlg(MainWidget::get());
    window->show();
    return true;
}

CommandShowTestCallerDlg::CommandShowTestCallerDlg() : Command("ShowTestCallerDlg", "App") {}

bool CommandShowTestCallerDlg::isExecutable() const { return true; }

std::string CommandShowTestCallerDlg::getDescription() const { return kDescription; }

bool CommandShowTestCallerDlg::execute() { return false; }
