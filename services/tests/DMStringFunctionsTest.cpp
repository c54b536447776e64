/*
 * Checks the static string helpers of DMStringFunctions, one group per test: hashing, scanning and
 * stripping, ASCII-only case folding, number conversion and offset compares, replacing, reading
 * from streams, and XML escaping and padding. Non-ASCII inputs are written as UTF-8 literals and
 * passed through w1252, so the helpers see single Windows-1252 bytes.
 */
#include "services/DMStringFunctions.h"

#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {
using namespace std::string_literals;
using SF = DMStringFunctions;
}  // namespace

TEST(DMStringFunctions, Hash) {
    EXPECT_EQ(SF::hash(static_cast<const char*>(nullptr)), 0u);
    EXPECT_EQ(SF::hash(""), 0u);
    // The expected values fit h = h * 128 + byte: 'a' is 0x61, then 97 * 128 + 98 = 12514 =
    // 0x30E2, then 12514 * 128 + 99 = 0x187163.
    EXPECT_EQ(SF::hash("a"), 0x61u);
    EXPECT_EQ(SF::hash("ab"), 0x30E2u);
    EXPECT_EQ(SF::hash("abc"), 0x187163u);
    // 0xE4 as a signed char is -28, and -28 as a 32-bit unsigned value is 0xFFFFFFE4.
    EXPECT_EQ(SF::hash("\xE4"), 0xFFFFFFE4u);      // widened as a signed byte
    EXPECT_EQ(SF::hash("abc\0def"s), 0x187163u);  // up to the first zero byte
    EXPECT_EQ(SF::hash(std::string("abc")), SF::hash("abc"));
}

TEST(DMStringFunctions, FindDifferentAndStrip) {
    EXPECT_EQ(SF::findFirstDifferent("", 'x'), 0u);
    EXPECT_EQ(SF::findFirstDifferent("xxa", 'x'), 2u);
    EXPECT_EQ(SF::findFirstDifferent("xxx", 'x'), 3u);
    // findLastDifferent returns one past the last byte unequal to the char, so "axx" keeps index 0
    // and gives 1; the third argument is a floor, so "xxx" with floor 1 gives 1.
    EXPECT_EQ(SF::findLastDifferent("axx", 'x', 0), 1u);
    EXPECT_EQ(SF::findLastDifferent("xxx", 'x', 1), 1u);
    EXPECT_EQ(SF::findLastDifferent("ab", 'x', 2), 2u);
    EXPECT_EQ(SF::findLastDifferent("abx", 'x', 2), 2u);  // never below the lowest position

    struct Case {
        std::string text;
        int type;
        char c;
        std::string expected;
    };
    // A type value of 3 is outside the three named strip types and yields the empty string.
    const Case cases[] = {
        {"  ab  ", SF::StripBoth, ' ', "ab"},     {"  ab  ", SF::StripLeading, ' ', "ab  "},
        {"  ab  ", SF::StripTrailing, ' ', "  ab"}, {"xxx", SF::StripTrailing, 'x', ""},
        {"xxx", SF::StripBoth, 'x', ""},            {"xxx", SF::StripLeading, 'x', ""},
        {"", SF::StripBoth, ' ', ""},               {"ab", 3, ' ', ""},
        {"\"a b\"", SF::StripBoth, '"', "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + std::to_string(c.type));
        EXPECT_EQ(SF::strip(c.text, static_cast<SF::StripType>(c.type), c.c), c.expected);
    }
}

TEST(DMStringFunctions, CaseFoldsAsciiLettersOnly) {
    EXPECT_EQ(SF::findNoCase("xxabcxx", "ABC"), 2);
    EXPECT_EQ(SF::findNoCase("xxabcxx", "abd"), -1);
    // An empty pattern matches at 0 in a non-empty text but gives -1 in an empty one.
    EXPECT_EQ(SF::findNoCase("a", ""), 0);
    EXPECT_EQ(SF::findNoCase("", ""), -1);
    EXPECT_TRUE(SF::containsNoCase("Steuer", "EUE"));
    // ß has no ASCII case pair and only matches itself byte for byte, while ä and Ä differ because
    // only A-Z and a-z fold.
    EXPECT_TRUE(SF::equalsNoCase(w1252("Straße"), w1252("STRAßE")));
    EXPECT_FALSE(SF::equalsNoCase(w1252("ä"), w1252("Ä")));
    EXPECT_TRUE(SF::equalsNoCase("Abc", "aBC"));
    EXPECT_LT(SF::compareNoCase("a", "B"), 0);
    EXPECT_GT(SF::compareNoCase(std::string("b"), std::string("A")), 0);
    EXPECT_TRUE(SF::nocase_compare('q', 'Q'));
    EXPECT_FALSE(SF::nocase_compare('\xE4', '\xC4'));

    EXPECT_EQ(SF::lower(w1252("ÄBC-Straße")), w1252("Äbc-straße"));
    EXPECT_EQ(SF::upper(w1252("äbc")), w1252("äBC"));
    std::string text = "MiXeD";
    SF::toLower(text);
    EXPECT_EQ(text, "mixed");
    SF::toUpper(text);
    EXPECT_EQ(text, "MIXED");
    SF::reverse(text);
    EXPECT_EQ(text, "DEXIM");

    // Keys are ordered ignoring ASCII case, so "A" sorts first and a lookup for "B" finds the key
    // "b"; the greater form reverses the order and puts "C" first.
    std::map<std::string, int, DMStringLessNoCase> less{{"b", 1}, {"A", 2}, {"C", 3}};
    EXPECT_EQ(less.begin()->first, "A");
    EXPECT_EQ(less.count("B"), 1u);
    std::map<std::string, int, DMStringGreaterNoCase> greater{{"b", 1}, {"A", 2}, {"C", 3}};
    EXPECT_EQ(greater.begin()->first, "C");
}

TEST(DMStringFunctions, NumbersAndCompare) {
    EXPECT_EQ(SF::stringToInt("  -42abc"), -42);
    EXPECT_EQ(SF::stringToInt("x1"), 0);
    EXPECT_EQ(SF::intToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(SF::intToString(0), "0");
    // The last two arguments are a start position and a length: from index 2, two chars compare
    // "ab" with "ab", three compare "abc" with "abd".
    EXPECT_EQ(SF::compare("xxabc", "yyabd", 2, 2), 0);
    EXPECT_LT(SF::compare("xxabc", "yyabd", 2, 3), 0);
    EXPECT_LT(SF::compare("ab", "abc", 2, 5), 0);  // a text not longer than the position is empty
    EXPECT_EQ(SF::compare("ab", "", 5, 5), 0);
}

TEST(DMStringFunctions, ReplaceAndReplaceAll) {
    std::string text = "abab";
    EXPECT_TRUE(SF::replace(text, "b", "XY"));
    EXPECT_EQ(text, "aXYab");
    EXPECT_FALSE(SF::replace(text, "z", "q"));
    EXPECT_EQ(text, "aXYab");

    struct Case {
        std::string text, part, replacement;
        bool replaced;
        std::string expected;
    };
    const Case cases[] = {
        {"aaa", "a", "aa", true, "aaaaaa"},  // the replacement is not scanned again
        {"axbxc", "x", "", true, "abc"},
        {"abc", "x", "x", false, "abc"},
        {"abc", "z", "y", false, "abc"},
        {"abc", "", "y", false, "abc"},  // an empty part must not loop forever
        {"", "a", "b", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " / " + c.part + " -> " + c.replacement);
        std::string t = c.text;
        EXPECT_EQ(SF::replaceAll(t, c.part, c.replacement), c.replaced);
        EXPECT_EQ(t, c.expected);
    }
}

TEST(DMStringFunctions, ReadLine) {
    // readLine splits at line feeds only, so the carriage return stays in the first line, and a
    // last line without a line feed is not returned.
    std::istringstream in("first\r\n\nlast");
    std::string line = "keep";
    EXPECT_TRUE(SF::readLine(in, line));
    EXPECT_EQ(line, "first\r");
    EXPECT_TRUE(SF::readLine(in, line));
    EXPECT_EQ(line, "");
    line = "keep";
    EXPECT_FALSE(SF::readLine(in, line));  // no line feed behind the last line
    EXPECT_EQ(line, "keep");

    // 511 chars plus the line feed still fit, while 512 make readLine fail, keep the old line and
    // leave the stream in the fail state.
    std::istringstream fits(std::string(511, 'x') + "\n");
    EXPECT_TRUE(SF::readLine(fits, line));
    EXPECT_EQ(line.size(), 511u);
    std::istringstream tooLong(std::string(512, 'x') + "\n");
    line = "keep";
    EXPECT_FALSE(SF::readLine(tooLong, line));
    EXPECT_EQ(line, "keep");
    EXPECT_TRUE(tooLong.fail());
}

TEST(DMStringFunctions, ReadFromFile) {
    const std::string big(3000, 'b');
    std::istringstream whole(big);
    std::string text = "old";
    EXPECT_EQ(SF::readFromFile(whole, text), 3000);
    EXPECT_EQ(text, big);

    std::istringstream zero("ab\0cd"s);  // ends at the zero byte, no endless loop
    EXPECT_EQ(SF::readFromFile(zero, text), 2);
    EXPECT_EQ(text, "ab");

    std::istringstream empty("");
    EXPECT_EQ(SF::readFromFile(empty, text), 0);
    EXPECT_EQ(text, "");

    // A stream already in the fail state gives -1, and the output text is still cleared.
    std::istringstream failed("abc");
    failed.setstate(std::ios::failbit);
    text = "old";
    EXPECT_EQ(SF::readFromFile(failed, text), -1);
    EXPECT_EQ(text, "");
}

TEST(DMStringFunctions, XmlAndExpand) {
    // All five XML special chars become entities, while bytes above 127 pass through unchanged.
    EXPECT_EQ(SF::translateSpecialCharsToXml("a<b & 'c'"), "a&lt;b &amp; &apos;c&apos;");
    EXPECT_EQ(SF::translateSpecialCharsToXml("\"x\">"), "&quot;x&quot;&gt;");
    EXPECT_EQ(SF::translateSpecialCharsToXml(w1252("Größe")), w1252("Größe"));
    EXPECT_EQ(SF::expand("ab", 5, '*'), "ab***");
    EXPECT_EQ(SF::expand("abcdef", 3, '*'), "abc");
    EXPECT_EQ(SF::expand("abc", 3, '*'), "abc");
    EXPECT_EQ(SF::expand("abc", 0, '*'), "");
}
