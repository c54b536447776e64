#include "services/DMRegExp.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

// Reaches the two search strategies one by one, so that the exhaustive
// table can be checked against plain backtracking.
class DMRegExpTestAccess {
public:
    static int backtrackingOnly(const DMRegExp& re, const std::string& text, unsigned long& length,
                                std::size_t start) {
        return re.search(bytes(text), text.size(), length, start, std::numeric_limits<std::int64_t>::max());
    }
    static int tableOnly(const DMRegExp& re, const std::string& text, unsigned long& length, std::size_t start) {
        return re.search(bytes(text), text.size(), length, start, 0);
    }

private:
    static const unsigned char* bytes(const std::string& text) {
        return reinterpret_cast<const unsigned char*>(text.c_str());
    }
};

namespace {

struct FindCase {
    const char* pattern;
    std::string text;
    unsigned long start;
    int position;
    unsigned long length;
};

void expectFinds(const std::vector<FindCase>& cases) {
    for (const FindCase& c : cases) {
        SCOPED_TRACE(std::string("pattern '") + c.pattern + "' in '" + c.text + "' from " + std::to_string(c.start));
        DMRegExp re(c.pattern);
        ASSERT_EQ(re.status(), 0);
        unsigned long length = 99;
        EXPECT_EQ(re.find(c.text, length, c.start), c.position);
        EXPECT_EQ(length, c.length);
        // The table must give the same answer as the search that found it.
        EXPECT_EQ(DMRegExpTestAccess::tableOnly(re, c.text, length, c.start), c.position);
        EXPECT_EQ(length, c.length);
    }
}

}  // namespace

TEST(DMRegExp, RepetitionsAnchorsAndAnyByte) {
    expectFinds({
        {"a*b", "xxb", 0, 2, 1},
        {"a*b", "xaab", 0, 1, 3},
        {"a+", "bbb", 0, -1, 0},
        {"a+", "baaa", 0, 1, 3},
        {"a?", "bbb", 0, 0, 1},      // nothing matched at the start reports length 1
        {"x*", "abc", 1, 1, 1},
        {"a*a", "aaa", 0, 0, 3},     // '*' gives back
        {"a?a", "a", 0, -1, 0},      // '?' never gives back
        {"a?b", "ab", 0, 0, 2},
        {"^ab", "abc", 0, 0, 2},
        {"^ab", "xyzabc", 3, 3, 2},  // the start of a search is a line start
        {"^ab", "xabc", 0, -1, 0},
        {"c$", "abc", 0, 2, 1},
        {"b$", "ab\nc", 0, 1, 1},
        {"$", "abc", 0, -1, 0},      // positions are tried up to the last byte only
        {"$", "a\nb", 0, 1, 0},      // an empty match away from the start keeps length 0
        {"a$b", "xa$b", 0, 1, 3},    // '$' inside the pattern is a literal
        {"a^", "a^", 0, 0, 2},       // so is '^'
        {".", "\n", 0, -1, 0},
        {"a.", "xa", 0, -1, 0},
        {".*", "ab\ncd", 0, 0, 2},
        {"ab\ncd", "xabz", 0, 1, 2},  // a line feed ends the pattern
    });
}

TEST(DMRegExp, EmptyRestOfTheText) {
    expectFinds({
        {"^", "", 0, 0, 1},
        {"$", "", 0, 0, 1},
        {"^$", "", 0, 0, 1},
        {"^", "abc", 3, 3, 1},
        {"a*", "", 0, -1, 0},
        {"a?", "", 0, -1, 0},
    });
    DMRegExp re("a");
    unsigned long length = 99;
    EXPECT_EQ(re.find("abc", length, 4), -1);  // a start beyond the end finds nothing
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(re.find(static_cast<const char*>(nullptr), length, 0), -1);

    // A string is searched whole; a zero-terminated text ends at its zero.
    const std::string withZero("x\0a", 3);
    EXPECT_EQ(re.find(withZero, length, 0), 2);
    EXPECT_EQ(re.find(withZero.c_str(), length, 0), -1);
}

TEST(DMRegExp, Classes) {
    expectFinds({
        {"[0-9]+", "ab123c", 0, 2, 3},
        {"[^0-9]", "a1", 0, 0, 1},
        {"[^0-9]", "12", 0, -1, 0},
        {"[-a]+", "x-a-", 0, 1, 3},
        {"[^-a]", "-ab", 0, 2, 1},
        {"[z-a]", "a", 0, -1, 0},
        {"[z-a]+", "abz", 0, 1, 2},
        {"[a-c-e]+", "xade", 0, 1, 3},
        {"a[]", "aa", 0, -1, 0},     // an empty class matches nothing
        {"[^]", "\n", 0, 0, 1},      // its negation matches every byte
        {"[ab", "xb", 0, 1, 1},      // the end of the pattern ends the class
        {"[a-", "x-", 0, 1, 1},      // a '-' at the very end is a member
        {"[\\n]", "a\nb", 0, 1, 1},
        {"[\\]]+", "a]]", 0, 1, 2},
    });
}

TEST(DMRegExp, ClassesHoldAllByteValues) {
    expectFinds({
        {"[a-z]", "\xE4", 0, -1, 0},         // ä is no ASCII letter
        {"[a-z]+", "\xE4" "bc", 0, 1, 2},
        {"[d]", "\xE4", 0, -1, 0},
        {"[\xE4]", "d\xE4", 0, 1, 1},
        {"[^a-z]", "ab\xE4", 0, 2, 1},
        {"[\xE0-\xFF]+", "a\xE4\xFC" "b", 0, 1, 2},
        {"[a-\xE4]", "\xC0", 0, 0, 1},       // a range counts bytes as unsigned values
        {"[a-\xE4]", "\xF0" "A", 0, -1, 0},
    });
}

TEST(DMRegExp, EscapesAndHighBytes) {
    expectFinds({
        {"\\x41", "zA", 0, 1, 1},
        {"\\101", "zA", 0, 1, 1},
        {"\\n", "a\nb", 0, 1, 1},
        {"\\t\\s", "x\t y", 0, 1, 2},
        {"\\B\\E\\F\\R", "\b\x1B\f\r", 0, 0, 4},
        {"\\^a", "x\x01", 0, 1, 1},
        {"\\X7e", "a~", 0, 1, 1},
        {"\\x141", "\x14" "1A", 0, 2, 1},   // three digits, 0x141 kept to 8 bits
        {"\\.", "ab.c", 0, 2, 1},
        {"\\\\", "a\\b", 0, 1, 1},
        {"\\*a", "a*a", 0, 1, 2},
        {"a\\", "xa\\", 0, 1, 2},           // a lone backslash stands for itself
        {"a\\^", "a^", 0, 0, 2},
        {"a\\x", "ab", 0, 0, 1},            // \x without digits is 0: the pattern ends
        {"a\\0b", "ac", 0, 0, 1},
        // Bytes that equal internal codes stay literals.
        {"\xAA", "x\xAA", 0, 1, 1},
        {"a\xA4", "a\xA4", 0, 0, 2},
        {"\xDE\xDB\xAE\xBF\xAB", "-\xDE\xDB\xAE\xBF\xAB", 0, 1, 5},
        {"\xE4+", "a\xE4\xE4", 0, 1, 2},
    });
}

TEST(DMRegExp, CompileStatus) {
    const std::string letters127(127, 'a');
    struct Case {
        std::string pattern;
        int status;
    };
    const Case cases[] = {
        {"", 1},
        {"*a", 1},
        {"+a", 1},
        {"?a", 1},
        {"\nab", 1},
        {"a**", 3},
        {"a*?", 3},
        {"a?+", 3},
        {"^*", 3},
        {"a$", 0},
        {letters127, 0},
        {letters127 + "b", 3},
        {std::string(126, 'a') + "*", 0},
        {std::string(127, 'a') + "*", 3},
        {std::string(110, 'a') + "[a]", 0},
        {std::string(111, 'a') + "[a]", 3},
        {"[a][b][c][d][e][f][g]", 0},
        {"[a][b][c][d][e][f][g][h]", 3},
        {letters127 + "\n" + letters127, 0},  // the line feed ends it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        DMRegExp re(c.pattern.c_str());
        EXPECT_EQ(re.status(), c.status);
    }
    DMRegExp none(nullptr);
    EXPECT_EQ(none.status(), 1);
}

TEST(DMRegExp, StatusResetsButFailedPatternStillFindsNothing) {
    DMRegExp re("a**");
    EXPECT_EQ(re.status(), 3);
    EXPECT_EQ(re.status(), 0);
    unsigned long length = 99;
    EXPECT_EQ(re.find("aaa", length, 0), -1);
    EXPECT_EQ(length, 0u);

    EXPECT_EQ(re.gen_pattern("b+"), 0);
    EXPECT_EQ(re.find("abb", length, 0), 1);
    EXPECT_EQ(length, 2u);
}

TEST(DMRegExp, CopyAndAssignment) {
    DMRegExp failed("^*");
    DMRegExp copy(failed);
    EXPECT_EQ(copy.status(), 3);

    DMRegExp re("[0-9]+");
    DMRegExp other("x");
    other = re;
    DMRegExp& self = other;
    other = self;
    re = "z";  // recompiles; the copy keeps its own compiled form
    unsigned long length = 0;
    EXPECT_EQ(other.find("ab42", length, 0), 2);
    EXPECT_EQ(length, 2u);
    EXPECT_EQ(re.find("ab42z", length, 0), 4);
    re = "";
    EXPECT_EQ(re.status(), 1);
    EXPECT_EQ(re.find("z", length, 0), -1);
}

TEST(DMRegExp, PathologicalPatternsEndWithTheSpecifiedAnswer) {
    const std::string as(200000, 'a');
    expectFinds({
        {"a*a*a*a*b", as, 0, -1, 0},
        {"a*a*a*a*b", as + "b", 0, 0, 200001},
        {"a*a*a*a*b", as + "b", 1000, 1000, 199001},
        {"[ab]*[ab]*[ab]*c", std::string(100000, 'b') + "ac", 0, 0, 100002},
        {"a*a*a*a*a*a*a*a*c", as, 0, -1, 0},
        {".*.*.*a.*.*b", as, 0, -1, 0},
    });
}

TEST(DMRegExp, TableSearchAgreesWithBacktracking) {
    const char* pieces[] = {"a", "b", ".", "[ab]", "[^a]", "\\n"};
    const char* repeats[] = {"", "", "*", "+", "?"};
    const char textBytes[] = {'a', 'b', 'c', '\n'};
    std::mt19937 random(20240601);
    auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    for (int round = 0; round < 3000; ++round) {
        std::string pattern = pick(4) == 0 ? "^" : "";
        for (std::size_t n = 1 + pick(5); n > 0; --n) pattern += std::string(pieces[pick(6)]) + repeats[pick(5)];
        if (pick(4) == 0) pattern += "$";
        DMRegExp re(pattern.c_str());
        ASSERT_EQ(re.status(), 0) << pattern;
        for (int t = 0; t < 10; ++t) {
            std::string text;
            for (std::size_t n = pick(13); n > 0; --n) text += textBytes[pick(4)];
            const std::size_t start = pick(text.size() + 1);
            unsigned long backtrackLength = 0;
            unsigned long tableLength = 0;
            const int backtracked = DMRegExpTestAccess::backtrackingOnly(re, text, backtrackLength, start);
            const int tabled = DMRegExpTestAccess::tableOnly(re, text, tableLength, start);
            ASSERT_EQ(tabled, backtracked) << "pattern '" << pattern << "' text '" << text << "' start " << start;
            ASSERT_EQ(tableLength, backtrackLength) << "pattern '" << pattern << "' text '" << text << "'";
        }
    }
}
