#pragma once
// The program-wide interpreter variables: the dialog engine keeps them
// current while it shows, validates and closes dialogs, and the help
// viewers, command lists, file commands and online information evaluate
// their expressions with this table as their variable scope.

#include "datamodel/values/DMIVariable.h"

#include <string>

class DataType;

class GlobalDMIVariable {
public:
    // Created on first use and never destroyed: expressions may still use
    // the table while the program's other singletons go.
    static GlobalDMIVariable* theInstance();
    virtual ~GlobalDMIVariable();

    GlobalDMIVariable(const GlobalDMIVariable&) = delete;
    GlobalDMIVariable& operator=(const GlobalDMIVariable&) = delete;

    DMIVariable* getDMIVariable() { return &m_variables; }

    // A new variable holding the kind's default; false, keeping the value,
    // when the name is already defined.
    bool define(const std::string& name, unsigned char kind);
    // Changes a defined variable (a DOUBLE one also takes an INT); false
    // when it is missing or of another kind.
    bool modify(const std::string& name, const DataType& value);

    // The variables of the dialog engine, each with its kind's default:
    // "self", "recNum", "previous", "thisDlg", "lastDlg", "nextDlg" INT,
    // "nextGotoRep" and "nextRelGotoRep" STRING, "person" INT. Those
    // already defined keep their values.
    void defineProgramVariables();

private:
    GlobalDMIVariable() = default;

    DMIVariable m_variables;
};
