/*
 * Saves the current case through TaxCaseAccess. It is enabled only while a case exists and is
 * modified, and the toolbar help key follows that same test.
 */
#include "app/commands/CommandFileSave.h"

#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"

CommandFileSave::CommandFileSave() : Command("FileSave", FileCommandTexts::cGroup) {}

bool CommandFileSave::isExecutable() const {
    const TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    return taxCase.hasCase() && taxCase.isModified();
}

std::string CommandFileSave::getDescription() const { return "Steuerfall speichern"; }

std::string CommandFileSave::getWhatsThis() const { return isExecutable() ? "ToolbarSave" : "ToolbarSaveInaktiv"; }

bool CommandFileSave::execute() {
    if (!TaxCaseAccess::theInstance().save()) return false;
    // Reached only after a successful save, so listeners reread the command states.
    notifyStateChanged();
    return true;
}
