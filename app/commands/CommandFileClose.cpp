#include "app/commands/CommandFileClose.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/commands/FileCommandTexts.h"
#include "services/Encoding.h"

CommandFileClose::CommandFileClose() : Command("FileClose", FileCommandTexts::cGroup) {}

std::string CommandFileClose::getDescription() const { return w1252("Aktuellen Steuerfall schließen"); }

bool CommandFileClose::execute() {
    CommandRegistry& registry = *CommandRegistry::theInstance();
    Command* handOver = nullptr;
    // The partner edition's platform takes the case back where it can;
    // otherwise the case closes as in the standard edition.
    if (TaxCaseAccess::theInstance().isPartnerEdition()) handOver = registry.getCommand("PMVBackToPlatform");
    if (!handOver) handOver = registry.getCommand("FileNew");
    if (handOver) handOver->execute();
    return true;
}
