/*
 * Lists the identifiers of a text by stepping a DMInterpreter token by token and discarding every
 * token that is not TK_IDENT; nothing is evaluated.
 */
#include "datamodel/interpreter/expression/DMInterpreterVarIterator.h"

DMInterpreterVarIterator::DMInterpreterVarIterator(const char* text) : m_text(text ? text : ""), m_interpreter(nullptr) {
    m_interpreter.setExpression(m_text, nullptr);
}

void DMInterpreterVarIterator::reset() { m_interpreter.setExpression(m_text, nullptr); }

const std::string* DMInterpreterVarIterator::operator()() {
    DMInterpreter& in = m_interpreter;
    while (in.m_token != DMInterpreter::TK_IDENT) {
        if (in.m_token == DMInterpreter::TK_END) return nullptr;
        in.match(in.m_token);
    }
    // The token text is copied because the next match replaces it, and the returned pointer stays
    // valid until the next call.
    m_current = in.m_tokenText;
    in.match(DMInterpreter::TK_IDENT);
    return &m_current;
}
