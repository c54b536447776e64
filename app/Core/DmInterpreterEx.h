#pragma once
// An interpreter with variables of its own that evaluates expression texts
// against the loaded schema. Whoever evaluates conditions, captions or
// script calls makes one and shares it through cRef: every expression that
// holds the same interpreter sees the same variables.
//
// A failed evaluation gives the INVALID value; nothing throws. Texts are
// Windows-1252.

#include "base/RefCounted.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"

#include <string>

class Node;

class cDmInterpreterEx : public cRefCounted {
public:
    cDmInterpreterEx();
    ~cDmInterpreterEx() override;

    cDmInterpreterEx(const cDmInterpreterEx&) = delete;
    cDmInterpreterEx& operator=(const cDmInterpreterEx&) = delete;

    // Defines the variable in the own table, or replaces its kind and value.
    virtual void SetVar(const std::string& name, std::string value);
    virtual void SetVar(const std::string& name, const char* value);
    virtual void SetVar(const std::string& name, int value);
    virtual void SetVar(const std::string& name, double value);
    virtual void SetVar(const std::string& name, bool value);
    virtual DMIVariable* GetDMIVariable();

    // Without a node: no schema, only the variables.
    virtual DataType Interpret(const char* text);
    // Against the node, with the schema loaded at the moment of the call.
    virtual DataType Interpret(const char* text, Node* node);
    // The same with another variable table in place of the own one.
    virtual DataType Interpret(const char* text, DMIVariable* variables);
    virtual DataType Interpret(const char* text, Node* node, DMIVariable* variables);
    // One assignment statement against the node; false when it cannot be
    // carried out.
    virtual bool Assign(const char* text, Node* node, DMIVariable* variables);
    // The comma-separated expressions of the text as a list; a failing one
    // gives an INVALID element.
    virtual DataType containerFromParamList(const char* text, Node* node, DMIVariable* variables, bool single);

private:
    DMIVariable m_variables;
    // Over m_variables, without schema context.
    DMInterpreter m_interpreter;
};
