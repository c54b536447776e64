#pragma once
// Runs one compiled node function of the schema. This is a minimal form:
// a function is a list of assignments "name = expression", each evaluated
// with the function's variables and the base node and stored into the
// variable of that name (or a global variable). The compiled instruction
// code of the schema replaces the bodies behind this interface.

#include <string>
#include <vector>

class DMIVariable;
class DMInterpreter;
class DMSchemaContext;
class Node;

class DMFunctionContext {
public:
    struct FunctionCode {
        std::string m_name;
        std::vector<std::string> m_assignments;
    };

    DMFunctionContext(const FunctionCode* function, DMIVariable* variables, DMInterpreter* caller, Node* baseNode,
                      DMSchemaContext* context);

    // False for no function and at the first assignment that names no
    // variable.
    bool execute();

private:
    const FunctionCode* m_pFunction;
    DMIVariable* m_pVariables;
    Node* m_pBaseNode;
    DMSchemaContext* m_pContext;
};
