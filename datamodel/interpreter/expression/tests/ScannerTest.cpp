/*
 * Tests the expression scanner of DMInterpreter on its own, apart from evaluation. The helpers
 * load a text with setExpression, then read the current token's code, literal value and text, and
 * call match to move on until TK_END. The cases check four things: which token sequences come out
 * of tricky spellings, how names and node paths keep their text and get cut at 255 characters,
 * which values literals carry, and how dates take their year from a DMSchemaContext. The last test
 * checks that a failed match drops the rest of the text.
 */
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/model/DMSchemaContext.h"
#include "testkit/ScopedValue.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using T = DMInterpreter;

// One token as the scanner delivered it: its code and, for named tokens,
// the token text.
struct Scanned {
    // Either a TK_ constant or, for single-character punctuation such as '(' or ',', the character
    // code itself.
    int token;
    std::string text;
    // Read for every token, literal or not; the tests that use scanAll compare only the code and
    // the text.
    DataType value;
};

// setExpression scans the first token, and each match(t) with the current code consumes it and
// scans the next. The guard of 100 bounds the loop, so a scanner that never reaches TK_END fails
// the test instead of hanging it.
std::vector<Scanned> scanAll(DMInterpreter& interpreter, const char* text) {
    std::vector<Scanned> tokens;
    interpreter.setExpression(text, nullptr);
    for (int guard = 0; guard < 100; ++guard) {
        const int t = interpreter.token();
        Scanned s{t, std::string(), interpreter.literalValue()};
        // Only names, function names and node references keep text; every other token leaves it
        // empty.
        if (t == T::TK_IDENT || t == T::TK_FUNCNAME || t == T::TK_NODE) s.text = interpreter.tokenText();
        tokens.push_back(s);
        if (t == T::TK_END) break;
        // Matching the token's own code always succeeds; MismatchAbandonsTheText shows what a
        // wrong code does.
        interpreter.match(t);
    }
    return tokens;
}

// Reduces the tokens to their codes, so a whole sequence is compared in one EXPECT_EQ and printed
// on failure.
std::vector<int> codes(const std::vector<Scanned>& tokens) {
    std::vector<int> result;
    for (const Scanned& s : tokens) result.push_back(s.token);
    return result;
}

// The cases pin down boundaries: a name is a function name only when "(" follows with no space;
// "c", "e" and "d" suffixes count only after a decimal point or, for "d", a lone zero. So "12c"
// and "1e3" split into a number and a name, and "00d" is no date.
TEST(InterpreterScanner, TokenSequences) {
    struct Case {
        const char* text;
        std::vector<int> tokens;
    };
    const Case cases[] = {
        {"a + 1 ", {T::TK_IDENT, T::TK_PLUS, T::TK_INT, T::TK_END}},
        {"f(1)", {T::TK_FUNCNAME, '(', T::TK_INT, ')', T::TK_END}},
        {"f (1)", {T::TK_IDENT, '(', T::TK_INT, ')', T::TK_END}},
        {"12c", {T::TK_INT, T::TK_IDENT, T::TK_END}},
        {"12.50c", {T::TK_CURRENCY, T::TK_END}},
        {"1e3", {T::TK_INT, T::TK_IDENT, T::TK_END}},
        {"1.5e3", {T::TK_DOUBLE, T::TK_END}},
        {"0d", {T::TK_DATE, T::TK_END}},
        {"00d", {T::TK_INT, T::TK_IDENT, T::TK_END}},
        // A number with two points and no "d" is no literal; the ")" behind
        // it comes twice.
        {"(1.2.3)", {'(', ')', ')', T::TK_END}},
        {"1.2.3", {T::TK_END}},
        {"~X ~T ~F", {T::TK_TILDE, T::TK_IDENT, T::TK_TRUE, T::TK_FALSE, T::TK_END}},
        {"= =", {T::TK_ASSIGN, T::TK_ASSIGN, T::TK_END}},
        {"== != <= >= < > -> <: !", {T::TK_EQUAL, T::TK_NOT_EQUAL, T::TK_LESS_EQUAL, T::TK_GREATER_EQUAL, T::TK_LESS,
                                     T::TK_GREATER, T::TK_META, T::TK_FILL, T::TK_NOT, T::TK_END}},
        {"+-*/&|^", {T::TK_PLUS, T::TK_MINUS, T::TK_TIMES, T::TK_DIVIDE, T::TK_AND, T::TK_OR, T::TK_XOR, T::TK_END}},
        {"{a, b}#?;:", {'{', T::TK_IDENT, ',', T::TK_IDENT, '}', '#', '?', ';', ':', T::TK_END}},
        {"\"abc", {T::TK_END}},
        {"\"abc\\", {T::TK_END}},
        {"'", {T::TK_END}},
        {"'\\", {T::TK_END}},
        {"", {T::TK_END}},
    };
    // One interpreter serves every case, so setExpression must drop all state left by the previous
    // text.
    DMInterpreter interpreter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(codes(scanAll(interpreter, c.text)), c.tokens);
        // The scanner stops on the terminator and stays there.
        EXPECT_EQ(interpreter.position(), c.text + std::strlen(c.text));
    }
}

// The ten tokens are f ( x_1 ) [A.B.3] @12 @ 12 c END. The node token's text has no brackets,
// "@12" is one name, while "@" followed by a space stands alone and the 12 after it is a number.
TEST(InterpreterScanner, NamesAndNodeReferencesKeepTheirText) {
    DMInterpreter interpreter;
    auto tokens = scanAll(interpreter, "f(x_1) [A.B.3] @12 @ 12c");
    ASSERT_EQ(tokens.size(), 10u);
    EXPECT_EQ(tokens[0].text, "f");
    EXPECT_EQ(tokens[2].text, "x_1");
    EXPECT_EQ(tokens[4].text, "A.B.3");
    EXPECT_EQ(tokens[5].text, "@12");
    EXPECT_EQ(tokens[6].text, "@");
    EXPECT_EQ(tokens[7].token, T::TK_INT);
    EXPECT_EQ(tokens[8].text, "c");

    // A path without "]" ends after 255 characters; scanning goes on there.
    const std::string longPath = "[" + std::string(255, 'p') + std::string(45, 'q');
    // The 255 'p' characters form the node token, and the 45 'q' characters left over are scanned
    // as a plain identifier, giving node, identifier and END.
    tokens = scanAll(interpreter, longPath.c_str());
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].text, std::string(255, 'p'));
    EXPECT_EQ(tokens[1].token, T::TK_IDENT);
    EXPECT_EQ(tokens[1].text, std::string(45, 'q'));

    // Over-long names are cut to the token text's size.
    const std::string longName(400, 'n');
    // All 400 characters make one identifier cut to 255; the excess yields no further token, so
    // only the number and END follow.
    tokens = scanAll(interpreter, (longName + " 1").c_str());
    ASSERT_EQ(tokens.size(), 3u);
    EXPECT_EQ(tokens[0].text, std::string(255, 'n'));
    EXPECT_EQ(tokens[1].token, T::TK_INT);
}

// setExpression returns the code of the first token. Integers saturate: 2147483648 and longer
// digit strings both give 2147483647. In strings, the "\n" escape becomes "\r\n", "\r" is dropped
// and an unknown escape such as "\x" keeps its letter. A char literal needs no closing quote, and
// "''" is a quote.
TEST(InterpreterScanner, LiteralValues) {
    DMInterpreter interpreter;
    struct Case {
        const char* text;
        int token;
        DataType value;
    };
    const Case cases[] = {
        {"12", T::TK_INT, DataType(12)},
        {"2147483646", T::TK_INT, DataType(2147483646)},
        {"2147483647", T::TK_INT, DataType(2147483647)},
        {"2147483648", T::TK_INT, DataType(2147483647)},
        {"99999999999999999999", T::TK_INT, DataType(2147483647)},
        {"12.50c", T::TK_CURRENCY, DataType(DMCurrency(12.5))},
        {"1.5e3", T::TK_DOUBLE, DataType(1500.0)},
        {"2.5E-1", T::TK_DOUBLE, DataType(0.25)},
        {"3.25", T::TK_DOUBLE, DataType(3.25)},
        {"31.12.2008d", T::TK_DATE, DataType(DMDate(31, 12, 2008))},
        {"0d", T::TK_DATE, DataType(DataType::DEF_DATE)},
        {"\"a\\nb\"", T::TK_STRING, DataType("a\r\nb")},
        {"\"a\\rb\"", T::TK_STRING, DataType("ab")},
        {"\"q\\\"\\\\\\t\\x\"", T::TK_STRING, DataType("q\"\\\tx")},
        {"'x", T::TK_CHAR, DataType('x')},
        {"''", T::TK_CHAR, DataType('\'')},
        {"'\\n'", T::TK_CHAR, DataType('\n')},
        {"'\\''", T::TK_CHAR, DataType('\'')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(interpreter.setExpression(c.text, nullptr), c.token);
        // The type is checked apart from the value, so a right number of the wrong kind, such as a
        // DOUBLE for an INT, is caught.
        EXPECT_EQ(interpreter.literalValue().getType(), c.value.getType());
        EXPECT_TRUE(interpreter.literalValue() == c.value) << interpreter.literalValue().asString();
    }
    interpreter.setExpression("\"a\\nb\"", nullptr);
    // Four characters, because the "\n" escape became 'a', '\r', '\n', 'b'.
    EXPECT_EQ(interpreter.literalValue().getString().size(), 4u);
}

// Decimal numbers are read without strtod where the digits allow it; the
// value must be the very double strtod gives, also next to the limits of
// that shortcut and for a number longer than the token text.
TEST(InterpreterScanner, DecimalNumbersAreTheDoublesStrtodReads) {
    // longNumber has 302 characters, more than one token holds, so the expected value comes from
    // the same truncated text.
    DMInterpreter interpreter;
    const std::string longNumber = "1." + std::string(300, '3');
    const std::vector<std::string> texts = {
        "0.1", "0.42", "4.35", "1.15", "100.00", "5.", "0.000000000000000000001", "0.0000000000000000000001",
        "1234567890123456.5", "9007199254740992.0", "9007199254740993.0", "1.0000000000000002",
        "0.3000000000000000166533453693773481063544750213623046875", "000000000000000000000000012.75", longNumber};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // Cutting the text at kMaxTokenLength before strtod matches what the scanner reads of an
        // over-long number.
        const double expected = std::strtod(text.substr(0, T::kMaxTokenLength).c_str(), nullptr);
        ASSERT_EQ(interpreter.setExpression(text.c_str(), nullptr), T::TK_DOUBLE);
        EXPECT_EQ(interpreter.literalValue().getDouble(), expected);
        // Appending "c" makes a currency from the same digits, and it must equal a DMCurrency
        // built from that very double.
        ASSERT_EQ(interpreter.setExpression((text + "c").c_str(), nullptr), T::TK_CURRENCY);
        EXPECT_TRUE(interpreter.literalValue() == DataType(DMCurrency(expected)));
    }
}

TEST(InterpreterScanner, TheCurrencyEscapeGivesTheConfiguredEuroSign) {
    const struct {
        bool shortSign;
        const char* text;
    } cases[] = {{false, "12 EUR"}, {true, "12 \x80"}};
    // The static sm_showShortCurrencySign picks which form the "\c" string escape expands to: the
    // long text or the single short sign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortSign);
        testkit::ScopedValue<bool> sign(DMCurrency::sm_showShortCurrencySign, c.shortSign);
        // The interpreter is built after the flag is set for the case.
        DMInterpreter interpreter;
        ASSERT_EQ(interpreter.setExpression("\"12 \\c\"", nullptr), T::TK_STRING);
        EXPECT_EQ(interpreter.literalValue().getString(), c.text);
    }
}

// With m_defaultYear 2008 and m_centuryWindowStart 50, "31.12d" gets 2008, "08" becomes 2008, "75"
// becomes 1975 and a four-digit year stays as written.
TEST(InterpreterScanner, DatesTakeTheYearFromTheSchema) {
    DMSchemaContext context;
    context.m_defaultYear = 2008;
    context.m_centuryWindowStart = 50;
    DMInterpreter interpreter(&context, nullptr);
    struct Case {
        const char* text;
        DMDate date;
    };
    const Case cases[] = {
        {"31.12d", DMDate(31, 12, 2008)},
        {"1.2.08d", DMDate(1, 2, 2008)},
        {"1.2.75d", DMDate(1, 2, 1975)},
        {"1.2.1999d", DMDate(1, 2, 1999)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(interpreter.setExpression(c.text, nullptr), T::TK_DATE);
        EXPECT_TRUE(interpreter.literalValue() == DataType(c.date)) << interpreter.literalValue().asString();
    }
    // Without a schema there is no default year and no century window.
    DMInterpreter bare;
    // A bare interpreter has no context, so the default year is 0 and a two-digit year such as 8
    // comes back unchanged.
    EXPECT_EQ(bare.getDefaultYearFromContext(5), 0);
    EXPECT_EQ(bare.getYearWithCenturyFromContext(8), 8);
}

// Matching a code other than the current token's sets the token to TK_END and the position to the
// terminator. A later match(TK_END) leaves it there.
TEST(InterpreterScanner, MismatchAbandonsTheText) {
    DMInterpreter interpreter;
    const char* text = "a + b";
    interpreter.setExpression(text, nullptr);
    interpreter.match(T::TK_INT);  // the current token is an identifier
    EXPECT_EQ(interpreter.token(), T::TK_END);
    EXPECT_EQ(interpreter.position(), text + std::strlen(text));
    interpreter.match(T::TK_END);
    EXPECT_EQ(interpreter.token(), T::TK_END);
}

}  // namespace
