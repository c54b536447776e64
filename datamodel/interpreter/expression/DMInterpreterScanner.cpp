// The scanner of the expression language: one token at a time, on demand,
// into the fixed token text and the one literal value of the interpreter.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/expression/DMNodePathCache.h"

#include "datamodel/values/DMCurrency.h"
#include "datamodel/model/DMSchemaContext.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// ASCII letters always; bytes above 127 only where the running locale's
// classification says so (under the "C" locale never).
bool isNameStart(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 128) return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    return std::isalpha(u) != 0;
}
bool isNameChar(char c) { return isNameStart(c) || isDigit(c); }

// Appends one character to a bounded token text; what does not fit is
// dropped, the text stays terminated.
struct TokenText {
    char* text;
    std::size_t length;
    void append(char c) {
        if (length < DMInterpreter::kMaxTokenLength) text[length++] = c;
        text[length] = '\0';
    }
};

// The decimal value of a run of digits, saturated instead of overflowing.
long digitsValue(const char* begin, const char* end) {
    constexpr long kMax = 2147483647L;
    long value = 0;
    for (const char* p = begin; p != end; ++p) {
        value = value * 10 + (*p - '0');
        if (value > kMax) return kMax;
    }
    return value;
}

// A decimal number of at most 2^53 in its digits and 22 places, as strtod
// reads it: the digits as a whole number and the power of ten are both
// exact doubles, so the one division rounds once, to the nearest double of
// the text. False for a number that needs strtod.
bool plainDecimal(const char* integerBegin, const char* integerEnd, const char* fractionBegin,
                  const char* fractionEnd, double& value) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    const std::ptrdiff_t places = fractionEnd - fractionBegin;
    if (places >= static_cast<std::ptrdiff_t>(sizeof kPowersOfTen / sizeof kPowersOfTen[0])) return false;
    std::uint64_t digits = 0;
    for (const char* run : {integerBegin, fractionBegin}) {
        const char* end = run == integerBegin ? integerEnd : fractionEnd;
        for (const char* p = run; p != end; ++p) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
            if (digits > kExactLimit) return false;
        }
    }
    value = static_cast<double>(digits) / kPowersOfTen[places];
    return true;
}

}  // namespace

void DMInterpreter::abandonText() {
    m_pos += std::strlen(m_pos);
    m_token = TK_END;
}

void DMInterpreter::setText(const char* text) {
    static const char empty[] = "";
    m_pos = text ? text : empty;
}

int DMInterpreter::scan() {
    const char* at = m_pos;
    while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r') ++at;
    m_pos = at;
    const char c = *m_pos;
    if (c == '\0') return TK_END;
    if (isDigit(c)) return scanNumeric();
    if (isNameStart(c)) return scanIdentifier();
    switch (c) {
    case '"': return scanString();
    case '[':
    case '@': return scanNode();
    case '\'': {
        const char* p = m_pos + 1;
        char value = *p;
        if (value == '\0') {
            m_pos = p;
            return TK_END;
        }
        if (value == '\\') {
            const char escaped = *++p;
            if (escaped == '\0') {
                m_pos = p;
                return TK_END;
            }
            value = escaped == 'n' ? '\n' : escaped == 'r' ? '\r' : escaped == 't' ? '\t' : escaped;
        }
        ++p;
        if (*p == '\'') ++p;
        m_pos = p;
        m_literal = value;
        return TK_CHAR;
    }
    case '~':
        if (m_pos[1] == 'T' || m_pos[1] == 'F') {
            m_pos += 2;
            return m_pos[-1] == 'T' ? TK_TRUE : TK_FALSE;
        }
        ++m_pos;
        return TK_TILDE;
    case '-':
        if (m_pos[1] == '>') {
            m_pos += 2;
            return TK_META;
        }
        ++m_pos;
        return TK_MINUS;
    case '<':
        if (m_pos[1] == '=' || m_pos[1] == ':') {
            m_pos += 2;
            return m_pos[-1] == '=' ? TK_LESS_EQUAL : TK_FILL;
        }
        ++m_pos;
        return TK_LESS;
    case '>':
        if (m_pos[1] == '=') {
            m_pos += 2;
            return TK_GREATER_EQUAL;
        }
        ++m_pos;
        return TK_GREATER;
    case '=':
        if (m_pos[1] == '=') {
            m_pos += 2;
            return TK_EQUAL;
        }
        ++m_pos;
        return TK_ASSIGN;
    case '!':
        if (m_pos[1] == '=') {
            m_pos += 2;
            return TK_NOT_EQUAL;
        }
        ++m_pos;
        return TK_NOT;
    case '+': ++m_pos; return TK_PLUS;
    case '*': ++m_pos; return TK_TIMES;
    case '/': ++m_pos; return TK_DIVIDE;
    case '&': ++m_pos; return TK_AND;
    case '|': ++m_pos; return TK_OR;
    case '^': ++m_pos; return TK_XOR;
    default: ++m_pos; return static_cast<unsigned char>(c);
    }
}

int DMInterpreter::scanIdentifier() {
    // The whole name is read; the token text keeps its first characters.
    const char* const start = m_pos;
    const char* end = start;
    while (isNameChar(*end)) ++end;
    m_pos = end;
    m_tokenLength = std::min(static_cast<std::size_t>(end - start), kMaxTokenLength);
    std::memcpy(m_tokenText, start, m_tokenLength);
    m_tokenText[m_tokenLength] = '\0';
    m_funcName = m_tokenText;
    return *m_pos == '(' ? TK_FUNCNAME : TK_IDENT;
}

int DMInterpreter::scanNode() {
    TokenText text{m_tokenText, 0};
    m_tokenText[0] = '\0';
    if (*m_pos == '@') {
        text.append(*m_pos++);
        while (isDigit(*m_pos)) text.append(*m_pos++);
        return TK_NODE;
    }
    ++m_pos;  // "["
    // Found (and hashed for the path cache) first, then copied at once.
    const char* const start = m_pos;
    const char* end = start;
    std::uint32_t hash = DMNodePathCache::kHashStart;
    while (*end && *end != ']' && static_cast<std::size_t>(end - start) < kMaxTokenLength)
        hash = DMNodePathCache::hashAdd(hash, *end++);
    m_pos = end;
    m_tokenHash = DMNodePathCache::hashFinish(hash);
    m_tokenLength = static_cast<std::size_t>(end - start);
    std::memcpy(m_tokenText, start, m_tokenLength);
    m_tokenText[m_tokenLength] = '\0';
    if (*m_pos == ']') ++m_pos;
    return TK_NODE;
}

int DMInterpreter::scanString() {
    std::string value;
    const char* p = m_pos + 1;
    for (;;) {
        const char c = *p;
        if (c == '\0') {
            // No closing quote: no value, and nothing further to read.
            m_pos = p;
            return TK_END;
        }
        ++p;
        if (c == '"') break;
        if (c != '\\') {
            value += c;
            continue;
        }
        const char escaped = *p;
        if (escaped == '\0') {
            m_pos = p;
            return TK_END;
        }
        ++p;
        switch (escaped) {
        case 'c': value += DMCurrency::getCurrencySign(DMCurrency::EUR); break;
        case 'n': value += "\r\n"; break;
        case 'r': break;
        case 't': value += '\t'; break;
        default: value += escaped; break;  // also \" and \\.
        }
    }
    m_pos = p;
    m_literal = std::move(value);
    return TK_STRING;
}

int DMInterpreter::scanNumeric() {
    // The digits are read through locals: the token text may alias any
    // char, and writing it would make every step reload the members.
    const char* const start = m_pos;
    const char* digitsEnd = start;
    std::size_t kept = 0;
    for (; isDigit(*digitsEnd); ++digitsEnd)
        if (kept < kMaxTokenLength) m_tokenText[kept++] = *digitsEnd;
    m_tokenText[kept] = '\0';
    m_pos = digitsEnd;
    if (*m_pos != '.') {
        if (digitsEnd - start == 1 && *start == '0' && *m_pos == 'd') {
            ++m_pos;
            m_literal = DataType::DEF_DATE;
            return TK_DATE;
        }
        m_literal = static_cast<int>(digitsValue(start, digitsEnd));
        return TK_INT;
    }
    return scanDecimal(start, digitsEnd);
}

int DMInterpreter::scanDecimal(const char* start, const char* digitsEnd) {
    TokenText text{m_tokenText, std::strlen(m_tokenText)};
    text.append(*m_pos++);
    const char* fractionStart = m_pos;
    while (isDigit(*m_pos)) text.append(*m_pos++);
    const char* fractionEnd = m_pos;
    const char next = *m_pos;
    // The token text keeps only its first characters; a longer number is
    // read from them, as before.
    double plain = 0.0;
    const bool isPlain = fractionEnd - start <= static_cast<std::ptrdiff_t>(kMaxTokenLength) &&
                         plainDecimal(start, digitsEnd, fractionStart, fractionEnd, plain);
    if (next == 'c') {
        ++m_pos;
        m_literal = DMCurrency(isPlain ? plain : std::strtod(m_tokenText, nullptr));
        return TK_CURRENCY;
    }
    if (next == 'e' || next == 'E') {
        text.append(*m_pos++);
        if (*m_pos == '+' || *m_pos == '-') text.append(*m_pos++);
        while (isDigit(*m_pos)) text.append(*m_pos++);
        m_literal = std::strtod(m_tokenText, nullptr);
        return TK_DOUBLE;
    }
    if (next != 'd' && next != '.') {
        m_literal = isPlain ? plain : std::strtod(m_tokenText, nullptr);
        return TK_DOUBLE;
    }
    // A date: day.month[.year]d
    const long day = digitsValue(start, digitsEnd);
    const long month = digitsValue(fractionStart, fractionEnd);
    long year = 0;
    bool yearGiven = false;
    const char* p = m_pos;
    if (*p == '.') {
        ++p;
        const char* yearStart = p;
        while (isDigit(*p)) ++p;
        year = digitsValue(yearStart, p);
        yearGiven = true;
    }
    if (*p != 'd') {
        // No literal: the character behind the number is answered without
        // being consumed, so the next scan reads it again.
        m_pos = p;
        return static_cast<unsigned char>(*p);
    }
    m_pos = p + 1;
    if (!yearGiven) year = getDefaultYearFromContext(static_cast<std::uint16_t>(month > 65535 ? 0 : month));
    year = getYearWithCenturyFromContext(static_cast<std::uint16_t>(year > 65535 ? 65535 : year));
    DataType date;
    date.setDate(static_cast<int>(day), static_cast<int>(month), static_cast<int>(year));
    m_literal = std::move(date);
    return TK_DATE;
}

std::uint16_t DMInterpreter::getYearWithCenturyFromContext(std::uint16_t year) const {
    if (!m_pContext || year >= 100) return year;
    return static_cast<std::uint16_t>(year + (year < m_pContext->m_centuryWindowStart ? 2000 : 1900));
}

std::uint16_t DMInterpreter::getDefaultYearFromContext(std::uint16_t month) const {
    return m_pContext ? m_pContext->getDefaultYear(month) : 0;
}
