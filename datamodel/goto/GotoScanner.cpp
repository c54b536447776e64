/*
 * Scans one token at a time from a zero-terminated text and records where each token starts, so
 * that a single step back is possible. Single punctuation characters and the two-character arrow
 * map to token codes. Names are copied into a fixed buffer, and anything else is an invalid token.
 */
#include "datamodel/goto/GotoScanner.h"

#include <algorithm>

namespace GotoNavigation {

namespace {
// ASCII only: bytes from 0x80 on are never part of a name.
bool isNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool isNameChar(char c) { return isNameStart(c) || (c >= '0' && c <= '9'); }
}  // namespace

GotoScanner::GotoScanner(const char* text) : m_pos(nullptr), m_start(nullptr), m_name{}, m_lastToken(nullptr) {
    setGotoExpression(text);
}

GotoScanner::~GotoScanner() = default;

void GotoScanner::setGotoExpression(const char* text) {
    static const char empty[] = "";
    // A null text is replaced by a static empty string, so every later read still finds a
    // terminating zero.
    m_start = m_pos = text ? text : empty;
    m_lastToken = nullptr;
    m_name[0] = '\0';
}

void GotoScanner::skipWhiteSpaces() {
    while (*m_pos == ' ' || *m_pos == '\t' || *m_pos == '\r' || *m_pos == '\n') ++m_pos;
}

void GotoScanner::skip(std::size_t count) {
    for (; count > 0 && *m_pos != '\0'; --count) ++m_pos;
}

void GotoScanner::pushLastToken() {
    if (m_lastToken) {
        m_pos = m_lastToken;
        m_lastToken = nullptr;
    }
}

int GotoScanner::scanNextToken() {
    skipWhiteSpaces();
    // Remembered before the token is consumed so that pushLastToken can return here; at the end of
    // the text it points at the zero.
    m_lastToken = m_pos;
    const char c = *m_pos;
    if (c == '\0') return TK_END;
    ++m_pos;
    switch (c) {
    case '.': return TK_DOT;
    case '/': return TK_SLASH;
    case '@': return TK_AT;
    case '^': return TK_UP;
    case '(': return TK_LPAREN;
    case '!': return TK_EXCLAMATION;
    case '?': return TK_QUESTION;
    case '{': return TK_LBRACE;
    case '}': return TK_RBRACE;
    case '*': return TK_STAR;
    case '-':
        // A lone '-' is invalid, and the character after it is left unread.
        if (*m_pos != '>') return TK_INVALID;
        ++m_pos;
        return TK_ARROW;
    default: break;
    }
    if (!isNameStart(c)) return TK_INVALID;
    const char* begin = m_pos - 1;
    while (isNameChar(*m_pos)) ++m_pos;
    const std::size_t length = static_cast<std::size_t>(m_pos - begin);
    // Example: 511 characters plus the zero fill the 512-byte buffer. 512 characters are refused
    // and the buffer is emptied, while the position has still moved past the name.
    if (length >= kNameBufferSize) {
        m_name[0] = '\0';
        return TK_INVALID;
    }
    std::copy(begin, m_pos, m_name);
    m_name[length] = '\0';
    return TK_NAME;
}

}  // namespace GotoNavigation
