// String built-ins evaluated through the interpreter.

#include "FunctionTestFixture.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Case = interptest::FunctionCase;

using StringFunctions = interptest::FunctionTest;

// Positions and lengths count Windows-1252 bytes, so "ä" has length 1. A single-quoted argument is
// no text, and toXmlString escapes the five XML characters.
TEST_F(StringFunctions, CaseAndLength) {
    expectAll({
        // only the ASCII letters change case
        {w1252("strUpper(\"Straße ärger\")"), DataType(w1252("STRAßE äRGER"))},
        {w1252("strLower(\"ÄRGER Straße\")"), DataType(w1252("Ärger straße"))},
        {"strUpper(5)", DataType()},
        {"strLower('a')", DataType()},
        {"strLength(\"abc\")", DataType(3)},
        {w1252("strLength(\"ä\")"), DataType(1)},
        {"strLength(\"\")", DataType(0)},
        {"strLength(1)", DataType()},
        {"toXmlString(\"a<b & \\\"c\\\"\")", DataType("a&lt;b &amp; &quot;c&quot;")},
        {"toXmlString(\"it's > 2\")", DataType("it&apos;s &gt; 2")},
        {"toXmlString(1)", DataType()},
    });
}

// strPos counts from 1, gives 0 when the text is not found and 1 for an empty search, and tells
// case apart. strInsert clamps its position to the text, so −5 inserts at the front and 99 at the
// end; its fourth argument caps how much is inserted, and a negative cap inserts nothing. strCut
// and strCopy take a start from 1 and an optional count, where a missing count runs to the end and
// a negative one cuts or copies nothing.
TEST_F(StringFunctions, SearchInsertCutCopy) {
    expectAll({
        {"strPos(\"abcabc\", \"c\")", DataType(3)},
        {"strPos(\"abcabc\", \"x\")", DataType(0)},
        {"strPos(\"abcabc\", \"\")", DataType(1)},
        {"strPos(\"abcabc\", \"C\")", DataType(0)},
        {"strPos(1, \"a\")", DataType()},
        {"strPos(\"a\", 1)", DataType()},
        {"strInsert(\"abc\", \"XY\", 2)", DataType("aXYbc")},
        {"strInsert(\"abc\", \"XY\", 0)", DataType("XYabc")},
        {"strInsert(\"abc\", \"XY\", -5)", DataType("XYabc")},
        {"strInsert(\"abc\", \"XY\", 99)", DataType("abcXY")},
        {"strInsert(\"abc\", \"XY\", 2, 1)", DataType("aXbc")},
        {"strInsert(\"abc\", \"XY\", 2, -1)", DataType("abc")},
        {"strInsert(\"abc\", \"XY\", 2, 99)", DataType("aXYbc")},
        {"strInsert(\"abc\", \"XY\", \"2\")", DataType()},
        {"strInsert(\"abc\", \"XY\", 2, 1.0)", DataType()},
        {"strInsert(\"abc\", 5, 2)", DataType()},
        {"strInsert(1, \"XY\", 2)", DataType()},
        {"strCut(\"abcdef\", 2, 3)", DataType("aef")},
        {"strCut(\"abcdef\", 3)", DataType("ab")},
        {"strCut(\"abcdef\", 5, 99)", DataType("abcd")},
        {"strCut(\"abcdef\", 2, -1)", DataType("abcdef")},
        {"strCut(\"abcdef\", 9)", DataType("abcdef")},
        {"strCut(\"abcdef\", 2.0)", DataType()},
        {"strCopy(\"abcdef\", 2, 3)", DataType("bcd")},
        {"strCopy(\"abcdef\", 5)", DataType("ef")},
        {"strCopy(\"abcdef\", 7)", DataType("")},
        {"strCopy(\"abcdef\", 0, 2)", DataType("ab")},
        {"strCopy(\"abcdef\", 5, 9)", DataType("ef")},
        {"strCopy(\"abcdef\", 2, -3)", DataType("")},
        {"strCopy(\"abcdef\", 2, \"x\")", DataType()},
        {"strCopy(5, 1)", DataType()},
    });
}

// strBox pads with blanks or cuts to the width: "abc" boxed to 5 becomes "abc" plus two blanks. A
// width that is no INT, or is negative, gives "".
TEST_F(StringFunctions, BoxAndBlanks) {
    expectAll({
        {"strBox(\"abc\", 5)", DataType("abc  ")},
        {"strBox(\"abcdef\", 3)", DataType("abc")},
        {"strBox(\"abc\", 3)", DataType("abc")},
        {"strBox(\"abc\", 2.5)", DataType("")},
        // a negative width is width 0, not some four billion blanks
        {"strBox(\"abc\", -1)", DataType("")},
        {"strBox(\"abc\", -2147483647)", DataType("")},
        // blanks by the gigabyte give no value instead of exhausting memory
        {"strBox(\"abc\", 2147483647)", DataType()},
        {"strBox(1, 3)", DataType()},
        {"strFillBlanks(\"abc\")", DataType("a b c")},
        {"strFillBlanks(\"a\")", DataType("a")},
        {"strFillBlanks(\"\")", DataType("")},
        {"strFillBlanks(1)", DataType()},
    });
}

// 70000 is above 65535, so the result must hold 2·70000 − 1 = 139999 bytes.
TEST_F(StringFunctions, FillBlanksOfALongText) {
    // Longer than a 16-bit position could count.
    std::string text(70000, 'x');
    // Only the last character differs, so the tail check shows the spacing reached the very end.
    text.back() = 'y';
    vars.defineValue("long", DataType(text));
    const DataType value = eval("strFillBlanks(long)");
    ASSERT_EQ(value.getType(), DataType::STRING);
    const std::string spaced = value.getString();
    ASSERT_EQ(spaced.size(), 2 * text.size() - 1);
    EXPECT_EQ(spaced.substr(0, 4), "x x ");
    EXPECT_EQ(spaced.substr(spaced.size() - 3), "x y");
}

// The pattern is a regular expression, and replacements are not searched again. A fourth argument
// caps the count of replacements, where 0 replaces none and a negative cap replaces all. An empty
// pattern, "*a" and a replacement that is no text give no value.
TEST_F(StringFunctions, Replace) {
    expectAll({
        {"strReplace(\"aaa\", \"a\", \"b\")", DataType("bbb")},
        {"strReplace(\"aaa\", \"a\", \"b\", 2)", DataType("bba")},
        {"strReplace(\"aaa\", \"a\", \"b\", 0)", DataType("aaa")},
        {"strReplace(\"aaa\", \"a\", \"b\", -5)", DataType("bbb")},
        // replacements are not searched again
        {"strReplace(\"aaa\", \"a\", \"aa\")", DataType("aaaaaa")},
        {"strReplace(\"abcabc\", \"a.c\", \"x\")", DataType("xx")},
        {"strReplace(\"a1b22c\", \"[0-9]+\", \"#\")", DataType("a#b#c")},
        {"strReplace(\"abab\", \"^a\", \"x\")", DataType("xbab")},
        {"strReplace(\"abc\", \"b\", \"\")", DataType("ac")},
        {"strReplace(\"abc\", \"x\", \"y\")", DataType("abc")},
        {"strReplace(\"\", \"a\", \"b\")", DataType("")},
        // patterns the matcher refuses
        {"strReplace(\"abc\", \"\", \"x\")", DataType()},
        {"strReplace(\"abc\", \"*a\", \"x\")", DataType()},
        {"strReplace(\"abc\", \"a\", 1)", DataType()},
        {"strReplace(\"abc\", \"a\", \"b\", 1.5)", DataType()},
    });
}

// With a count of 1 only the first empty match is replaced, so just the first line gets the X.
TEST_F(StringFunctions, ReplaceWithAnEmptyMatchMovesOn) {
    // "$" matches no bytes before each line feed (and at the end only when
    // a search starts there): every search must still get past the place
    // it matched, and the line feeds stay.
    vars.defineValue("lines", DataType("a\nb\nc"));
    expectAll({
        {"strReplace(lines, \"$\", \"X\")", DataType("aX\nbX\nc")},
        {"strReplace(lines, \"$\", \"\")", DataType("a\nb\nc")},
        {"strReplace(lines, \"$\", \"X\", 1)", DataType("aX\nb\nc")},
    });
}

// 50000 times "ab" is 100000 bytes. Each b becomes xyz, giving 50000 · (1 + 3) = 200000 bytes and
// no b left.
TEST_F(StringFunctions, ReplaceOverALongText) {
    std::string text;
    for (int i = 0; i < 50000; ++i) text += "ab";
    vars.defineValue("long", DataType(text));
    const DataType value = eval("strReplace(long, \"b\", \"xyz\")");
    ASSERT_EQ(value.getType(), DataType::STRING);
    const std::string replaced = value.getString();
    ASSERT_EQ(replaced.size(), 200000u);
    EXPECT_EQ(replaced.substr(0, 8), "axyzaxyz");
    EXPECT_EQ(replaced.find('b'), std::string::npos);
}

// The global symbol table is swapped for two symbols, B referring to A, and restored afterwards so
// that other tests see the usual symbols.
class ExpandString : public StringFunctions {
protected:
    void SetUp() override {
        saved = DMFileName::getGlobalFileEnvironment().m_symbols;
        DMFileName::getGlobalFileEnvironment().m_symbols = {{"A", "alpha"}, {"B", "<A>/beta"}};
    }
    void TearDown() override {
        DMFileName::getGlobalFileEnvironment().m_symbols = saved;
        StringFunctions::TearDown();
    }
    DMFileEnvironment::SymbolTable saved;
};

// Expansion goes on into a symbol's own value, so <B> gives alpha/beta. An undefined symbol
// expands to nothing, and a lone < with no closing > stays as it is.
TEST_F(ExpandString, ExpandsSymbols) {
    expectAll({
        {"expandString(\"plain\")", DataType("plain")},
        {"expandString(\"a<b\")", DataType("a<b")},
        {"expandString(\"x<A>y\")", DataType("xalphay")},
        {"expandString(\"<B>\")", DataType("alpha/beta")},
        {"expandString(\"<UNDEFINED>z\")", DataType("z")},
        {"expandString(1)", DataType()},
        {"expandString()", DataType(DMFileName::getGlobalFileEnvironment().symbolsAsString())},
    });
    // The listing that expandString gives without an argument uses CR LF line ends.
    const std::string listing = eval("expandString()").getString();
    EXPECT_NE(listing.find("\r\n"), std::string::npos) << listing;
}

}  // namespace
