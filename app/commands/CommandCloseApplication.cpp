/*
 * Closing the application hands off to the tax-case access object's closeMainWindow, and execute
 * reports success whatever that call does.
 */
#include "app/commands/CommandCloseApplication.h"

#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"
#include "services/Encoding.h"

CommandCloseApplication::CommandCloseApplication() : Command("CloseApplication", FileCommandTexts::cGroup) {}

std::string CommandCloseApplication::getDescription() const { return w1252("Programm schließen"); }

bool CommandCloseApplication::execute() {
    TaxCaseAccess::theInstance().closeMainWindow();
    return true;
}
