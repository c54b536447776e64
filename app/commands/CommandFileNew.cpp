/*
 * A new case is made only after prepareForClose agrees; && skips newCase when closing is refused,
 * and execute then returns false.
 */
#include "app/commands/CommandFileNew.h"

#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"

CommandFileNew::CommandFileNew() : Command("FileNew", FileCommandTexts::cGroup) {}

std::string CommandFileNew::getDescription() const { return "Neuen Steuerfall anlegen"; }

bool CommandFileNew::execute() {
    TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    return taxCase.prepareForClose() && taxCase.newCase();
}
