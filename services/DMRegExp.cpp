#include "services/DMRegExp.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kStatusOk = 0;
constexpr int kStatusEmpty = 1;
constexpr int kStatusTooLarge = 3;
// Bytes a class takes of the compiled form: its code and a 16-byte set.
constexpr int kClassCost = 17;

unsigned char asciiLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }
unsigned char asciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 32) : c; }

int hexValue(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = asciiLower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool endsPattern(unsigned char c) { return c == 0 || c == '\n'; }

// Reads one byte of the pattern with its backslash escape and moves on.
unsigned char readPatternByte(const unsigned char*& p) {
    if (*p != '\\') return *p++;
    const unsigned char next = p[1];
    if (endsPattern(next)) {  // a lone backslash stands for itself
        ++p;
        return '\\';
    }
    p += 2;
    switch (asciiLower(next)) {
    case 'b': return 8;
    case 'e': return 27;
    case 'f': return 12;
    case 'n': return 10;
    case 'r': return 13;
    case 's': return 32;
    case 't': return 9;
    case 'x': {
        unsigned value = 0;
        for (int digits = 0; digits < 3 && hexValue(*p) >= 0; ++digits, ++p)
            value = value * 16 + static_cast<unsigned>(hexValue(*p));
        return static_cast<unsigned char>(value);
    }
    case '^': {
        const unsigned char c = *p;
        if (endsPattern(c)) return '^';
        ++p;
        return static_cast<unsigned char>(asciiUpper(c) - 64);  // ^A is 1
    }
    default: break;
    }
    if (next >= '0' && next <= '7') {
        unsigned value = next - '0';
        for (int digits = 1; digits < 3 && *p >= '0' && *p <= '7'; ++digits, ++p) value = value * 8 + (*p - '0');
        return static_cast<unsigned char>(value);
    }
    return next;
}

}  // namespace

// One search over one text: the budgeted backtracking matcher and the
// exhaustive table that takes over when the budget is spent.
class DMRegExpSearch {
public:
    DMRegExpSearch(const DMRegExp& re, const unsigned char* text, std::size_t size, std::size_t start)
        : m_tokens(re.m_pattern.data()), m_count(re.m_tokenCount), m_classes(re.m_classes.data()), m_text(text),
          m_size(size), m_start(start) {}

    // Leftmost match position in [start, size) with its end, by backtracking.
    // False with exhausted() when the budget ran out before an answer.
    bool backtrack(std::int64_t budget, std::size_t& position, std::size_t& end) {
        m_budget = budget;
        m_exhausted = false;
        std::size_t p = m_start;
        while (p < m_size) {
            if (m_count > 0 && m_tokens[0].kind == DMRegExp::Literal && m_tokens[0].repeat == DMRegExp::Once) {
                const void* hit = std::memchr(m_text + p, m_tokens[0].value, m_size - p);
                if (!hit) return false;
                p = static_cast<std::size_t>(static_cast<const unsigned char*>(hit) - m_text);
            }
            if (matchFrom(0, p, end)) {
                position = p;
                return true;
            }
            if (m_exhausted || --m_budget < 0) {
                m_exhausted = true;
                return false;
            }
            ++p;
        }
        return false;
    }

    bool exhausted() const { return m_exhausted; }

    // The same answer as backtrack() with an unlimited budget, in time
    // linear in the text: the results of every token at every position are
    // computed from the end of the text backwards, one column at a time.
    bool table(std::size_t& position, std::size_t& end) const {
        struct Cell {
            bool ok = false;
            std::size_t end = 0;
        };
        const auto count = static_cast<std::size_t>(m_count);
        // here[i]: the rest of the pattern from token i matched at p.
        // run[i]: for a repetition, the match of the rest behind it for the
        // longest run from p that lets the rest match.
        std::vector<Cell> here(count + 1), behind(count + 1), run(count), runBehind(count);
        bool found = false;
        for (std::size_t p = m_size + 1; p-- > m_start;) {
            here[count] = {true, p};
            for (std::size_t i = count; i-- > 0;) {
                const DMRegExp::Token& t = m_tokens[i];
                const bool byteMatches = p < m_size && matchesByte(t, m_text[p]);
                switch (t.repeat) {
                case DMRegExp::Once:
                    if (t.kind == DMRegExp::LineStart)
                        here[i] = p == m_start ? here[i + 1] : Cell{};
                    else if (t.kind == DMRegExp::LineEnd)
                        here[i] = (p == m_size || m_text[p] == '\n') ? here[i + 1] : Cell{};
                    else
                        here[i] = byteMatches ? behind[i + 1] : Cell{};
                    break;
                case DMRegExp::Optional: here[i] = byteMatches ? behind[i + 1] : here[i + 1]; break;
                case DMRegExp::AnyNumber:
                case DMRegExp::AtLeastOnce:
                    // The longest run that works: the one through p + 1 when
                    // the byte at p belongs to the run, else the empty one.
                    run[i] = (byteMatches && runBehind[i].ok) ? runBehind[i] : here[i + 1];
                    if (t.repeat == DMRegExp::AnyNumber)
                        here[i] = run[i];
                    else
                        here[i] = byteMatches ? runBehind[i] : Cell{};
                    break;
                }
            }
            if (p < m_size && here[0].ok) {
                found = true;
                position = p;
                end = here[0].end;
            }
            here.swap(behind);
            run.swap(runBehind);
        }
        return found;
    }

private:
    bool matchesByte(const DMRegExp::Token& t, unsigned char c) const {
        switch (t.kind) {
        case DMRegExp::Literal: return c == t.value;
        case DMRegExp::AnyByte: return c != '\n';
        case DMRegExp::Class: return m_classes[t.value].test(c);
        default: return false;
        }
    }

    bool spend(std::int64_t steps) {
        m_budget -= steps;
        if (m_budget < 0) m_exhausted = true;
        return !m_exhausted;
    }

    bool matchFrom(int i, std::size_t p, std::size_t& end) {
        for (; i < m_count; ++i) {
            if (!spend(1)) return false;
            const DMRegExp::Token& t = m_tokens[i];
            switch (t.repeat) {
            case DMRegExp::Once:
                if (t.kind == DMRegExp::LineStart) {
                    if (p != m_start) return false;
                } else if (t.kind == DMRegExp::LineEnd) {
                    if (p < m_size && m_text[p] != '\n') return false;
                } else {
                    if (p >= m_size || !matchesByte(t, m_text[p])) return false;
                    ++p;
                }
                break;
            case DMRegExp::Optional:
                if (p < m_size && matchesByte(t, m_text[p])) ++p;
                break;
            case DMRegExp::AnyNumber:
            case DMRegExp::AtLeastOnce: {
                std::size_t longest = p;
                while (longest < m_size && matchesByte(t, m_text[longest])) ++longest;
                if (!spend(static_cast<std::int64_t>(longest - p))) return false;
                const std::size_t shortest = p + (t.repeat == DMRegExp::AtLeastOnce ? 1 : 0);
                if (longest < shortest) return false;
                if (i + 1 == m_count) {
                    end = longest;
                    return true;
                }
                for (std::size_t q = longest;; --q) {
                    if (matchFrom(i + 1, q, end)) return true;
                    if (m_exhausted || q == shortest || !spend(1)) return false;
                }
            }
            }
        }
        end = p;
        return true;
    }

    const DMRegExp::Token* m_tokens;
    int m_count;
    const std::bitset<256>* m_classes;
    const unsigned char* m_text;
    std::size_t m_size;
    std::size_t m_start;
    std::int64_t m_budget = 0;
    bool m_exhausted = false;
};

DMRegExp::DMRegExp(const char* pattern) { gen_pattern(pattern); }

DMRegExp& DMRegExp::operator=(const char* pattern) {
    gen_pattern(pattern);
    return *this;
}

DMRegExp::~DMRegExp() = default;

int DMRegExp::status() {
    const int status = m_status;
    m_status = kStatusOk;
    return status;
}

int DMRegExp::failWith(int status) {
    m_tokenCount = 0;
    m_classCount = 0;
    m_compiled = false;
    return m_status = status;
}

int DMRegExp::gen_pattern(const char* pattern) {
    failWith(kStatusOk);
    const auto* begin = reinterpret_cast<const unsigned char*>(pattern);
    if (!begin || endsPattern(*begin) || *begin == '*' || *begin == '+' || *begin == '?')
        return failWith(kStatusEmpty);

    int used = 0;  // bytes of the compiled form, without its terminating zero
    for (const unsigned char* p = begin; !endsPattern(*p);) {
        if (used >= maxpat - 1) return failWith(kStatusTooLarge);
        const unsigned char c = *p;
        if (c == '*' || c == '+' || c == '?') {
            // A token precedes: the first byte is none of these, and every
            // other step adds one.
            Token& last = m_pattern[static_cast<std::size_t>(m_tokenCount - 1)];
            if (last.kind == LineStart || last.kind == LineEnd || last.repeat != Once)
                return failWith(kStatusTooLarge);
            last.repeat = c == '*' ? AnyNumber : c == '+' ? AtLeastOnce : Optional;
            ++used;
            ++p;
            continue;
        }
        Token token{Literal, Once, 0};
        if (c == '^' && p == begin) {
            token.kind = LineStart;
            ++p;
        } else if (c == '$' && endsPattern(p[1])) {
            token.kind = LineEnd;
            ++p;
        } else if (c == '.') {
            token.kind = AnyByte;
            ++p;
        } else if (c == '[') {
            if (used > maxpat - 1 - kClassCost) return failWith(kStatusTooLarge);
            token.kind = Class;
            token.value = static_cast<std::uint8_t>(m_classCount);
            p = compileClass(p + 1);
            used += kClassCost - 1;
        } else {
            token.value = readPatternByte(p);
            if (token.value == 0) break;  // a zero byte ends the compiled form
        }
        m_pattern[static_cast<std::size_t>(m_tokenCount++)] = token;
        ++used;
    }
    m_compiled = true;
    return m_status = kStatusOk;
}

const unsigned char* DMRegExp::compileClass(const unsigned char* p) {
    std::bitset<256>& members = m_classes[static_cast<std::size_t>(m_classCount++)];
    members.reset();
    const bool negated = *p == '^';
    if (negated) ++p;
    if (*p == '-') members.set(*p++);
    while (!endsPattern(*p) && *p != ']') {
        if (*p == '-' && !endsPattern(p[1])) {
            // A range between the bytes written in front of and behind the
            // '-'; the one in front is already a member. Bytes count as
            // unsigned values, so ranges above 0x7F hold what they name.
            const unsigned char before = p[-1];
            const unsigned char after = p[1];
            const unsigned low = before < after ? before : after;
            const unsigned high = before < after ? after : before;
            for (unsigned b = low + 1; b <= high; ++b) members.set(b);
            p += 2;
        } else {
            members.set(readPatternByte(p));
        }
    }
    if (*p == ']') ++p;
    if (negated) members.flip();
    return p;
}

int DMRegExp::find(const char* text, unsigned long& length, unsigned long start) const {
    length = 0;
    if (!text) return -1;
    return findIn(text, std::strlen(text), length, start);
}

int DMRegExp::find(const std::string& text, unsigned long& length, unsigned long start) const {
    return findIn(text.data(), text.size(), length, start);
}

int DMRegExp::findIn(const char* text, std::size_t size, unsigned long& length, unsigned long start) const {
    // Backtracking answers ordinary searches at once; what it may spend
    // grows with the text, so a pattern that would backtrack exponentially
    // falls over to the table after linear work.
    const auto rest = static_cast<std::int64_t>(size > start ? size - start : 0);
    const std::int64_t budget = (m_tokenCount + 8) * (rest + 1) + 4096;
    return search(reinterpret_cast<const unsigned char*>(text), size, length, start, budget);
}

int DMRegExp::search(const unsigned char* text, std::size_t size, unsigned long& length, std::size_t start,
                     std::int64_t stepBudget) const {
    length = 0;
    if (!m_compiled || start > size) return -1;

    if (start == size) {
        // Only the anchors alone find the empty rest of a text.
        const bool anchorsOnly =
            (m_tokenCount == 1 && (m_pattern[0].kind == LineStart || m_pattern[0].kind == LineEnd)) ||
            (m_tokenCount == 2 && m_pattern[0].kind == LineStart && m_pattern[1].kind == LineEnd);
        if (!anchorsOnly) return -1;
        length = 1;
        return static_cast<int>(start);
    }

    DMRegExpSearch search(*this, text, size, start);
    std::size_t position = 0;
    std::size_t end = 0;
    bool found = stepBudget > 0 && search.backtrack(stepBudget, position, end);
    if (!found && (stepBudget <= 0 || search.exhausted())) found = search.table(position, end);
    if (!found) return -1;
    length = end - position;
    if (length == 0 && position == start) length = 1;
    return static_cast<int>(position);
}
