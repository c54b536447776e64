/*
 * Shared clone and parameter code for the expression-based save commands. clone makes an empty
 * subclass instance via makeEmpty and lets completeClone parametrize it; parametrize keeps a valid
 * STRING unchanged, and evaluate runs it at each execute.
 */
#include "app/commands/ExpressionFileCommand.h"

#include "app/commands/CommandParameters.h"
#include "app/commands/FileNameExpression.h"

Command* ExpressionFileCommand::clone(std::string newName, DataType* parameters) {
    return completeClone(makeEmpty(newName), parameters);
}

bool ExpressionFileCommand::parametrize(DataType* parameters) {
    if (!CommandParameters::isValidKind(parameters, DataType::STRING)) return false;
    m_expression = parameters->getString();
    return true;
}

std::string ExpressionFileCommand::getParameters() const {
    return "STRING FileName => eine Expression die beim execute ausgewertet wird!";
}

bool ExpressionFileCommand::evaluate(std::string& fileName) const {
    return FileNameExpression::evaluate(m_expression, fileName);
}
