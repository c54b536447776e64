#pragma once
// Splits a jump-target text into its tokens. The scanner never moves past
// the terminating zero of the text.

#include <cstddef>
#include <string>

namespace GotoNavigation {

class GotoScanner {
public:
    enum Token : int {
        TK_DOT = 0,
        TK_SLASH = 1,
        TK_AT = 2,
        TK_UP = 3,
        TK_LPAREN = 4,
        TK_NAME = 5,
        TK_EXCLAMATION = 6,
        TK_QUESTION = 7,
        TK_LBRACE = 8,
        TK_RBRACE = 9,
        TK_ARROW = 10,
        TK_STAR = 11,
        TK_INVALID = 12,
        TK_END = 13
    };

    // The name buffer holds this many bytes with the terminating zero; a
    // longer name is an invalid token.
    static constexpr std::size_t kNameBufferSize = 512;

    explicit GotoScanner(const char* text = nullptr);
    virtual ~GotoScanner();

    void setGotoExpression(const char* text);
    int scanNextToken();
    void skipWhiteSpaces();
    bool isEndOfExpr() const { return *m_pos == '\0'; }
    // Advances by up to count characters, stopping at the terminating zero.
    void skip(std::size_t count);
    // Goes back to the start of the last token so that it is read again
    // (once).
    void pushLastToken();
    int getScanndedChars() const { return static_cast<int>(m_pos - m_start); }
    const char* getGotoExpression() const { return m_start; }
    const char* position() const { return m_pos; }
    const char* name() const { return m_name; }

private:
    const char* m_pos;
    const char* m_start;
    char m_name[kNameBufferSize];
    const char* m_lastToken;
};

}  // namespace GotoNavigation
