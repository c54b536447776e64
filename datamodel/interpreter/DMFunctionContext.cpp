/*
 * Executes a function whose body is a list of "name = expression" lines. A fresh interpreter over
 * the schema context and the function's variables evaluates each expression against the base node.
 * The value replaces the variable of that name, which is looked up first among the function's
 * variables and then among the globals.
 */
#include "datamodel/interpreter/DMFunctionContext.h"

#include "datamodel/interpreter/DMInterpreter.h"
#include "datamodel/model/DMIVariable.h"

DMFunctionContext::DMFunctionContext(const FunctionCode* function, DMIVariable* variables, DMInterpreter*,
                                     Node* baseNode, DMSchemaContext* context)
    : m_pFunction(function), m_pVariables(variables), m_pBaseNode(baseNode), m_pContext(context) {}

namespace {
// Strips spaces only, so "  x " gives "x", and a name made only of spaces gives an empty name.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

bool DMFunctionContext::execute() {
    if (!m_pFunction) return false;
    DMInterpreter interpreter(m_pContext, m_pVariables);
    for (const std::string& assignment : m_pFunction->m_assignments) {
        const auto equals = assignment.find('=');
        // Assignments done before a failing line keep their effect.
        if (equals == std::string::npos) return false;
        const std::string name = trimmed(assignment.substr(0, equals));
        const std::string text = assignment.substr(equals + 1);
        DataType value;
        interpreter.interpret(value, text.c_str(), m_pBaseNode);
        if (m_pVariables && m_pVariables->isDefined(name) == 1)
            m_pVariables->modifyTypeAndValue(name, value);
        else if (DMInterpreter::sm_globalVars.isDefined(name))
            DMInterpreter::sm_globalVars.modifyTypeAndValue(name, value);
        else
            return false;
    }
    return true;
}
