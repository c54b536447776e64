/*
 * Wraps one DMIVariable table in a process-wide object, forwards define and modify to it, and
 * seeds it with the dialog engine's variables from a fixed table of names and kinds.
 */
#include "app/Core/GlobalDMIVariable.h"

#include "datamodel/values/DataType.h"

GlobalDMIVariable* GlobalDMIVariable::theInstance() {
    // Built once, on the first call (the language starts local statics thread-safely), and the
    // pointer is never deleted.
    static GlobalDMIVariable* const instance = new GlobalDMIVariable;
    return instance;
}

GlobalDMIVariable::~GlobalDMIVariable() = default;

bool GlobalDMIVariable::define(const std::string& name, unsigned char kind) { return m_variables.define(name, kind); }

bool GlobalDMIVariable::modify(const std::string& name, const DataType& value) {
    return m_variables.modify(name, value);
}

void GlobalDMIVariable::defineProgramVariables() {
    static const struct {
        const char* name;
        unsigned char kind;
    } variables[] = {
        {"self", DataType::INT},           {"recNum", DataType::INT},
        {"previous", DataType::INT},       {"thisDlg", DataType::INT},
        {"lastDlg", DataType::INT},        {"nextDlg", DataType::INT},
        {"nextGotoRep", DataType::STRING}, {"nextRelGotoRep", DataType::STRING},
        {"person", DataType::INT},
    };
    for (const auto& variable : variables) define(variable.name, variable.kind);
}
