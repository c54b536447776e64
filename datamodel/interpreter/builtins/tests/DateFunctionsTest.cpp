// Date, time and calendar built-ins evaluated through the interpreter.

#include "FunctionTestFixture.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "datamodel/interpreter/expression/DMInterpreter.h"
#include "datamodel/values/DMException.h"
#include "services/DMDate.h"
#include "services/DMTime.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// Builds a DATE from day, month and year in that order, so day(28, 2, 2021) is 28 February 2021.
// Expected values are compared with it by the language's equality.
DataType day(unsigned d, unsigned m, unsigned y) { return DataType(DMDate(d, m, y)); }
// The date with every part zero. The date functions give it when a shift or a construction leaves
// the calendar. It is not DataType(), the INVALID value of a call that has no result.
DataType emptyDate() { return DataType(DMDate(0u, 0u, 0u)); }

using Case = interptest::FunctionCase;

using DateFunctions = interptest::FunctionTest;

// DatePlusMon keeps the day when the target month has it and otherwise moves to that month's last
// day. So 31.1.2021 plus 1 gives 28.2, but in 2024 it gives 29.2. Going 15 months back from
// 30.5.2021 lands in February 2020, which ends on the 29th. A text date or a non-integer count
// gives INVALID. addMonthToDate instead gives the empty date for a bad date and the unchanged date
// for a bad count. MonDiffU counts the months touched, in either order: 15.1 to 1.3 touches
// January, February and March, which is 3.
TEST_F(DateFunctions, MonthAndYearShifts) {
    expectAll({
        {"DatePlusMon(31.1.2021d, 1)", day(28, 2, 2021)},
        {"DatePlusMon(31.1.2024d, 1)", day(29, 2, 2024)},
        {"DatePlusMon(31.3.2021d, 1)", day(30, 4, 2021)},
        {"DatePlusMon(15.1.2021d, -1)", day(15, 12, 2020)},
        {"DatePlusMon(30.5.2021d, -15)", day(29, 2, 2020)},
        {"DatePlusMon(15.11.2021d, 14)", day(15, 1, 2023)},
        {"DatePlusMon(15.1.2021d, 0)", day(15, 1, 2021)},
        {"DatePlusMon(0d, 3)", emptyDate()},
        {"DatePlusMon(\"x\", 1)", DataType()},
        {"DatePlusMon(15.1.2021d, 1.5)", DataType()},
        // shifts that leave the calendar give the empty date, never a wrapped year
        {"DatePlusMon(15.1.2021d, -2147483647)", emptyDate()},
        {"addMonthToDate(31.1.2021d, 1)", day(28, 2, 2021)},
        {"addMonthToDate(\"x\", 1)", emptyDate()},
        {"addMonthToDate(31.1.2021d, \"x\")", day(31, 1, 2021)},
        {"addYearToDate(29.2.2020d, 1)", day(28, 2, 2021)},
        {"addYearToDate(29.2.2020d, 4)", day(29, 2, 2024)},
        {"addYearToDate(29.2.2000d, 100)", day(28, 2, 2100)},
        {"addYearToDate(15.6.2021d, -1)", day(15, 6, 2020)},
        {"addYearToDate(\"x\", 1)", emptyDate()},
        {"addYearToDate(15.6.2021d, 2147483647)", emptyDate()},
        {"addYearToDate(15.6.2021d, -2147483647)", emptyDate()},
        {"MonDiffU(15.1.2021d, 1.3.2021d)", DataType(3)},
        {"MonDiffU(1.3.2021d, 15.1.2021d)", DataType(3)},
        {"MonDiffU(1.3.2021d, 31.3.2021d)", DataType(1)},
        {"MonDiffU(15.12.2020d, 1.1.2021d)", DataType(2)},
        {"MonDiffU(0d, 1.3.2021d)", DataType(1)},
        {"MonDiffU(1.3.2021d, 3)", DataType()},
    });
}

// dayw counts Monday as 1, so Friday 1.1.2021 is 5 and Sunday 3.1.2021 is 7. dayy adds the month
// lengths: 1.3.2024 is 31 + 29 + 1 = 61. In these cases weeky matches ISO weeks: 1.1.2021 falls in
// week 53 of 2020, and Tuesday 31.12.2024 falls in week 1. dayName and monthName take either a
// number or a date, and reject numbers out of range, text and the empty date. easter needs an INT
// year from 1583 on.
TEST_F(DateFunctions, PartsNamesAndWeeks) {
    expectAll({
        {"daym(15.3.2021d)", DataType(15)},
        {"month(15.3.2021d)", DataType(3)},
        {"dayy(1.3.2024d)", DataType(61)},
        {"dayy(31.12.2021d)", DataType(365)},
        {"dayw(1.1.2021d)", DataType(5)},
        {"dayw(3.1.2021d)", DataType(7)},
        {"year(15.3.2021d)", DataType(2021)},
        {"daym(0d)", DataType()},
        {"month(5)", DataType()},
        {"dayw(\"1.1.2021\")", DataType()},
        {"year(0d)", DataType()},
        {"year(\"x\")", DataType()},
        {"weeky(1.1.2021d)", DataType(53)},
        {"weeky(4.1.2021d)", DataType(1)},
        {"weeky(31.12.2024d)", DataType(1)},
        {"weeky(29.12.2014d)", DataType(1)},
        {"weeky(28.12.2020d)", DataType(53)},
        {"weeky(0d)", DataType()},
        {"dayName(5)", DataType("Freitag")},
        {"dayName(1.1.2021d)", DataType("Freitag")},
        {"dayName(7)", DataType("Sonntag")},
        {"dayName(8)", DataType()},
        {"dayName(0d)", DataType()},
        {"monthName(3)", DataType(w1252("März"))},
        {"monthName(15.12.2021d)", DataType("Dezember")},
        {"monthName(13)", DataType()},
        {"monthName(0)", DataType()},
        {"monthName(0d)", DataType()},
        {"monthName(\"3\")", DataType()},
        {"toFirstOfMonth(15.2.2024d)", day(1, 2, 2024)},
        {"toLastOfMonth(15.2.2024d)", day(29, 2, 2024)},
        {"toLastOfMonth(15.2.2023d)", day(28, 2, 2023)},
        {"toLastOfMonth(15.12.2021d)", day(31, 12, 2021)},
        {"toLastOfMonth(0d)", DataType()},
        {"toFirstOfMonth(1)", DataType()},
        {"easter(2024)", day(31, 3, 2024)},
        {"easter(2021)", day(4, 4, 2021)},
        {"easter(1582)", DataType()},
        {"easter(2024.0)", DataType()},
    });
}

// Two-digit years are placed by the window start set here: 21 gives 2021 and 45 gives 1945. A
// missing year takes the default year 2019. An impossible day such as 31.2 gives the empty date,
// while an argument of the wrong kind gives INVALID.
TEST_F(DateFunctions, DateConstruction) {
    tree.context.m_defaultYear = 2019;
    tree.context.m_centuryWindowStart = 30;
    expectAll({
        {"date(1, 2, 2021)", day(1, 2, 2021)},
        {"date(31, 2, 2021)", emptyDate()},
        {"date(1, 2, 21)", day(1, 2, 2021)},
        {"date(1, 2, 45)", day(1, 2, 1945)},
        {"date(1, 2)", day(1, 2, 2019)},
        {"date(\"1.2.2021\")", day(1, 2, 2021)},
        {"date(\"1..2.2021\")", day(1, 2, 2021)},  // empty fields are skipped
        {"date(\"1.2.\")", day(1, 2, 2019)},
        {"date(\"x\")", emptyDate()},
        {"date(1, \"2\")", DataType()},
        {"date(1, 2, 2021.0)", DataType()},
        // years that a date setting cannot hold name no date
        {"date(1, 2, -5)", emptyDate()},
        {"date(1, 2, 70000)", emptyDate()},
    });
    // The clock is read on both sides of date(), so a change of day between the reads cannot fail
    // the check. Each default DMDate is taken as today's date here.
    const DMDate before;
    const DataType today = eval("date()");
    const DMDate after;
    EXPECT_TRUE(today == DataType(before) || today == DataType(after)) << today.asString();
}

TEST_F(DateFunctions, YearWithoutSchemaContextStaysAsWritten) {
    // Without a context neither the fixture's window nor its default year applies, so the
    // two-digit year 21 yields 1921.
    const DataType value = DMInterpreter(nullptr).interpret("date(1, 2, 21)", tree.root.get());
    EXPECT_TRUE(value == day(1, 2, 1921)) << value.asString();
}

// With no state argument, 1.11.2021 is not a holiday but 25.12.2021 is. With 2 or -1 it is, and
// with 3 it is not. getPublicHolidayName joins the holidays of a day with the separator, " / " by
// default. A third argument of 2 appends state codes and 1 appends full state names. A fourth
// argument sets the separator inside that list, ", " by default. A non-text separator gives
// INVALID.
TEST_F(DateFunctions, PublicHolidays) {
    expectAll({
        {"isPublicHoliday(1.11.2021d)", DataType(false)},
        {"isPublicHoliday(1.11.2021d, 2)", DataType(true)},
        {"isPublicHoliday(1.11.2021d, -1)", DataType(true)},
        {"isPublicHoliday(1.11.2021d, 3)", DataType(false)},
        {"isPublicHoliday(25.12.2021d)", DataType(true)},
        {"isPublicHoliday(2.11.2021d, -1)", DataType(false)},
        {"isPublicHoliday(0d, 2)", DataType()},
        {"isPublicHoliday(1.11.2021d, \"2\")", DataType()},
        {"isPublicHoliday(\"1.11.2021\")", DataType()},
        {"getPublicHolidayName(1.5.2008d)", DataType("Tag der Arbeit / Christi Himmelfahrt")},
        {"getPublicHolidayName(1.5.2008d, \"+\")", DataType("Tag der Arbeit+Christi Himmelfahrt")},
        {"getPublicHolidayName(6.1.2021d, \" / \", 2)", DataType(w1252("Heilige Drei Könige(BW, BY, ST)"))},
        {"getPublicHolidayName(6.1.2021d, \" / \", 2, \"-\")", DataType(w1252("Heilige Drei Könige(BW-BY-ST)"))},
        {"getPublicHolidayName(6.1.2021d, \" / \", 1)",
         DataType(w1252("Heilige Drei Könige(Baden-Württemberg, Bayern, Sachsen-Anhalt)"))},
        // a holiday of all states carries no list of states
        {"getPublicHolidayName(25.12.2021d, \" / \", 2)", DataType("1. Weihnachtstag")},
        {"getPublicHolidayName(6.1.2021d)", DataType(w1252("Heilige Drei Könige"))},
        {"getPublicHolidayName(2.1.2021d)", DataType()},
        {"getPublicHolidayName(0d)", DataType()},
        {"getPublicHolidayName(6.1.2021d, 5)", DataType()},
        // Brandenburg's Easter Sunday, Berlin's 8 May of 2025
        {"getPublicHolidayName(20.4.2025d, \" / \", 2)", DataType("Ostersonntag(BB)")},
        {"isPublicHoliday(20.4.2025d, 4)", DataType(true)},
        {"isPublicHoliday(20.4.2025d, 3)", DataType(false)},
        {"getPublicHolidayName(8.5.2025d, \" / \", 1)", DataType("Tag der Befreiung(Berlin)")},
        {"getPublicHolidayName(8.5.2026d)", DataType()},
    });
}

TEST_F(DateFunctions, PublicHolidaysInPeriod) {
    // The holidays come back as an ARRAY in date order.
    const DataType holidays = eval("getPublicHolidaysInPeriod(1.12.2020d, 31.1.2021d)");
    ASSERT_EQ(holidays.getType(), DataType::CONTAINER);
    const DMContainerType list = holidays.getContainer();
    EXPECT_EQ(list.type(), DMContainerType::ARRAY);
    ASSERT_EQ(list.size(), 3);
    // Container positions start at 1, so the three holidays sit at positions 1 to 3.
    EXPECT_TRUE(list.getConstRef(1) == day(25, 12, 2020));
    EXPECT_TRUE(list.getConstRef(2) == day(26, 12, 2020));
    EXPECT_TRUE(list.getConstRef(3) == day(1, 1, 2021));

    const DataType withState = eval("getPublicHolidaysInPeriod(1.12.2020d, 31.1.2021d, 2)");
    ASSERT_EQ(withState.getType(), DataType::CONTAINER);
    EXPECT_EQ(withState.size(), 4);  // Bavaria adds 6 January

    // A start after the end gives an empty container, not INVALID.
    const DataType reversed = eval("getPublicHolidaysInPeriod(31.1.2021d, 1.12.2020d)");
    ASSERT_EQ(reversed.getType(), DataType::CONTAINER);
    EXPECT_EQ(reversed.size(), 0);

    expectAll({
        {"getPublicHolidaysInPeriod(1.12.2020d)", DataType()},
        {"getPublicHolidaysInPeriod(0d, 31.1.2021d)", DataType()},
        {"getPublicHolidaysInPeriod(1.12.2020d, 31.1.2021d, 1.5)", DataType()},
        // more holidays than an array can count give no value instead of a cut list
        {"getPublicHolidaysInPeriod(1.1.2000d, 31.12.9000d, -1)", DataType()},
    });
}

// With no format, or with an empty one, time() gives eight characters: two digits, a colon, two
// digits, a colon and two digits.
TEST_F(DateFunctions, CurrentTime) {
    const DataType now = eval("time()");
    ASSERT_EQ(now.getType(), DataType::STRING);
    const std::string text = now.getString();
    ASSERT_EQ(text.size(), 8u) << text;
    // The char is cast to unsigned char because std::isdigit is undefined for negative values
    // other than EOF.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[i]))) << text;
    EXPECT_EQ(text[2], ':');
    EXPECT_EQ(text[5], ':');

    // The year is read before and after the call, so a change of year in between still matches.
    const unsigned yearBefore = DMDate().Year();
    const DataType year = eval("time(\"%Y\")");
    const unsigned yearAfter = DMDate().Year();
    ASSERT_EQ(year.getType(), DataType::STRING);
    EXPECT_TRUE(year.getString() == std::to_string(yearBefore) || year.getString() == std::to_string(yearAfter))
        << year.getString();
    EXPECT_EQ(eval("time(\"\")").getString().size(), 8u);

    // A text that does not fit the formatter's buffer gives no value.
    EXPECT_EQ(eval("time(\"%c %c %c %c\")").getType(), DataType::INVALID);
    EXPECT_EQ(eval("timeInMilliseconds()").getType(), DataType::INT);
}

// The date text of "string": the value already read, the format behind it.
class DateText : public DateFunctions {
protected:
    // Calls the date-to-text handler directly. The interpreter is set to the rest of the call text
    // after the date, which is ")" or ", format)". The handler rewrites value in place.
    DataType convert(const DataType& date, const char* rest) {
        DMInterpreter interpreter(&tree.context, &vars);
        interpreter.setExpression(rest, tree.root.get());
        DataType value = date;
        DMBuiltinArgs args(interpreter, DMBuiltinArgs::SUM, 2);
        try {
            // CallWithoutValue is the only exception caught, so any other exception leaves
            // convert.
            interpreter.h_convertToStringFromDate(value, args);
        } catch (const DMInterpreter::CallWithoutValue&) {
            value.del_ptr();  // as the call dispatch does
        }
        return value;
    }
};

TEST_F(DateText, FormatsTheDate) {
    struct TextCase {
        DataType date;
        const char* rest;
        const char* expected;  // null: no value
    };
    const TextCase cases[] = {
        {day(5, 3, 2021), ")", "05.03.2021"},
        {day(1, 1, 2021), ", \"%A\")", "Friday"},
        {day(31, 12, 2024), ", \"%j %m/%d/%Y\")", "366 12/31/2024"},
        {day(1, 1, 8100), ")", "??"},
        {emptyDate(), ")", nullptr},
        {emptyDate(), ", \"%Y\")", nullptr},
        // more than the buffer holds: no value rather than undefined bytes
        {day(1, 1, 2021), ", \"%A %A %A %A %A %A %A %A %A %A %A\")", nullptr},
    };
    for (const TextCase& c : cases) {
        // Each failure is labelled with the argument text of its case.
        SCOPED_TRACE(c.rest);
        const DataType value = convert(c.date, c.rest);
        if (!c.expected) {
            EXPECT_EQ(value.getType(), DataType::INVALID) << value.asString();
            continue;
        }
        ASSERT_EQ(value.getType(), DataType::STRING);
        EXPECT_EQ(value.getString(), c.expected);
    }
}

// A date carries no hour, so %H is filled from the clock. It is checked against the hour before
// and after the call in case the hour turns.
TEST_F(DateText, HourComesFromTheCurrentTime) {
    const std::string before = DMTime().asFormatString("%H");
    const DataType value = convert(day(1, 1, 2021), ", \"%H\")");
    const std::string after = DMTime().asFormatString("%H");
    ASSERT_EQ(value.getType(), DataType::STRING);
    EXPECT_TRUE(value.getString() == before || value.getString() == after) << value.getString();
}

TEST_F(DateText, FormatOfAnotherKindIsAnError) {
    // An INT format is not ignored: the DMException passes through convert, because only
    // CallWithoutValue is caught there.
    EXPECT_THROW(convert(day(1, 1, 2021), ", 5)"), DMException);
}

}  // namespace
