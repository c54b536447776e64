/*
 * Checks the static StringFunctions helpers against fixed expected values, one test per family of
 * helpers. The families are case-insensitive search and comparison, number and hex conversion,
 * in-place edits, trimming and padding, simple XML element access, extraction between markers,
 * bounded printf-style formatting and substitution of environment variables. The tests share no
 * state except the process environment, which only the last test changes, and only through scoped
 * variables that undo themselves. Case folding is shown to stop at ASCII, so bytes above 0x7F are
 * compared and converted unchanged.
 */
#include "base/StringFunctions.h"

#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

typedef StringFunctions SF;

TEST(StringFunctions, SearchesIgnoringAsciiCase)
{
    // The third argument is the offset where the search starts, so a match at 2 is no longer found
    // from offset 3, and the result is -1.
    EXPECT_EQ(SF::findNoCase("xxabcxx", "ABC", 0), 2);
    EXPECT_EQ(SF::findNoCase("xxabcxx", "ABC", 3), -1);
    // An empty pattern is found at the start offset only while that offset lies inside the text:
    // offset 1 gives 1, but offset 3 on a three-character text gives -1. Offsets past the end and
    // negative offsets also give -1.
    EXPECT_EQ(SF::findNoCase("abc", "", 1), 1);
    EXPECT_EQ(SF::findNoCase("abc", "", 3), -1);
    EXPECT_EQ(SF::findNoCase("abc", "a", 4), -1);
    EXPECT_EQ(SF::findNoCase("abc", "a", -1), -1);
    // Umlauts are not folded: 0xE4 and 0xC4 are different.
    EXPECT_EQ(SF::findNoCase("\xE4", "\xC4", 0), -1);
    EXPECT_TRUE(SF::containsNoCase("Steuer", "EUE"));
    EXPECT_FALSE(SF::containsNoCase("Steuer", "x"));

    // Matches do not overlap. In "AAAA" from 0 they are found at 0 and 2, which gives 2. From 1
    // only position 1 fits before too few characters remain, which gives 1. An empty pattern
    // counts as 0.
    EXPECT_EQ(SF::countOccurrences("AAAA", "aa", 0), 2);
    EXPECT_EQ(SF::countOccurrences("AAAA", "aa", 1), 1);
    EXPECT_EQ(SF::countOccurrences("abc", "", 0), 0);
}

TEST(StringFunctions, ComparesAndConverts)
{
    EXPECT_TRUE(SF::equalsNoCase("ABC", "abc"));
    EXPECT_TRUE(SF::equalsNoCase(std::string("Ini"), std::string("INI")));
    EXPECT_FALSE(SF::equalsNoCase("\xE4", "\xC4"));
    EXPECT_LT(SF::compareNoCase("a", "B"), 0);
    EXPECT_GT(SF::compareNoCase(std::string("b"), std::string("A")), 0);
    // A null pointer compares equal to an empty string.
    EXPECT_EQ(SF::compareNoCase(nullptr, ""), 0);
    EXPECT_TRUE(SF::nocase_compare('q', 'Q'));
    EXPECT_FALSE(SF::nocase_compare('\xE4', '\xC4'));

    // The arguments after the two strings are a start offset and a length. From 3, "def" equals
    // "def". From 0, "abc" against "abX" is greater because 'c' sorts after 'X'. A start beyond
    // both strings compares equal.
    EXPECT_EQ(SF::compare("abcdef", "abXdef", 3, 3), 0);
    EXPECT_GT(SF::compare("abcdef", "abXdef", 0, 3), 0);
    EXPECT_EQ(SF::compare("ab", "", 5, 3), 0);

    // Leading blanks are skipped and reading stops at the first non-digit, so "  -12abc" gives
    // -12. Text with no digits gives 0.
    EXPECT_EQ(SF::stringToInt("  -12abc"), -12);
    EXPECT_EQ(SF::stringToInt("x"), 0);
    EXPECT_EQ(SF::hexToDec("1F"), 31);
    EXPECT_EQ(SF::hexToDec("ff"), 255);
    // An invalid digit is not a stop: xToD turns 'G' into 0, so "1G" reads as 1*16+0 = 16. Eight F
    // digits come back as -1, so the result wraps into a signed int.
    EXPECT_EQ(SF::hexToDec("1G"), 16);
    EXPECT_EQ(SF::hexToDec("FFFFFFFF"), -1);
    EXPECT_EQ(SF::xToD('g'), 0);
    EXPECT_EQ(SF::xToD('b'), 11);
    // Each byte becomes two upper-case hex digits. The length constructor keeps the embedded zero
    // byte, so it shows up as "00".
    EXPECT_EQ(SF::toHex(std::string("\x00\xAB", 2)), "00AB");
    EXPECT_EQ(SF::intToString(-42), "-42");
    EXPECT_EQ(SF::intToString(0), "0");
}

TEST(StringFunctions, ChangesTextInPlace)
{
    std::string text = "aaa";
    // Inserted text is not searched again, so each of the three 'a' becomes "aa" once and gives
    // six characters instead of looping. The result is false when nothing matched or the pattern
    // is empty, and the text is then left as it was.
    EXPECT_TRUE(SF::replaceAll(text, "a", "aa"));
    EXPECT_EQ(text, "aaaaaa");
    EXPECT_FALSE(SF::replaceAll(text, "x", "x"));
    EXPECT_FALSE(SF::replaceAll(text, "", "y"));
    EXPECT_EQ(text, "aaaaaa");

    text = "a-b-a";
    // Only the first occurrence is replaced, and the search is case-sensitive, so "A" finds
    // nothing in "a+b-a".
    EXPECT_TRUE(SF::replace(text, "-", "+"));
    EXPECT_EQ(text, "a+b-a");
    EXPECT_FALSE(SF::replace(text, "A", "z"));
    EXPECT_EQ(text, "a+b-a");

    text = "a-b c";
    // Every character that appears in the set " -" is replaced by the single character '_'.
    SF::replaceAllOf(text, " -", '_');
    EXPECT_EQ(text, "a_b_c");

    text = "Gr\xF6\xDF" "e Ab";
    // Only ASCII letters change case; the bytes above 0x7F pass through toUpper and toLower
    // untouched. reverse works byte by byte.
    SF::toUpper(text);
    EXPECT_EQ(text, "GR\xF6\xDF" "E AB");
    SF::toLower(text);
    EXPECT_EQ(text, "gr\xF6\xDF" "e ab");
    SF::reverse(text);
    EXPECT_EQ(text, "ba e\xDF\xF6rg");
}

TEST(StringFunctions, CutsAndPads)
{
    // When the separator is missing, the whole text is returned.
    EXPECT_EQ(SF::leftOf("key=value", '='), "key");
    EXPECT_EQ(SF::leftOf("value", '='), "value");

    // The result always has exactly the requested length: shorter text is padded with the fill
    // character and longer text is cut.
    EXPECT_EQ(SF::expand("ab", 5, '*'), "ab***");
    EXPECT_EQ(SF::expand("abcdef", 3, '*'), "abc");

    struct Case {
        const char* text;
        SF::StripType type;
        const char* expected;
    };
    // Stripping text that consists only of the strip character leaves an empty string. A StripType
    // value outside the named ones also yields an empty string.
    const Case cases[] = {
        {"xxabxx", SF::StripLeading, "abxx"},
        {"xxabxx", SF::StripTrailing, "xxab"},
        {"xxabxx", SF::StripBoth, "ab"},
        {"xxx", SF::StripTrailing, ""},
        {"xxx", SF::StripBoth, ""},
        {"", SF::StripBoth, ""},
        {"ab", static_cast<SF::StripType>(7), ""},
    };
    for (const Case& c : cases) {
        // The label joins the input with the numeric strip type, so a failing row can be told
        // apart.
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.type));
        EXPECT_EQ(SF::strip(c.text, 'x', c.type), c.expected);
    }
    EXPECT_EQ(SF::findLastDifferent("abxx", 'x', 3), 3u);
    EXPECT_EQ(SF::findLastDifferent("ab", 'x', 2), 2u);
    // An empty text gives position 0.
    EXPECT_EQ(SF::findFirstDifferent("", 'x'), 0u);

    std::string left = "L", right = "R";
    // The text is split at the separator into the two output strings. Without a separator the
    // result is false and both outputs keep their earlier values, here "name" and "value" from the
    // call before.
    EXPECT_TRUE(SF::split("name=value", "=", left, right));
    EXPECT_EQ(left, "name");
    EXPECT_EQ(right, "value");
    EXPECT_FALSE(SF::split("name", "=", left, right));
    EXPECT_EQ(left, "name");
    EXPECT_EQ(right, "value");
}

TEST(StringFunctions, XmlElementHelpers)
{
    const std::string xml = "a<Name x='1'>Otto</Name>b";
    // The tag name matches case-insensitively and attributes in the start tag are skipped; the
    // result is the text between the tags.
    EXPECT_EQ(SF::getXmlElement(xml, "name"), "Otto");

    std::string changed = xml;
    EXPECT_TRUE(SF::replaceXmlElement(changed, "name", "Anna"));
    EXPECT_EQ(changed, "a<Name x='1'>Anna</Name>b");

    changed = xml;
    // The whole element, from '<' of the start tag through the end tag, is cut out, leaving "ab".
    EXPECT_EQ(SF::extractXmlElement(changed, "NAME"), "Otto");
    EXPECT_EQ(changed, "ab");

    std::string::size_type elementStart = 0, elementEnd = 0, contentStart = 0, contentEnd = 0;
    // The four offsets trace through "a<Name x='1'>Otto</Name>b". The element starts at 1. The
    // 12-character start tag ends so that content starts at 13. The four content characters end at
    // 17, where "</Name>" begins. elementEnd is 24, one past the closing '>' at 23 and equal to
    // size 25 minus 1.
    ASSERT_TRUE(SF::getXmlElementLocation(xml, "Name", elementStart, elementEnd, contentStart, contentEnd));
    EXPECT_EQ(elementStart, 1u);
    EXPECT_EQ(contentStart, 13u);
    EXPECT_EQ(contentEnd, 17u);
    EXPECT_EQ(elementEnd, xml.size() - 1);

    // The rows are a missing end tag, an unclosed start tag, empty text and a different element.
    // In each, get and extract return empty, replace returns false, and the text is not changed.
    for (const char* broken : {"a<Name>Otto", "a<Name", "", "<Other>x</Other>"}) {
        SCOPED_TRACE(broken);
        std::string text = broken;
        EXPECT_EQ(SF::getXmlElement(text, "Name"), "");
        EXPECT_FALSE(SF::replaceXmlElement(text, "Name", "Anna"));
        EXPECT_EQ(SF::extractXmlElement(text, "Name"), "");
        EXPECT_EQ(text, broken);
    }
    EXPECT_EQ(SF::getXmlElement(xml, ""), "");
}

TEST(StringFunctions, ExtractsBetweenMarkers)
{
    std::string text = "[[X]] rest";
    // The markers and what lies between them are removed from the text, and the part between them
    // is returned.
    EXPECT_EQ(SF::extract(text, "[[", "]]"), "X");
    EXPECT_EQ(text, " rest");

    // A start text that also matches the end text is not its own end.
    text = "say 'hi' now";
    // The end marker is looked for after the start marker, so the opening quote does not also
    // close.
    EXPECT_EQ(SF::extract(text, "'", "'"), "hi");
    EXPECT_EQ(text, "say  now");

    text = "abc END tail";
    // An empty start marker means the start of the text. The end marker matches
    // case-insensitively, so "end" finds "END".
    EXPECT_EQ(SF::extract(text, "", "end"), "abc ");
    EXPECT_EQ(text, " tail");

    // Without both markers the result is empty and the text stays untouched.
    for (const char* input : {"no markers", "[[open only"}) {
        SCOPED_TRACE(input);
        text = input;
        EXPECT_EQ(SF::extract(text, "[[", "]]"), "");
        EXPECT_EQ(text, input);
    }
}

TEST(StringFunctions, FormatStringCutsLongOutput)
{
    EXPECT_EQ(SF::formatString("%d-%s-%.2f", 7, "x", 1.5), "7-x-1.50");
    const std::string longText(20000, 'z');
    // The formatted output is cut to 16383 characters, so a 20000-character argument comes back
    // shortened instead of failing.
    EXPECT_EQ(SF::formatString("%s", longText.c_str()), std::string(16383, 'z'));
    // A null format gives an empty result.
    EXPECT_EQ(SF::formatString(nullptr), "");
}

TEST(StringFunctions, ReplacesTheFirstEnvironmentVariable)
{
    testkit::TempDir home;
    // The scoped variables set, unset or replace the variable and put back the previous state when
    // the test ends.
    testkit::ScopedEnvVar setHome("HOME", home.path());
    testkit::ScopedEnvVar unset("JVX_TEST_UNSET_VARIABLE", std::nullopt);
    testkit::ScopedEnvVar german("JVX_TEST_GERMAN", std::string("M\xC3\xBCnchen"));

    std::string text = "%HOME%/Library";
    // "%NAME%" is replaced by the variable's value and the call returns true.
    EXPECT_TRUE(SF::replaceEnvironmenVariable(text));
    EXPECT_EQ(text, home.path() + "/Library");

    // Only the first "%...%" pair is looked at. An unset name there blocks the later "%HOME%", and
    // "%%HOME%" starts with an empty name. A lone '%' or no '%' at all also leaves the text as it
    // was and returns false.
    for (const char* unchanged : {"100%", "%%HOME%", "%JVX_TEST_UNSET_VARIABLE% %HOME%", "none"}) {
        SCOPED_TRACE(unchanged);
        text = unchanged;
        EXPECT_FALSE(SF::replaceEnvironmenVariable(text));
        EXPECT_EQ(text, unchanged);
    }

    // The environment's UTF-8 becomes the program's Windows-1252.
    text = "%JVX_TEST_GERMAN%";
    EXPECT_TRUE(SF::replaceEnvironmenVariable(text));
    EXPECT_EQ(text, "M\xFCnchen");
}

}  // namespace
