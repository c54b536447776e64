/*
 * Runs the case's save-as and signals a state change only on success; a failed or refused save
 * returns false.
 */
#include "app/commands/CommandFileSaveAs.h"

#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"

CommandFileSaveAs::CommandFileSaveAs() : Command("FileSaveAs", FileCommandTexts::cGroup) {}

std::string CommandFileSaveAs::getDescription() const { return "Steuerfall speichern unter..."; }

bool CommandFileSaveAs::execute() {
    if (!TaxCaseAccess::theInstance().saveAs()) return false;
    notifyStateChanged();
    return true;
}
