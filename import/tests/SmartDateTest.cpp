// Dates of bank files: the order of day and month learned from the first
// date that shows it, two-digit years, the QIF apostrophe.

#include "import/SmartDate.h"

#include "services/DMDate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Step {
    const char* text;
    DMDate expected;  // the empty date for an invalid text
};

DMDate day(unsigned d, unsigned m, unsigned y) { return DMDate(d, m, y); }
const DMDate kInvalid(0u, 0u, 0u);

class SmartDateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SmartDate::resetOrder();
        SmartDate::setCenturyWindowStart(30);
    }
    void TearDown() override { SmartDate::setQIFSyntax(false); }

    // Each sequence starts with an unknown order.
    static void expectSequence(const std::vector<Step>& steps) {
        SmartDate::resetOrder();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.text);
            SmartDate date;
            EXPECT_EQ(date.parse(step.text), !step.expected.isEmpty());
            EXPECT_EQ(date.getDate().Hash(), step.expected.Hash());
        }
    }
};

TEST_F(SmartDateTest, TheFirstDateThatShowsTheOrderSetsItForTheWholeImport) {
    expectSequence({{"15.01.2004", day(15, 1, 2004)}, {"01/15/2004", kInvalid}});
    expectSequence({{"01/15/04", day(15, 1, 2004)}, {"03.04.2004", day(4, 3, 2004)}});
    // Before the order is known, the day comes first.
    expectSequence({{"03.04.2004", day(3, 4, 2004)}, {"2004-01-15", kInvalid}, {"03.04.2004", day(3, 4, 2004)}});
    EXPECT_EQ(SmartDate::getOrder(), 1) << "an ISO date reads as day 2004";
}

TEST_F(SmartDateTest, TwoDigitYearsFollowTheCenturyWindowAndShortFormsAreRefused) {
    expectSequence({{"1.1.30", day(1, 1, 2030)},
                    {"1.1.31", day(1, 1, 1931)},
                    {"1.1.00", day(1, 1, 2000)},
                    {"1.2.", day(1, 2, 2000)},
                    {"1.2", kInvalid},
                    {"15. Jan. 04", kInvalid},
                    {"31.02.2004", kInvalid},
                    {"", kInvalid},
                    {"99999999999999999999.1.2004", kInvalid}});
}

TEST_F(SmartDateTest, AnApostropheBeforeTheYearMeansTheTwoThousandsInQifFiles) {
    SmartDate::setCenturyWindowStart(0);
    SmartDate plain;  // switches the QIF syntax off
    ASSERT_TRUE(plain.parse("1/15'04"));
    EXPECT_EQ(plain.getDate().Year(), 1904u);

    SmartDate::resetOrder();
    SmartDate::setQIFSyntax(true);
    SmartDate qif;
    SmartDate::setQIFSyntax(true);
    ASSERT_TRUE(qif.parse("1/15'04"));
    EXPECT_EQ(qif.getDate().Hash(), day(15, 1, 2004).Hash());
    EXPECT_EQ(qif.asString(), "01.15.2004") << "numbers as read";
}

}  // namespace
