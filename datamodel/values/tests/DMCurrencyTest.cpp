/*
 * Tests DMCurrency: the rounding helpers, round and truncDecimal, the asString text under each
 * symbol position and sign setting, the currency signs and the printf-like asFormatString
 * language, including bounds on widths that come from scripts. The symbol position and the
 * short-sign flag are static and shared by every test. AsString and CurrencySign change them, so
 * the fixture's TearDown puts them back to the defaults after each test.
 */
#include "datamodel/values/DMCurrency.h"

#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// The sign settings are process-wide; every test starts from the values
// the library loads with and leaves them so.
class DMCurrencyTest : public ::testing::Test {
protected:
    // TearDown also runs after failed expectations, so a failure cannot leak settings into later
    // tests.
    void TearDown() override {
        DMCurrency::sm_showShortCurrencySign = false;
        DMCurrency::setCurrencySymPos(DMCurrency::SYM_AFTER);
    }
};

// Halves round away from zero, and negative places round left of the point, so 1234.5678 to
// hundreds is 1200. An excessive place count leaves the value unchanged. doFloor and doCeil absorb
// last-bit error, so 2.9999999999999996 floors to 3. doTruncDecimal cuts toward zero, yet 0.29,
// stored just below 0.29, stays 0.29.
TEST_F(DMCurrencyTest, RoundingRules) {
    struct Case {
        const char* what;
        double result;
        double expected;
    } cases[] = {
        // 1.005 * 100 is 100.49999999999999: below the half.
        {"doRound(1.005, 2)", DMCurrency::doRound(1.005, 2), 1.0},
        {"doRound(-2.5, 0)", DMCurrency::doRound(-2.5, 0), -3.0},
        {"doRound(2.5, 0)", DMCurrency::doRound(2.5, 0), 3.0},
        {"doRound(1234.5678, -2)", DMCurrency::doRound(1234.5678, -2), 1200.0},
        {"doRound(1e300, 100)", DMCurrency::doRound(1e300, 100), 1e300},
        {"doFloor(2.9999999999999996)", DMCurrency::doFloor(2.9999999999999996), 3.0},
        {"doFloor(-0.5)", DMCurrency::doFloor(-0.5), -1.0},
        {"doCeil(3.0000000000000004)", DMCurrency::doCeil(3.0000000000000004), 3.0},
        {"doTruncDecimal(0.29, 2)", DMCurrency::doTruncDecimal(0.29, 2), 0.29},
        {"doTruncDecimal(-1.239, 2)", DMCurrency::doTruncDecimal(-1.239, 2), -1.23},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, c.expected);
    }
    // Results that are zero never carry a minus sign into the texts.
    EXPECT_FALSE(std::signbit(DMCurrency::doCeil(-0.5)));
    EXPECT_FALSE(std::signbit(DMCurrency::doRound(-0.001, 2)));
}

TEST_F(DMCurrencyTest, RoundAndTruncChangeTheAmount) {
    // truncDecimal changes the amount and returns an object showing it: 2.675 cut at two places is
    // 2.67.
    DMCurrency amount(2.675);
    EXPECT_EQ(amount.truncDecimal(2).getValue(), 2.67);
    EXPECT_EQ(DMCurrency(-2.5).round(0).getValue(), -3.0);
}

// Plain text has two decimals, a point and the suffix "c". Formatted text groups thousands with
// dots, uses a decimal comma and is framed by spaces, with the sign placed by the symbol position.
// w1252 gives the expected text in the single-byte encoding that the short sign uses.
TEST_F(DMCurrencyTest, AsString) {
    struct Case {
        double amount;
        bool formatted;
        DMCurrency::curr_sym_pos position;
        bool shortSign;
        std::string expected;
    } cases[] = {
        {12.5, false, DMCurrency::SYM_AFTER, false, "12.50c"},
        {0.0, false, DMCurrency::SYM_AFTER, false, "0.00c"},
        {-0.0, false, DMCurrency::SYM_AFTER, false, "0.00c"},
        {1234.5, true, DMCurrency::SYM_AFTER, false, " 1.234,50 EUR"},
        {1234.5, true, DMCurrency::SYM_NONE, false, " 1.234,50 "},
        {1234.5, true, DMCurrency::SYM_BEFORE, false, "EUR 1.234,50 "},
        {1234.5, true, DMCurrency::SYM_BEFORE, true, w1252("€ 1.234,50 ")},
        {-1234567.891, true, DMCurrency::SYM_NONE, false, " -1.234.567,89 "},
        {-0.0, true, DMCurrency::SYM_NONE, false, " 0,00 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        DMCurrency::setCurrencySymPos(c.position);
        DMCurrency::sm_showShortCurrencySign = c.shortSign;
        EXPECT_EQ(DMCurrency(c.amount).asString(c.formatted, 2), c.expected);
    }
}

TEST_F(DMCurrencyTest, SetCurrencySymPosAnswersThePreviousPosition) {
    // Starting from the default SYM_AFTER, each call returns the position it replaces.
    EXPECT_EQ(DMCurrency::setCurrencySymPos(DMCurrency::SYM_NONE), DMCurrency::SYM_AFTER);
    EXPECT_EQ(DMCurrency::setCurrencySymPos(DMCurrency::SYM_BEFORE), DMCurrency::SYM_NONE);
}

TEST_F(DMCurrencyTest, CurrencySign) {
    EXPECT_EQ(DMCurrency::getCurrencySign(DMCurrency::EUR), "EUR");
    EXPECT_EQ(DMCurrency::getCurrencySign(DMCurrency::DEM), "DM");
    DMCurrency::sm_showShortCurrencySign = true;
    // The short euro sign is the single byte 0x80, the euro sign in Windows-1252.
    EXPECT_EQ(DMCurrency::getCurrencySign(DMCurrency::EUR), "\x80");
    // The mark has no sign byte: its abbreviation stays.
    EXPECT_EQ(DMCurrency::getCurrencySign(DMCurrency::DEM), "DM");
}

// %C prints the whole amount with ",-", %c prints two decimals, %S the long name and %s the short
// one. Kind 0 is the mark, into which euros are converted, and kind 1 is the euro. %w.pf keeps the
// grouping, an unknown letter prints itself, %% prints %, and a trailing % is dropped. A bad or
// unfinished directive such as %5.1d empties the whole result.
TEST_F(DMCurrencyTest, FormatLanguage) {
    struct Case {
        const char* format;
        int kind;
        double amount;
        std::string expected;
    } cases[] = {
        // 511.29 euros are 999.996 marks, printed without decimals.
        {"%C", 0, 511.29, "1.000,-"},
        {"%C", 1, 1234.0, "1.234,-"},
        {"%c", 1, 1234.5, "1.234,50"},
        {"%c", 1, -0.0, "0,00"},
        {"%S", 0, 1.0, "Deutsche Mark"},
        {"%s", 0, 1.0, "DM"},
        {"%5.1f", 1, 1234.56, "1.234,6"},
        {"%8.2f", 1, 12.5, "   12,50"},
        {"%06.1f", 1, 3.14, "0.003,1"},  // grouping reaches into the padding
        {"%.0f", 1, 2.4, "2"},
        {"Summe: %c %s", 1, 10.0, "Summe: 10,00 EUR"},
        {"%x", 1, 1.0, "x"},
        {"100%%", 1, 1.0, "100%"},
        {"abc%", 1, 1.0, "abc"},
        {"%5.1d", 1, 1.0, ""},
        {"%5.1", 1, 1.0, ""},
        // Unknown kinds are taken as the euro.
        {"%S %c", 7, 2.0, "Euro 2,00"},
        {"%S", -1, 2.0, "Euro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(DMCurrency(c.amount).asFormatString(c.format, static_cast<DMCurrency::curr_type>(c.kind)),
                  c.expected);
    }
}

TEST_F(DMCurrencyTest, FormatDirectivesFromScriptsAreBounded) {
    // Width and precision come from script text; they are capped instead of
    // being handed to printf as written.
    const std::string huge = DMCurrency(1.0).asFormatString("%999999999999.999999999f", DMCurrency::EUR);
    // The capped directive still yields text, no longer than 100 characters.
    EXPECT_FALSE(huge.empty());
    EXPECT_LE(huge.size(), 100u);
    // More than one point is no conversion.
    EXPECT_EQ(DMCurrency(1.0).asFormatString("<%5.1.2f>", DMCurrency::EUR), "<>");
}

}  // namespace
