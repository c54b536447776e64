// Conversion, formatting and selection built-ins, evaluated through the
// interpreter.

#include "FunctionTestFixture.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMContainerRep.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Case = interptest::FunctionCase;

// The fixture defines "x" as a LIST of the INT 1 and the REAL 2.5, and "n" as a NODE value of node
// A, for the kind and text cases.
class ConversionFunctions : public interptest::FunctionTest {
protected:
    void SetUp() override {
        DMContainerType list(new DMContainerList());
        list += DataType(1);
        list += DataType(2.5);
        vars.defineValue("x", DataType(list));
        vars.defineValue("n", DataType(static_cast<Node*>(tree.A)));
    }
};

// Builds the CURRENCY value that the c(...) cases are compared with.
DataType amount(double euros) { return DataType(DMCurrency(euros)); }

TEST_F(ConversionFunctions, KindConversions) {
    // Cases show that `int` parses leading digits (text without them gives 0) and truncates toward
    // zero, except that 2.9999999999999 gives 3. A CHAR, a CURRENCY or a REAL beyond the INT range
    // gives INVALID. For currencies, a selector of 0 or 1 picks one of two amounts; any other
    // selector, or a non-INT one, gives INVALID.
    const Case cases[] = {
        {"int(\"12abc\")", DataType(12)},
        {"int(\"  -7\")", DataType(-7)},
        {"int(\"abc\")", DataType(0)},
        {"int(2.9)", DataType(2)},
        {"int(2.9999999999999)", DataType(3)},
        {"int(-2.7)", DataType(-2)},
        {"int(~T)", DataType(1)},
        {"int(1 < 2)", DataType(1)},
        {"int('a')", DataType()},
        {"int(1.5c)", DataType()},
        {"int(1.0e20)", DataType()},
        {"double(\"1.5e2\")", DataType(150.0)},
        {"double(\"x\")", DataType(0.0)},
        {"double(3)", DataType(3.0)},
        {"double(100.00c)", DataType(100.0)},
        {"double(100.00c, 0)", DataType(195.583)},
        {"double(100.00c, 1)", DataType(100.0)},
        {"double(100.00c, 2)", DataType()},
        {"real(100.00c, 0)", DataType(195.583)},
        {"double(~T)", DataType()},
        {"c(195.583, 0)", amount(100.0)},
        {"c(\"12.5\")", amount(12.5)},
        {"c(5)", amount(5.0)},
        {"c(10, 0)", amount(5.11291881196218)},
        {"c(5, 2)", DataType()},
        {"c(5, 1.0)", DataType()},
        {"c(1.00c)", DataType()},
        {"char(65)", DataType('A')},
        {"char(300)", DataType()},
        {"char(-1)", DataType()},
        {"char(\"xyz\")", DataType('x')},
        {"char(\"\")", DataType(' ')},
        {"char(1.5)", DataType()},
        {w1252("ascii('ä')"), DataType(228)},
        {"ascii(char(255))", DataType(255)},
        {"ascii(65)", DataType()},
        {"type(0d)", DataType(5)},
        {"type(undefinedName)", DataType(0)},
        {"type(1.5c)", DataType(7)},
        {"type(x)", DataType(8)},
        {"type(n)", DataType(9)},
        {"type(1 == 1)", DataType(6)},
        {"typeName(1)", DataType("INT")},
        {"typeName(\"s\")", DataType("STRING")},
        {"techString(\"ab\")", DataType("\"ab\"")},
        {"techString(~T)", DataType("~T")},
        {"techString(1.5c)", DataType("1.50c")},
    };
    // Each case is evaluated and its value compared with the expected one.
    expectAll(cases);
}

TEST_F(ConversionFunctions, NumbersAsGermanText) {
    // Numbers use "." between thousands and "," before the decimals. A REAL without a format is
    // padded, so 3.14159 becomes "  3,14". With a CURRENCY, ~T or ~F, or a 0/1 pair, chooses which
    // of two amounts comes first and which follows in parentheses.
    const Case cases[] = {
        {"string(-42)", DataType("-42")},
        {"string(1234.5)", DataType("1.234,50")},
        {"string(3.14159)", DataType("  3,14")},
        {"string(-0.0)", DataType("  0,00")},
        {"string(-1234567.5)", DataType("-1.234.567,50")},
        {"string(0.5, \"%.3f\")", DataType("0,500")},
        {"string(1.5, \"%lf\")", DataType("1,500000")},
        {"string(1.5, \"%e\")", DataType("1,500000e+00")},
        {"string(2.5, \"%%%5.1f%%\")", DataType("%  2,5%")},
        {"string(1.5, \"Betrag: %.1f\")", DataType("Betrag: 1,5")},
        {"string(~T)", DataType()},
        {"string('a')", DataType("a")},
        {"string(\"s\")", DataType("s")},
        {"string(1234.56c)", DataType("1.234,56")},
        {"string(1234.56c, ~T)", DataType("1.234,56 (2.414,59)")},
        {"string(1234.56c, ~F)", DataType("2.414,59 (1.234,56)")},
        {"string(1234.56c, 0)", DataType("2.414,59")},
        {"string(1234.56c, 0, 1)", DataType("2.414,59 (1.234,56)")},
        {"string(1234.56c, \"%c %s\", 1, 0)", DataType("1.234,56 EUR (2.414,59 DM)")},
        {"string(1234.56c, \"%c %s\", ~T)", DataType("1.234,56 EUR (2.414,59 DM)")},
        {"string(1234.56c, \"%S\")", DataType("Euro")},
        {"string(1234.56c, 2)", DataType()},
        {"string(1234.56c, 1.5)", DataType()},
        {"string(1234.56c, \"%c\", \"x\")", DataType()},
        {"string(1234.56c, 1, ~T)", DataType()},
        {"string(x, 1)", DataType()},
    };
    expectAll(cases);

    const DataType list = vars.get("x");
    // Lists and nodes get their plain text form, with the quoting flag taken from the second
    // argument.
    EXPECT_TRUE(eval("string(x)") == DataType(list.asString(false, 2)));
    EXPECT_TRUE(eval("string(x, ~T)") == DataType(list.asString(true, 2)));
    EXPECT_TRUE(eval("string(n)") == DataType(vars.get("n").asString(false, 2)));
    // Dates go to the date conversion, which reads its own format.
    EXPECT_TRUE(eval("string(5.3.2021d)") == DataType("05.03.2021"));
}

// Each rejected format is checked twice: it makes the call INVALID, and it leaves the enclosing
// text running.
TEST_F(ConversionFunctions, FormatForARealAllowsOneRealConversionOnly) {
    // Anything else would make printf read an argument that is not there,
    // write through "%n" or print a field of any size.
    const char* const rejected[] = {
        "%s",  "%n",   "%f%f", "%999999f", "%.99f", "%65f", "%d",  "%x",   "no conversion",
        "%Lf", "%*f",  "%.*f", "%1$f",     "%",     "%5",   "%hf", "%llf", "%f %",
    };
    for (const char* format : rejected) {
        SCOPED_TRACE(format);
        const std::string text = std::string("string(1.5, \"") + format + "\")";
        EXPECT_EQ(eval(text).getType(), DataType::INVALID);
        EXPECT_FALSE(endsText(text));
    }
    // The widest field allowed, and a long number, come out whole.
    EXPECT_EQ(eval("string(1.5, \"%64.30f\")").getString().size(), 64u);
    const DataType huge = eval("string(1.0e300, \"%.0f\")");
    ASSERT_EQ(huge.getType(), DataType::STRING);
    // 1e300 prints as 301 digits. That is one leading digit and 100 groups of three, so 100
    // separators make 401 characters.
    EXPECT_EQ(huge.getString().size(), 301u + 100u);  // 301 digits, a point in front of every group of three
    // A format that is no STRING makes the call INVALID without ending the text.
    EXPECT_EQ(eval("string(1.5, 2)").getType(), DataType::INVALID);
    EXPECT_FALSE(endsText("string(1.5, 2)"));
}

TEST_F(ConversionFunctions, ChoicesEvaluateOnlyTheChosenArgument) {
    struct ChoiceCase {
        const char* text;
        DataType expected;
        bool readsA;
    };
    // `readsA` states whether node A's value was read, which shows that only the chosen argument
    // is evaluated. A condition that is not a BOOL gives INVALID and evaluates neither branch.
    const ChoiceCase cases[] = {
        {"if(~T, 1, [A])", DataType(1), false},
        {"if(~F, [A], 2)", DataType(2), false},
        {"if(~T, [A], 2)", DataType(1), true},
        {"if(1, [A], [A])", DataType(), false},
        {"if(~T, 1, mod(1.5, 3)) + 1", DataType(2), false},
        {"case(~T, [A])", DataType(1), true},
        {"case(~F, [A])", DataType(), false},
        {"case(1, [A])", DataType(), false},
        {"switch(undefinedName, 7)", DataType(7), false},
        {"switch(0d, 7)", DataType(DataType::DEF_DATE), false},
        {"switch(\"\", [A])", DataType(""), false},
        {"switch(undefinedName, undefinedName)", DataType(), false},
        {"switch(undefinedName, [A], 3)", DataType(1), true},
        {"validVal(2, [A])", DataType(2), false},
        {"validVal(0d, 3)", DataType(3), false},
        {"validVal(undefinedName, [A])", DataType(1), true},
        {"validVal(year(\"x\"), 0) + 1", DataType(1), false},
        {"validVal(mod(1.5, 3), 0) + 1", DataType(1), false},
        {"validVal({a = 1}.b, 5) + 1", DataType(6), false},
        {"validVal(x?, 5)", DataType(5), false},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The read counter is reset so that each case sees only its own reads.
        tree.A->m_reads = 0;
        const DataType value = eval(c.text);
        ASSERT_EQ(value.getType(), c.expected.getType()) << value.asString();
        // INVALID results are compared by kind only, because two INVALID values never compare
        // equal.
        if (c.expected.getType() != DataType::INVALID) {
            EXPECT_TRUE(value == c.expected) << value.asString();
        }
        EXPECT_EQ(tree.A->m_reads > 0, c.readsA);
    }
}

TEST_F(ConversionFunctions, UnreadArgumentsEndTheEnclosingText) {
    struct EndCase {
        const char* text;
        bool ends;
    };
    // Extra arguments a built-in never reads end the enclosing text. "double(1.00c, 0)" is the
    // exception because a CURRENCY reads the second argument. A failure inside `validVal`, or
    // inside the branch `if` skips, does not end the text.
    const EndCase cases[] = {
        {"int(1, 2)", true},           {"char(65, 1)", true},       {"type(1, 2)", true},
        {"double(1, 0)", true},        {"double(1.00c, 0)", false}, {"case(~T, 1, 2)", true},
        {"string(5, 1)", true},        {"string(1.00c, ~T, 0)", true}, {"validVal(mod(1.5, 3), 0)", false},
        {"if(~F, nofunc(1, 2), 3)", false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(endsText(c.text), c.ends);
    }
}

}  // namespace
