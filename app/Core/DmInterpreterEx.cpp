/*
 * Wraps an interpreter over its own variable set: SetVar stores typed values there, Interpret
 * builds a new Expression on each call, with or without a node, and Assign and parameter-list
 * parsing go to the kept interpreter, all using the own variables unless a set is passed.
 */
#include "app/Core/DmInterpreterEx.h"

#include "app/Core/DataManagement.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"

#include <utility>

cDmInterpreterEx::cDmInterpreterEx() : m_interpreter(&m_variables) {}

cDmInterpreterEx::~cDmInterpreterEx() = default;

void cDmInterpreterEx::SetVar(const std::string& name, std::string value) {
    m_variables.redefineValue(name, DataType(std::move(value)));
}

// A null text stores an empty string under the name.
void cDmInterpreterEx::SetVar(const std::string& name, const char* value) {
    SetVar(name, std::string(value ? value : ""));
}

void cDmInterpreterEx::SetVar(const std::string& name, int value) { m_variables.redefineValue(name, DataType(value)); }

void cDmInterpreterEx::SetVar(const std::string& name, double value) {
    m_variables.redefineValue(name, DataType(value));
}

void cDmInterpreterEx::SetVar(const std::string& name, bool value) { m_variables.redefineValue(name, DataType(value)); }

DMIVariable* cDmInterpreterEx::GetDMIVariable() { return &m_variables; }

DataType cDmInterpreterEx::Interpret(const char* text) { return Interpret(text, GetDMIVariable()); }

DataType cDmInterpreterEx::Interpret(const char* text, Node* node) { return Interpret(text, node, GetDMIVariable()); }

DataType cDmInterpreterEx::Interpret(const char* text, DMIVariable* variables) {
    // A null text gives an invalid DataType; the node form does the same, and Assign gives false.
    if (!text) return DataType();
    return Expression(text, variables);
}

DataType cDmInterpreterEx::Interpret(const char* text, Node* node, DMIVariable* variables) {
    if (!text) return DataType();
    // Node-relative evaluation takes the schema context of the gateway's data manager, so it works
    // against the schema loaded at the time of the call.
    return Expression(cDataManagement::theInstance()->GetDataManager().getSchemaContext(), node, variables, text);
}

bool cDmInterpreterEx::Assign(const char* text, Node* node, DMIVariable* variables) {
    return text && m_interpreter.assign(text, node, variables);
}

DataType cDmInterpreterEx::containerFromParamList(const char* text, Node* node, DMIVariable* variables, bool single) {
    if (!text) return DataType();
    return m_interpreter.containerFromParamList(text, node, variables, single);
}
