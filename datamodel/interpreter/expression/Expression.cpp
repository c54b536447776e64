/*
 * Computes the value once at construction: every constructor delegates to one that runs a
 * DMInterpreter over the text, with the Expression itself as the DataType the result is written
 * into.
 */
#include "datamodel/interpreter/expression/Expression.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"

Expression::Expression(const char* text, DMIVariable* variables) : Expression(nullptr, nullptr, variables, text) {}

Expression::Expression(DMSchemaContext& context, Node* baseNode, DMIVariable* variables, const char* text)
    : Expression(&context, baseNode, variables, text) {}

Expression::Expression(DMSchemaContext* context, Node* baseNode, DMIVariable* variables, const char* text) {
    // interpret catches everything an evaluation may raise.
    DMInterpreter interpreter(context, variables);
    interpreter.interpret(*this, text, baseNode);
}
