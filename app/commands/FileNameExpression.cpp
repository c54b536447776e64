/*
 * Interprets the expression against the data-management root and the global DMI variable. A result
 * not of kind STRING counts as failure and leaves fileName untouched.
 */
#include "app/commands/FileNameExpression.h"

#include "app/Core/DataManagement.h"
#include "app/Core/DmInterpreterEx.h"
#include "app/Core/GlobalDMIVariable.h"

bool FileNameExpression::evaluate(const std::string& expression, std::string& fileName) {
    cDmInterpreterEx interpreter;
    const DataType result = interpreter.Interpret(expression.c_str(), cDataManagement::theInstance()->GetRoot(),
                                                  GlobalDMIVariable::theInstance()->getDMIVariable());
    if (result.getType() != DataType::STRING) return false;
    fileName = result.getString();
    return true;
}
