/*
 * Table tests of the number-text helpers. They check reformatNumString on number strings,
 * formatDoubleToString with its separator and width options, and lTohex.
 */
#include "services/NumberText.h"

#include <gtest/gtest.h>

// The cases show a point turned into a decimal comma and, with thousands on, digits before it
// grouped by points, e.g. "-1234.5" -> "-1.234,5"; text after the digits is kept as it is.
TEST(NumberText, ReformatNumString) {
    struct Case {
        const char* text;
        bool thousands;
        const char* expected;
    };
    const Case cases[] = {
        {"1234567.891", true, "1.234.567,891"},
        {"-123.5", true, "-123,5"},
        {"-1234.5", true, "-1.234,5"},
        {"1000", true, "1.000"},
        {"1234 EUR", true, "1.234 EUR"},
        {"12", true, "12"},
        {"123", true, "123"},
        {"", true, ""},
        {"x", true, "x"},
        {"EUR", true, "EUR"},
        {"1.2.3", true, "1.2,3"},  // only the last point is the decimal point
        {"1234.5", false, "1234,5"},
        {"1234567", false, "1234567"},
    };
    for (const Case& c : cases) EXPECT_EQ(reformatNumString(c.text, c.thousands), c.expected) << c.text;
}

// A negative zero prints without a minus. A zero decimalChar gives a point ("1'234.5"); a zero
// thousandsChar gives no grouping. A width of 8 pads "1,50" with four leading spaces, and a width
// of 4, narrower than "1.234,50", does not cut it.
TEST(NumberText, FormatDoubleToString) {
    struct Case {
        double value;
        int decimals, width;
        char decimalChar, thousandsChar;
        const char* expected;
    };
    const Case cases[] = {
        {1234567.891, 2, 0, ',', '.', "1.234.567,89"},
        {-0.0, 2, 0, ',', 0, "0,00"},
        {-0.0, 0, 0, 0, 0, "0"},
        {-123.4, 1, 0, ',', '.', "-123,4"},
        {-1234.4, 1, 0, ',', '.', "-1.234,4"},
        {1234, 0, 0, 0, '.', "1.234"},
        {1234.5, 1, 0, 0, '\'', "1'234.5"},
        {1234.5, 1, 0, 0, 0, "1234.5"},
        {999.5, 1, 0, ',', '.', "999,5"},
        {1.5, 2, 8, ',', '.', "    1,50"},
        {1234.5, 2, 4, ',', '.', "1.234,50"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatDoubleToString(c.value, static_cast<std::uint16_t>(c.decimals),
                                       static_cast<std::uint16_t>(c.width), c.decimalChar, c.thousandsChar),
                  c.expected)
            << c.value << " / " << c.decimals;
}

// -1 giving eight f digits shows the value written as 32 bits; digits are lower case and true adds
// the "0x" prefix.
TEST(NumberText, LToHex) {
    EXPECT_EQ(lTohex(255, true), "0xff");
    EXPECT_EQ(lTohex(-1, false), "ffffffff");
    EXPECT_EQ(lTohex(0, false), "0");
    EXPECT_EQ(lTohex(0xABCDEF, false), "abcdef");
}
