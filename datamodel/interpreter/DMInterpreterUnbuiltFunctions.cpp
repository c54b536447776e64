// Built-in functions that are not built yet. Each passes over its arguments
// without evaluating them and gives INVALID, so a text that calls one still
// evaluates the rest of its operands.

#include "datamodel/interpreter/DMInterpreter.h"

void DMInterpreter::skipArgumentsOfUnbuiltFunction(DataType& result) {
    result.del_ptr();
    while (m_token != ')' && m_token != TK_END) {
        skip_expr();
        if (m_token != ',') break;
        match(',');
    }
}
