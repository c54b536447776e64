#pragma once
// A value computed once from an expression text at construction. An empty
// text and any text that cannot be evaluated give the invalid value; no
// exception leaves the constructor.

#include "datamodel/values/DataType.h"

class DMIVariable;
class DMSchemaContext;
class Node;

class Expression : public DataType {
public:
    // No schema context and no base node.
    Expression(const char* text, DMIVariable* variables);
    Expression(DMSchemaContext& context, Node* baseNode, DMIVariable* variables, const char* text);
    // The context may be null.
    Expression(DMSchemaContext* context, Node* baseNode, DMIVariable* variables, const char* text);
};
