/*
 * Steps through an expression's tokens with a private interpreter that has no base node, returning
 * each node reference cut to its leading names; reset starts over. The text pointer is kept, not
 * copied.
 */
#include "datamodel/interpreter/expression/DMInterpreterNodeIterator.h"

DMInterpreterNodeIterator::DMInterpreterNodeIterator(const char* text) : m_text(text ? text : ""), m_interpreter(nullptr) {
    m_interpreter.setExpression(m_text, nullptr);
}

void DMInterpreterNodeIterator::reset() { m_interpreter.setExpression(m_text, nullptr); }

NDX* DMInterpreterNodeIterator::operator()() {
    DMInterpreter& in = m_interpreter;
    bool firstReferenceOnly = false;
    // Tokens before the next reference are consumed; a function name seen on the way whose table
    // flag is set causes its further comma-separated arguments to be skipped after this reference.
    while (in.m_token != DMInterpreter::TK_NODE) {
        if (in.m_token == DMInterpreter::TK_END) return nullptr;
        if (in.m_token == DMInterpreter::TK_FUNCNAME) {
            const int id = DMInterpreter::get_func_id(in.m_tokenText);
            if (id != 0 && DMInterpreter::sm_funcTable[id].flag != 0) firstReferenceOnly = true;
        }
        in.match(in.m_token);
    }
    m_current = DMInterpreter::pathOfReference(in.m_tokenText);
    m_current.reduceToFirstNames();
    in.match(DMInterpreter::TK_NODE);
    if (firstReferenceOnly) {
        while (in.m_token == ',') {
            in.match(',');
            in.skip_expr();
        }
    }
    return &m_current;
}
