/*
 * Tests cDate, which holds one calendar day as a time_t. It covers reading "day.month.year" texts,
 * rolling over out-of-range days and months, whole-day arithmetic, comparisons and strftime
 * formatting. cClock::Fixed pins the clock for its scope. The clock matters beyond today(): a date
 * read from text is stored at noon using the offset of the current season. That is why each test
 * first fixes "now" to a winter or summer moment.
 */
#include "base/Date.h"

#include "services/Clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// The moment of that UTC time; the tests run with TZ=Europe/Berlin.
std::time_t utc(int year, int month, int day, int hour) {
    // timegm reads the fields as UTC, unlike mktime, so the result does not depend on TZ.
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    return ::timegm(&parts);
}

// In Berlin, January is winter time and July is summer time, so these two pick the season used by
// the tests.
const std::time_t kJanuary = utc(2013, 1, 15, 10);
const std::time_t kJuly = utc(2013, 7, 15, 10);

std::string hourOf(const cDate& date) {
    return date.format("%H:%M");
}

TEST(Date, ReadsDayMonthYearTexts) {
    const cClock::Fixed now(kJanuary);
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1.2.2013", "01.02.2013"}, {"01.02.2013", "01.02.2013"}, {"1.2.13", "01.02.2013"},
        {"1.2.", "01.02.2000"},     {"30.2.2013", "02.03.2013"},  {"29.2.2012", "29.02.2012"},
        {"1.13.2013", "01.01.2014"}, {"01.01.2040", "01.01.2040"}, {"31.12.2099", "31.12.2099"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        cDate date;
        EXPECT_TRUE(date.fromString(c.text));
        EXPECT_EQ(c.expected, date.asString());
        EXPECT_EQ(c.expected, cDate(std::string(c.text)).asString());
    }
}

TEST(Date, AZeroMonthOrDayGivesTheInvalidDate) {
    // Unlike the texts below, these texts replace the old value with kInvalid instead of leaving
    // it unchanged.
    for (const char* text : {"1.0.2013", "0.1.2013", "x.y.z", ".."}) {
        SCOPED_TRACE(text);
        cDate date(2013u, 5u, 5u);
        EXPECT_FALSE(date.fromString(text));
        EXPECT_EQ(cDate::kInvalid, date.getTime_t());
        EXPECT_EQ("", date.format("%d.%m.%Y"));
        EXPECT_EQ("", date.asString());
    }
}

TEST(Date, TextsItCannotReadKeepTheValue) {
    const cDate before(2013u, 5u, 5u);
    // Years before 1900, five-digit years, two or four parts, signs and overlong days all fail,
    // and the date keeps its earlier value.
    for (const char* text : {"1.1.1900", "31.12.1899", "1.1.100", "01.01.20130", "1.2.3.4", "1.2", "12345", "",
                             "-1.-1.-1", "1.1.-2013", "99999999.1."}) {
        SCOPED_TRACE(text);
        cDate date = before;
        EXPECT_FALSE(date.fromString(text));
        EXPECT_EQ(before, date);
    }
    // A text that does not parse makes the constructed date invalid.
    EXPECT_EQ(cDate::kInvalid, cDate(std::string("31.12.1899")).getTime_t());
    EXPECT_EQ(cDate::kInvalid, cDate(1800u, 1u, 1u).getTime_t());
}

TEST(Date, HugeDayCountsRunOnWithoutFailing) {
    // Ten characters hold at most a seven-digit day with a month; the
    // result is a defined, far date.
    cDate date;
    // With no year given, 9999999 days past 1 January 2000 is about 27379 years, so the year comes
    // out near 29379.
    EXPECT_TRUE(date.fromString("9999999.1."));
    EXPECT_GT(date.getYear(), 29000);
    // A day of 2^31, one past the largest signed 32-bit value, is refused.
    EXPECT_FALSE(date.setDate(2013, 1, 0x80000000u));
}

TEST(Date, NoonOfTheDayHoldsTheSeasonOfToday) {
    {
        const cClock::Fixed now(kJanuary);
        const cDate march("30.03.2013");
        EXPECT_EQ("12:00", hourOf(march));
        // A day span moves the stored moment by 24 hours. Noon in winter time plus 24 hours lands
        // on 31 March 2013, after the switch to summer time, so it shows 13:00.
        const cDate next = march + cDateSpan(1);
        EXPECT_EQ("31.03.2013", next.asString());
        EXPECT_EQ("13:00", hourOf(next));
    }
    {
        const cClock::Fixed now(kJuly);
        const cDate march("30.03.2013");
        // With the clock in July, noon is taken at the summer offset, so a March (winter) day
        // shows 11:00.
        EXPECT_EQ("11:00", hourOf(march));
        EXPECT_EQ("31.03.2013", (march + cDateSpan(1)).asString());
        EXPECT_EQ("29.03.2013", (march - cDateSpan(1)).asString());
    }
}

TEST(Date, FromAMomentIsNoonOfItsDay) {
    const cClock::Fixed now(kJanuary);
    const cDate summer(utc(2013, 7, 15, 7));  // 09:00 in Berlin
    // The date is built from a moment, not from text. Although the clock is in January, it shows
    // 12:00 on its own day.
    EXPECT_EQ("15.07.2013 12:00", summer.format("%d.%m.%Y %H:%M"));
    EXPECT_EQ(15, summer.getDay());
    EXPECT_EQ(7, summer.getMonth());
    EXPECT_EQ(2013, summer.getYear());
    EXPECT_EQ(1, summer.getDayOfWeek());  // a Monday
    // A moment of 2^62 seconds cannot be corrected and gives kInvalid.
    EXPECT_EQ(cDate::kInvalid, cDate::correctTimeZone(static_cast<std::time_t>(1) << 62));
}

TEST(Date, DifferencesAreWholeDays) {
    const cClock::Fixed now(kJanuary);
    const cDate today = cDate::today();
    EXPECT_EQ("15.01.2013", today.asString());
    EXPECT_EQ(0, (today - today).getDays());
    EXPECT_EQ(-3, (cDate("1.2.2013") - cDate("4.2.2013")).getDays());
    // 2013 is not a leap year, so one year is 365 days.
    EXPECT_EQ(365, (cDate("1.2.2014") - cDate("1.2.2013")).getDays());
    // Same season, whatever the hour: as the plain division gives.
    EXPECT_EQ(1, (cDate("31.3.2013") - cDate("30.3.2013")).getDays());
    // A date of the other season is an hour off noon; the difference still
    // counts the calendar days.
    EXPECT_EQ(14, (cDate(utc(2013, 7, 15, 7)) - cDate("01.07.2013")).getDays());
    EXPECT_EQ(-14, (cDate("01.07.2013") - cDate(utc(2013, 7, 15, 7))).getDays());
    // July and August have 31 days each and September has 30, so the total is 92.
    EXPECT_EQ(92, (cDate("01.10.2013") - cDate("01.07.2013")).getDays());
}

TEST(Date, ComparesTheStoredValues) {
    const cClock::Fixed now(kJanuary);
    const cDate invalid("0.1.2013");
    const cDate early("2.1.1970");
    const cDate late("01.01.2040");
    // A default-constructed date holds time_t 0, not kInvalid.
    EXPECT_EQ(0, cDate().getTime_t());
    // kInvalid sorts below a real date, since the comparison uses the stored values.
    EXPECT_TRUE(invalid < early);
    // This compares dates on both sides of the 2038 limit of a 32-bit time_t.
    EXPECT_TRUE(late > cDate("31.12.2037"));
    EXPECT_EQ("01.01.2040", cDate(late.asString()).asString());
    EXPECT_TRUE(early <= early && early >= early);
    for (const cDate& a : {invalid, early, late})
        for (const cDate& b : {invalid, early, late}) EXPECT_NE(a == b, a != b);
    cDate moved = early;
    moved += cDateSpan(3);
    moved -= cDateSpan(1);
    // 2 January plus 3 days minus 1 day gives 4 January.
    EXPECT_EQ("04.01.1970", moved.asString());
}

TEST(Date, FormatsWithStrftime) {
    const cClock::Fixed now(kJanuary);
    const cDate date("05.03.2013");
    EXPECT_EQ("2013-03-05", date.format("%Y-%m-%d"));
    EXPECT_EQ("", date.format(""));
    // Longer than the pattern and 32 more bytes: does not fit.
    EXPECT_EQ("", date.format("%c%c%c"));
}

}  // namespace
