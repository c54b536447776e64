/*
 * Tests DMDate, a date held as a day number that Hash returns, with 0 for no date. Dates are built
 * from day, month and year, from a day count in a year, or from a month name; the tests cover
 * validity, calendar queries, arithmetic, lookups by month and weekday name, parsing from text and
 * from streams, and output layouts. Day numbers are checked against Qt's Julian days over every
 * day of a long range. The output layout (the static PrintOption) and the replaceable month-name
 * tables are process-wide, so tests that change them use the DMDateGlobals fixture, which resets
 * them.
 */
#include "services/DMDate.h"
#include "services/Encoding.h"

#include <QDate>
#include <gtest/gtest.h>

#include <iomanip>
#include <sstream>

namespace {

struct Ymd {
    // Day first, unlike Mdy, which gives month, day, year.
    unsigned day, month, year;
};

void expectDate(const DMDate& date, Ymd expected) {
    // An ASSERT here ends only this helper; the calling test goes on.
    ASSERT_NE(date.Hash(), 0u);
    unsigned m, d, y;
    date.Mdy(m, d, y);
    EXPECT_EQ(d, expected.day);
    EXPECT_EQ(m, expected.month);
    EXPECT_EQ(y, expected.year);
}

// Restores the process-wide output layout and name tables after a test.
class DMDateGlobals : public ::testing::Test {
protected:
    void TearDown() override {
        DMDate::PrintOption = 0;
        // nullptr puts back the built-in name tables.
        DMDate::SetIntlNames(DMDate::MONTHNAMES, nullptr);
        DMDate::SetIntlNames(DMDate::UCMONTHNAMES, nullptr);
    }
};

}  // namespace

TEST(DMDate, ConstructsFromDayMonthYear) {
    struct Case {
        unsigned day, month, year;
        bool valid;
        unsigned expectedYear;
    } cases[] = {
        {29, 2, 1900, false, 0}, {29, 2, 2000, true, 2000}, {28, 2, 1900, true, 1900},
        {31, 12, 37, true, 1937}, {1, 1, 10, true, 1910},   {1, 1, 2010, true, 2010},
        {1, 1, 138, true, 138},   {31, 2, 2010, false, 0},  {0, 1, 2010, false, 0},
        {1, 0, 2010, false, 0},   {1, 13, 2010, false, 0},  {31, 4, 2010, false, 0},
        // Too far out for a day number that reads back.
        {1, 1, 4000000000u, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << "." << c.month << "." << c.year);
        const DMDate date(c.day, c.month, c.year);
        if (!c.valid) {
            EXPECT_EQ(date.Hash(), 0u);
            continue;
        }
        expectDate(date, {c.day, c.month, c.expectedYear});
    }
}

TEST(DMDate, DayNumbersAndWeekdaysAgreeWithQtAcrossCenturies) {
    QDate q(1583, 1, 1);
    const QDate last(2500, 12, 31);
    for (; q <= last; q = q.addDays(1)) {
        // Every day from 1583 to 2500 must match Qt on day number, round trip, weekday (Monday 1
        // to Sunday 7) and day of year.
        const DMDate date(q.day(), q.month(), q.year());
        ASSERT_EQ(date.Hash(), uint32_t(q.toJulianDay())) << q.toString(Qt::ISODate).toStdString();
        unsigned m, d, y;
        date.Mdy(m, d, y);
        ASSERT_EQ(QDate(int(y), int(m), int(d)), q);
        ASSERT_EQ(date.WeekDay(0), unsigned(q.dayOfWeek()));
        ASSERT_EQ(date.Day(), unsigned(q.dayOfYear()));
    }
    // Jday takes month, day, year, and returns 0 for an invalid date.
    EXPECT_EQ(DMDate::Jday(1, 1, 2000), 2451545u);
    EXPECT_EQ(DMDate::Jday(2, 29, 1900), 0u);
}

TEST(DMDate, ConstructsFromDayCount) {
    EXPECT_EQ(DMDate(0u, 0u).Hash(), 2415386u);
    // Year 0 with count 0 is 1 January 1901 and count 1 the day after; otherwise count 1 is 1
    // January, so 60 in 2000 is 29 February, and year 10 means 1910, where count 32 is 1 February.
    expectDate(DMDate(0u, 0u), {1, 1, 1901});
    expectDate(DMDate(1u, 0u), {2, 1, 1901});
    expectDate(DMDate(1u, 2010u), {1, 1, 2010});
    expectDate(DMDate(60u, 2000u), {29, 2, 2000});
    expectDate(DMDate(366u, 2010u), {1, 1, 2011});  // runs on into the next year
    expectDate(DMDate(32u, 10u), {1, 2, 1910});
}

TEST(DMDate, ConstructsFromMonthName) {
    expectDate(DMDate(5, "Jan", 2010), {5, 1, 2010});
    // Case is folded for the match, and the w1252 upper-case umlaut matches the table's name.
    expectDate(DMDate(5, w1252("MÄRZ").c_str(), 2010), {5, 3, 2010});
    // An unknown or null month name gives no date.
    EXPECT_EQ(DMDate(5, "xyz", 2010).Hash(), 0u);
    EXPECT_EQ(DMDate(5, static_cast<const char*>(nullptr), 2010).Hash(), 0u);
}

TEST(DMDate, CalendarQueries) {
    EXPECT_EQ(DMDate(1, 1, 2000).WeekDay(0), 6u);
    EXPECT_EQ(DMDate(15, 3, 2010).WeekDay(1), 1u);  // 1 March 2010 was a Monday
    EXPECT_EQ(DMDate(31, 12, 2000).Day(), 366u);
    EXPECT_EQ(DMDate(31, 12, 2001).Day(), 365u);
    // Day of the year on which the month starts: for March, 31 + 29 + 1 = 61 in 2000 and 60 in
    // 2001; month 0 gives 0.
    EXPECT_EQ(DMDate(5, 5, 2000).FirstDayOfMonth(3), 61u);
    EXPECT_EQ(DMDate(5, 5, 2001).FirstDayOfMonth(3), 60u);
    EXPECT_EQ(DMDate(5, 5, 2000).FirstDayOfMonth(2), 32u);
    EXPECT_EQ(DMDate(5, 5, 2001).FirstDayOfMonth(0), 0u);
    EXPECT_EQ(DMDate(5, 5, 2000).DaysInMonth(2), 29u);
    EXPECT_EQ(DMDate(5, 5, 1900).DaysInMonth(2), 28u);
    // Month 0 means the date's own month, April here with 30 days; 13 gives 0.
    EXPECT_EQ(DMDate(5, 4, 2001).DaysInMonth(0), 30u);
    EXPECT_EQ(DMDate(5, 4, 2001).DaysInMonth(13), 0u);
    EXPECT_TRUE(DMDate::LeapYear(2000));
    EXPECT_FALSE(DMDate::LeapYear(1900));
    EXPECT_EQ(DMDate::DaysInYear(2004), 366u);
    EXPECT_FALSE(DMDate::DayWithinMonth(2, 29, 10));  // the year as it stands
}

TEST(DMDate, PreviousWeekday) {
    const DMDate sunday(7, 3, 2010), monday(8, 3, 2010);
    // Previous returns the latest date on or before this one with that weekday, 1 Monday to 7
    // Sunday, so a Sunday is its own previous Sunday.
    EXPECT_EQ(sunday.Previous(7), sunday);
    EXPECT_EQ(monday.Previous(7), sunday);
    EXPECT_EQ(monday.Previous(1), monday);
    EXPECT_EQ(sunday.Previous(1), DMDate(1, 3, 2010));
    EXPECT_EQ(monday.Previous("so"), sunday);
    // No such weekday: no date rather than some arbitrary day.
    EXPECT_EQ(monday.Previous(0u).Hash(), 0u);
    EXPECT_EQ(monday.Previous(8u).Hash(), 0u);
    EXPECT_EQ(monday.Previous("xyz").Hash(), 0u);
}

TEST(DMDate, ArithmeticAndComparison) {
    const DMDate d(31, 12, 2009);
    // Adding one day crosses the year end.
    EXPECT_EQ(d + 1, DMDate(1, 1, 2010));
    EXPECT_EQ(1 + d, DMDate(1, 1, 2010));
    // 2009 has 365 days, so this lands on the same calendar day a year earlier.
    EXPECT_EQ(d - 365, DMDate(31, 12, 2008));
    EXPECT_NE((DMDate(0u, 0u, 0u) + 1).Hash(), 0u);  // nothing is checked
    EXPECT_EQ(d.CompareTo(d + 1), -1);
    EXPECT_EQ(d.CompareTo(d), 0);
    EXPECT_EQ((d + 1).CompareTo(d), 1);
    // Max and Min return the later and the earlier date.
    EXPECT_EQ(d.Max(d + 3), d + 3);
    EXPECT_EQ(d.Min(d + 3), d);
}

TEST(DMDate, NameLookupsMatchPrefixesAndPreferTheLaterEntry) {
    const struct {
        const char* word;
        unsigned month;
    } months[] = {{"jul", 7}, {"J", 7}, {"Ju", 7}, {"Jun", 6}, {"M", 5}, {"Ma", 5}, {"Mae", 0},
                  {"JANUAR", 1}, {"januarx", 0}, {"", 12}, {"xyz", 0}, {nullptr, 0}};
    for (const auto& c : months) {
        SCOPED_TRACE(c.word ? c.word : "(null)");
        EXPECT_EQ(DMDate::IndexOfMonth(c.word), c.month);
    }
    // Only ASCII letters are folded.
    EXPECT_EQ(DMDate::IndexOfMonth(w1252("MÄR").c_str()), 3u);
    // The lower-case umlaut is not folded to the table's upper-case one, so nothing matches.
    EXPECT_EQ(DMDate::IndexOfMonth(w1252("mär").c_str()), 0u);
    // Weekday names match the same way, numbered 1 for Monday to 7 for Sunday.
    EXPECT_EQ(DMDate::DayOfWeek("so"), 7u);
    EXPECT_EQ(DMDate::DayOfWeek("MO"), 1u);
    EXPECT_EQ(DMDate::DayOfWeek("x"), 0u);
}

TEST_F(DMDateGlobals, NameTablesCanBeReplacedAndRestored) {
    EXPECT_EQ(std::string(DMDate::MonthName(3)), w1252("März"));
    // Built-in tables are German; MonthName and DayName count from 1.
    EXPECT_STREQ(DMDate::DayName(7), "Sonntag");
    EXPECT_EQ(DMDate::MonthName(0), nullptr);
    EXPECT_EQ(DMDate::MonthName(13), nullptr);
    EXPECT_EQ(DMDate::DayName(8), nullptr);
    // GetIntlName counts from 0, so 6 is the seventh name, and 7 or 12 are past the end.
    EXPECT_EQ(DMDate::GetIntlName(DMDate::UCWEEKDAYNAMES, 6), std::string("SONNTAG"));
    EXPECT_EQ(DMDate::GetIntlName(DMDate::WEEKDAYNAMES, 7), nullptr);
    EXPECT_EQ(DMDate::GetIntlName(DMDate::MONTHNAMES, 12), nullptr);

    // The table is kept by pointer, so it must outlive its use; hence static.
    static const char* const english[12] = {"January", "February", "March", "April", "May", "June",
                                            "July", "August", "September", "October", "November", "December"};
    DMDate::SetIntlNames(DMDate::MONTHNAMES, english);
    EXPECT_STREQ(DMDate::MonthName(1), "January");
    // AsString takes its month names from the replaced table.
    EXPECT_EQ(DMDate(5, 3, 2010).AsString(), "March 5, 2010");
    DMDate::SetIntlNames(DMDate::MONTHNAMES, nullptr);
    EXPECT_STREQ(DMDate::MonthName(1), "Januar");
}

TEST(DMDate, TextParserFollowsThePattern) {
    const struct {
        const char* text;
        const char* pattern;
        Ymd expected;  // year 0: empty date
    } cases[] = {
        {"5.3.2010", nullptr, {5, 3, 2010}},
        {"05.03.2010", nullptr, {5, 3, 2010}},
        {"05.03.10", nullptr, {5, 3, 1910}},
        {"05.03", nullptr, {5, 3, 1900}},
        {"05/03/2010", nullptr, {5, 3, 2010}},
        {"2010-03-05", "yyyy-MM-dd", {5, 3, 2010}},
        {"03/05/2010", "MM/DD/YYYY", {5, 3, 2010}},
        {"31.02.2010", nullptr, {0, 0, 0}},
        {"", nullptr, {0, 0, 0}},
        {nullptr, nullptr, {0, 0, 0}},
        {"05.03.-5", nullptr, {0, 0, 0}},
        {"ab.cd.efgh", nullptr, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text ? c.text : "(null)");
        DMDate date(1, 1, 2000);
        // ParseFrom stores the result and returns it; a failed parse empties the date, even though
        // it started as 1 January 2000.
        const uint32_t number = date.ParseFrom(c.text, c.pattern);
        // Without a pattern: day, month, then year, separated by dots or slashes; a two-digit year
        // 10 becomes 1910, and a missing year gives 1900.
        EXPECT_EQ(number, date.Hash());
        if (c.expected.year == 0) EXPECT_EQ(number, 0u);
        else expectDate(date, c.expected);
    }
}

TEST(DMDate, StreamParserAcceptsThreeShapes) {
    const struct {
        std::string text;
        Ymd expected;  // year 0: empty date
        bool bad;
    } cases[] = {
        {"3 5 2010", {5, 3, 2010}, false},
        {"5 Januar 2010", {5, 1, 2010}, false},
        {"Januar 5 2010", {5, 1, 2010}, false},
        {"5. Jan. 2010", {5, 1, 2010}, false},
        {"12/24/2009 rest", {24, 12, 2009}, false},
        {w1252("5 März 2010"), {0, 0, 0}, true},
        {"13 5 2010", {0, 0, 0}, true},
        {"5 Xyz 2010", {0, 0, 0}, true},
        {"3 5", {0, 0, 0}, false},
        {"2010", {0, 0, 0}, false},
        {"", {0, 0, 0}, false},
        {"99999999999 5 2010", {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        DMDate date(1, 1, 2000);
        date.ParseFrom(in);
        EXPECT_EQ(in.bad(), c.bad);
        if (c.expected.year == 0) EXPECT_EQ(date.Hash(), 0u);
        else expectDate(date, c.expected);
    }
}

TEST(DMDate, StreamParserOnAFailedStreamOnlyMarksItBad) {
    std::istringstream in("3 5 2010");
    in.setstate(std::ios::failbit);
    DMDate date(1, 1, 2000);
    date.ParseFrom(in);
    EXPECT_EQ(date.Hash(), 0u);
    // The stream ends in exactly badbit, with failbit gone, and nothing is read.
    EXPECT_EQ(in.rdstate(), std::ios::badbit);
}

TEST_F(DMDateGlobals, StreamOutputLayouts) {
    const DMDate date(5, 3, 2010);
    const struct {
        int option;
        std::string text;
    } cases[] = {
        {0, w1252("März 5, 2010")}, {1, w1252("05-Mär-2010")}, {2, "03/5/2010"},
        {3, "05/3/2010"},           {4, w1252("05 März 2010")}, {5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        DMDate::PrintOption = c.option;
        std::ostringstream out;
        out << date;
        EXPECT_EQ(out.str(), c.text);
        EXPECT_EQ(date.AsString(), c.text);
    }
    DMDate::PrintOption = 0;
    EXPECT_EQ(DMDate(1, 12, 2009).AsString(), "Dezember 1, 2009");
    // An empty date prints as an empty string.
    EXPECT_EQ(DMDate(0u, 0u, 0u).AsString(), "");
    // The target's width applies to the text as a whole.
    std::ostringstream padded;
    // "Mai 1, 2010" has 11 characters, so a width of 14 adds 3 leading spaces.
    padded << std::setw(14) << DMDate(1, 5, 2010);
    EXPECT_EQ(padded.str(), "   Mai 1, 2010");
}

TEST_F(DMDateGlobals, StreamOutputDropsTheRestAfterAMissingName) {
    static const char* const holey[12] = {"a", "b", nullptr, "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    DMDate::SetIntlNames(DMDate::MONTHNAMES, holey);
    const DMDate march(5, 3, 2010);
    // Output stops where the missing name would go: option 0 writes nothing, options 1 and 4 keep
    // only the day and its separator.
    DMDate::PrintOption = 0;
    EXPECT_EQ(march.AsString(), "");
    DMDate::PrintOption = 1;
    EXPECT_EQ(march.AsString(), "05-");
    DMDate::PrintOption = 4;
    EXPECT_EQ(march.AsString(), "05 ");
}
