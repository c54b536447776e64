/*
 * Opens a tax case by the name set through parametrize, or through the open dialog when that name
 * is empty.
 */
#include "app/commands/CommandFileOpen.h"

#include "app/Core/TaxCaseAccess.h"
#include "app/commands/CommandParameters.h"
#include "app/commands/FileCommandTexts.h"
#include "services/Encoding.h"

CommandFileOpen::CommandFileOpen(const std::string& name) : Command(name, FileCommandTexts::cGroup) {}

Command* CommandFileOpen::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandFileOpen(newName), parameters);
}

bool CommandFileOpen::parametrize(DataType* parameters) {
    // Only a STRING is accepted; on failure the previous name stays.
    if (!CommandParameters::isValidKind(parameters, DataType::STRING)) return false;
    m_fileName = parameters->getString();
    setParameterValues(*parameters);
    return true;
}

std::string CommandFileOpen::getDescription() const { return w1252("Steuerfall öffnen"); }

std::string CommandFileOpen::getParameters() const { return "STRING DateiName"; }

bool CommandFileOpen::execute() {
    TaxCaseAccess& taxCase = TaxCaseAccess::theInstance();
    // A refused close stops before any file or dialog is touched, returning false.
    if (!taxCase.prepareForClose()) return false;
    // A file chosen in the dialog makes its folder the next dialog's.
    return m_fileName.empty() ? taxCase.openChosenCase() : taxCase.openCase(m_fileName, false);
}
