// Numeric, rounding and bit built-ins, evaluated through the interpreter.

#include "FunctionTestFixture.h"

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

using Case = interptest::FunctionCase;

// i holds the INT 2, yet round(2.5, i) gives no value. minInt holds INT_MIN, so abs and div by −1
// have results no int can hold and give no value.
class NumericFunctions : public interptest::FunctionTest {
protected:
    void SetUp() override {
        vars.defineValue("i", DataType(2));
        vars.defineValue("minInt", DataType(INT_MIN));
    }
};

// Expected amounts are CURRENCY values. The same numbers written without the c suffix are DOUBLE,
// and the rounding functions reject them.
DataType amount(double euros) { return DataType(DMCurrency(euros)); }

// Auf rounds up to the next step and Ab rounds down, which for negatives means away from zero:
// −12.01c gives −12.00 up and −12.05 down. Values a hair from a step count as on it:
// 12.0499999999999c rounded down is still 12.05.
TEST_F(NumericFunctions, FiveAndTenHundredths) {
    const Case cases[] = {
        {"Rund5PfAuf(12.01c)", amount(12.05)},
        {"Rund5PfAuf(12.05c)", amount(12.05)},
        {"Rund5PfAuf(-12.01c)", amount(-12.00)},
        {"Rund5PfAb(12.04c)", amount(12.00)},
        {"Rund5PfAb(12.0499999999999c)", amount(12.05)},
        {"Rund5PfAb(-12.01c)", amount(-12.05)},
        {"Rund5CentAuf(0.01c)", amount(0.05)},
        {"Rund10PfAuf(3.01c)", amount(3.10)},
        {"Rund10PfAb(3.19c)", amount(3.10)},
        {"Rund10PfAuf(3.1000000000001c)", amount(3.10)},
        {"Rund5PfAuf(12.01)", DataType()},
        {"Rund10PfAb(3)", DataType()},
        {"Rund5PfAb(\"12.04\")", DataType()},
    };
    expectAll(cases);

    // The last step multiplies by the step, so results are that exact product.
    EXPECT_EQ(eval("Rund5PfAuf(12.01c)").getCurrency(), 241 * 0.05);
    EXPECT_EQ(eval("Rund10PfAb(3.19c)").getCurrency(), 31 * 0.1);

    // The Cent and Pfennig names are one function.
    const char* const amounts[] = {"0.01c", "-3.15c", "3.05c", "99.99c", "-0.04c"};
    // For positive, negative, exact and near-step amounts, each Cent name must give bit-for-bit
    // the currency of its Pfennig name.
    for (const char* a : amounts) {
        SCOPED_TRACE(a);
        const std::string arg = std::string("(") + a + ")";
        EXPECT_EQ(eval("Rund10CentAuf" + arg).getCurrency(), eval("Rund10PfAuf" + arg).getCurrency());
        EXPECT_EQ(eval("Rund10CentAb" + arg).getCurrency(), eval("Rund10PfAb" + arg).getCurrency());
        EXPECT_EQ(eval("Rund5CentAuf" + arg).getCurrency(), eval("Rund5PfAuf" + arg).getCurrency());
        EXPECT_EQ(eval("Rund5CentAb" + arg).getCurrency(), eval("Rund5PfAb" + arg).getCurrency());
    }
}

// round takes halves away from zero (2.5 → 3, −2.5 → −3), and an INT x gives no value. ceil and
// floor forgive near-integers. ceilN and floorN count digits after the point, and a negative count
// works to its left: ceilN(1234, −2) gives 1300. A count beyond ±10 gives no value. trunc takes
// counts 0 to 8 only.
TEST_F(NumericFunctions, RoundingToDecimals) {
    const Case cases[] = {
        {"round(2.5)", DataType(3.0)},
        {"round(-2.5)", DataType(-3.0)},
        {"round(2.345, 1)", DataType(2.3)},
        {"round(2.5c)", amount(3.0)},
        {"round(-1.005c, 1)", amount(-1.0)},
        {"round(2)", DataType()},
        {"round(2.5, i)", DataType()},
        {"ceil(2.0000000000001)", DataType(2.0)},
        {"ceil(7)", DataType(7)},
        {"ceil(1.01c)", amount(2.0)},
        {"floor(1.9999999999999)", DataType(2.0)},
        {"floor(-1.5)", DataType(-2.0)},
        {"floor(\"1\")", DataType()},
        {"ceilN(1.231, 2)", DataType(1.24)},
        {"floorN(1.239, 2)", DataType(1.23)},
        {"ceilN(1234, -2)", DataType(1300.0)},
        {"floorN(1299, -2)", DataType(1200.0)},
        {"ceilN(1.231c, 2)", amount(1.24)},
        {"floorN(1.239c, 2)", amount(1.23)},
        {"ceilN(1.2)", DataType(2.0)},
        {"RundNStellenAuf(1.231, 2)", DataType(1.24)},
        {"RundNStellenAb(1.239, 2)", DataType(1.23)},
        {"ceilN(1.5, 11)", DataType()},
        {"floorN(1.5, -11)", DataType()},
        {"ceilN(1.5, 1.0)", DataType()},
        {"ceilN(\"1.5\", 1)", DataType()},
        {"trunc(-3.789, 2)", DataType(-3.78)},
        {"trunc(0.29, 2)", DataType(0.29)},
        {"trunc(2.9c)", amount(2.0)},
        {"trunc(5)", DataType(5)},
        {"trunc(1.5, 9)", DataType()},
        {"trunc(1.5, -1)", DataType()},
        {"trunc(\"1.5\")", DataType()},
    };
    expectAll(cases);
    // The result keeps the kind of x; ceilN and floorN make a DOUBLE of an INT.
    EXPECT_EQ(eval("ceilN(1234, -2)").getType(), DataType::DOUBLE);
    EXPECT_EQ(eval("floor(7)").getType(), DataType::INT);
}

// mod and div truncate toward zero: −7 = 3·(−2) + (−1). A divisor of 0 gives no value, and so does
// a DOUBLE argument. min and max compare INT with DOUBLE, or text with text, but not a number with
// text. With the empty date they answer only when it comes first.
TEST_F(NumericFunctions, ArithmeticAndExtremes) {
    const Case cases[] = {
        {"abs(-3)", DataType(3)},
        {"abs(-1.5c)", amount(1.5)},
        {"abs(-0.0)", DataType(0.0)},
        {"abs(\"x\")", DataType()},
        {"abs(minInt)", DataType()},
        {"pow(2, 10)", DataType(1024.0)},
        {"pow(2.5c, 2)", DataType()},
        {"pow(-8, 1)", DataType()},
        {"pow(10, 101)", DataType()},
        {"mod(-7, 3)", DataType(-1)},
        {"div(-7, 3)", DataType(-2)},
        {"mod(7, 0)", DataType()},
        {"div(7, 0)", DataType()},
        {"mod(7, 2.0)", DataType()},
        {"div(minInt, -1)", DataType()},
        {"mod(minInt, -1)", DataType()},
        {"div(minInt, 1)", DataType(INT_MIN)},
        {"mod(minInt, 3)", DataType(INT_MIN % 3)},
        {"min(3, 2.5)", DataType(2.5)},
        {"max(3, 3.0)", DataType(3)},
        {"max(1, 5, 3)", DataType(5)},
        {"min(\"b\", \"a\")", DataType("a")},
        {"min(1, \"a\")", DataType()},
        {"min(5.3.2021d, 0d)", DataType()},
        {"min(0d, 5.3.2021d)", DataType(DataType::DEF_DATE)},
        {"min(undefinedName)", DataType()},
        {"max(undefinedName, 1)", DataType()},
    };
    expectAll(cases);

    // pow(0, −1) is not refused: it gives positive infinity as a DOUBLE.
    const DataType infinite = eval("pow(0, -1)");
    ASSERT_EQ(infinite.getType(), DataType::DOUBLE);
    EXPECT_TRUE(std::isinf(infinite.getDouble()) && infinite.getDouble() > 0);
    // Ties keep the earlier argument with its kind.
    EXPECT_EQ(eval("max(3, 3.0)").getType(), DataType::INT);
    EXPECT_EQ(eval("min(3.0, 3)").getType(), DataType::DOUBLE);
}

// A ~T fourth argument shuts out the lower bound and a fifth shuts out the upper; with four
// arguments the fourth rules both, so between(5, 1, 5, ~T) is false. setBits ORs the mask in, or
// clears it with ~F. isBitSet needs every mask bit: 4 & 5 misses bit 0, a mask of 0 gives false,
// and so does minInt even against −1.
TEST_F(NumericFunctions, RangesAndBits) {
    const Case cases[] = {
        {"between(5, 1, 5)", DataType(true)},
        {"between(5, 1, 5, ~T)", DataType(false)},
        {"between(1, 1, 5, ~T, ~F)", DataType(false)},
        {"between(5, 1, 5, ~F, ~T)", DataType(false)},
        {"between(1, 1, 5, ~F, ~T)", DataType(true)},
        {"between(3, 1.5, 4)", DataType(true)},
        {"between(0, 1, 5)", DataType(false)},
        {"between(5, 1, 5, 1)", DataType(true)},  // a flag that is no BOOL is false
        {"between(\"b\", \"a\", \"c\")", DataType(true)},
        {"between(5, \"a\", \"z\")", DataType()},
        {"between(undefinedName, 1, 5)", DataType()},
        {"between(2 > 1, ~F, ~T)", DataType(true)},  // full expressions
        {"setBits(5, 2)", DataType(7)},
        {"setBits(7, 2, ~F)", DataType(5)},
        {"setBits(5, 2, ~T)", DataType(7)},
        {"setBits(5, 2.0)", DataType()},
        {"setBits(5, 2, 1)", DataType()},
        {"isBitSet(7, 5)", DataType(true)},
        {"isBitSet(4, 5)", DataType(false)},
        {"isBitSet(7, 0)", DataType(false)},
        {"isBitSet(-1, minInt)", DataType(false)},
        {"isBitSet(7)", DataType()},
        {"isBitSet(7, 1.0)", DataType()},
    };
    expectAll(cases);
}

// endsText tells whether the rest of the enclosing text is cut off after a call. Among the mins
// the difference is where the refusal comes: with an argument still unread in min(1, "a", 2), and
// at the last one in min(1, "a").
TEST_F(NumericFunctions, RejectedArgumentEndsTheEnclosingTextOnlyBeforeTheLastArgument) {
    struct EndCase {
        const char* text;
        bool ends;
    };
    const EndCase cases[] = {
        {"round(2.5, i)", true},      {"round(2.5, -1)", true}, {"round(2.5, 1)", false},
        {"mod(1.5, 3)", true},        {"div(\"7\", 3)", true},  {"mod(7, 0)", false},
        {"min(1, \"a\", 2)", true},   {"min(1, \"a\")", false}, {"max(1, undefinedName, 2)", true},
        {"Rund5PfAuf(1.5, 2)", false}, // the dispatcher skips to the call's end after an exception
        {"abs(1, 2)", true},          {"ceilN(1.5, 11)", false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(endsText(c.text), c.ends);
    }
}

}  // namespace
