// Date, time and calendar built-ins. Dates are DATE values whose payload is
// a day number, 0 being the empty date; weekdays run from 1 (Monday) to 7
// (Sunday); scripts choose a federal state by 1 to 16, -1 for any state,
// anything else for all states.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "datamodel/values/DMContainerRep.h"
#include "services/Bundeslaender.h"
#include "services/CrossPlatformApi.h"
#include "services/DMCalendar.h"
#include "services/DMDate.h"
#include "services/DMTime.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>

namespace {

DMDate noDate() { return DMDate(0u, 0u, 0u); }

// The date of a DATE value; the empty date for every other kind.
DMDate dateOrEmpty(const DataType& value) { return isKind(value, DataType::DATE) ? value.getDate() : noDate(); }

// The next argument, which must be a DATE that is not empty.
DMDate nonEmptyDate(DMBuiltinArgs& args) {
    const DataType value = args.value();
    args.check(isKind(value, DataType::DATE) && value.valid());
    return value.getDate();
}

// The name of the next argument, an INT number from 1 to count or a
// non-empty date whose part gives the number.
template <class Part>
const char* nameOfNumberOrDate(DMBuiltinArgs& args, const char* const* names, long count, Part part) {
    const DataType value = args.value();
    long number = 0;
    if (isKind(value, DataType::INT))
        number = value.getInt();
    else if (isKind(value, DataType::DATE) && value.valid())
        number = static_cast<long>(part(value.getDate()));
    args.check(number >= 1 && number <= count);
    return names[number - 1];
}

// Whole months forward or back; a day that the target month lacks becomes
// its last day. The empty date and 0 months give the date unchanged.
DMDate shiftByMonths(const DMDate& date, int months) {
    if (date.isEmpty() || months == 0) return date;
    unsigned m0, d0, y0;
    date.Mdy(m0, d0, y0);
    long long day = d0;
    long long month = static_cast<long long>(m0) + months % 12;
    long long year = y0;
    if (month > 12) {
        month -= 12;
        ++year;
    } else if (month < 1) {
        month += 12;
        --year;
    }
    year += months / 12;
    if (year < 1) return noDate();
    const auto y = static_cast<unsigned>(year);
    if (month == 2 && day > 28)
        day = DMDate(29, 2, y).isEmpty() ? 28 : 29;
    else if (day == 31 && DMDate(31, static_cast<unsigned>(month), y).isEmpty())
        day = 30;
    return DMDate(static_cast<unsigned>(day), static_cast<unsigned>(month), y);
}

// Whole years; 29 February becomes the 28th in a year without it.
DMDate shiftByYears(const DMDate& date, int years) {
    if (date.isEmpty() || years == 0) return date;
    unsigned month, day, year;
    date.Mdy(month, day, year);
    const long long shifted = static_cast<long long>(year) + years;
    // No day number reaches that far; the sum must not wrap into a small
    // year either.
    if (shifted < 1 || shifted > 0xFFFFFF) return noDate();
    const auto y = static_cast<unsigned>(shifted);
    if (month == 2 && day == 29 && !DMDate::LeapYear(y)) day = 28;
    return DMDate(day, month, y);
}

// ISO 8601: the week of the Thursday of the date's week, counted from the
// week that holds 4 January. 0 when the date lies at the calendar's edge.
int isoWeek(const DMDate& date) {
    const DMDate thursday = date + (4 - static_cast<int>(date.WeekDay()));
    if (thursday.isEmpty()) return 0;
    const DMDate january4(4, 1, thursday.Year());
    if (january4.isEmpty()) return 0;
    const DMDate firstThursday = january4 + (4 - static_cast<int>(january4.WeekDay()));
    const long long days = static_cast<long long>(thursday.Hash()) - static_cast<long long>(firstThursday.Hash());
    return static_cast<int>(days / 7 + 1);
}

// The states of an optional state-id argument (all states without one), as
// the calendar reads them.
BaseServices::BundesLand stateMask(DMBuiltinArgs& args) {
    const std::optional<int> state = args.optInteger();
    return state ? Bundeslaender::mapBundesLandId2BundeLand(*state) : 0xFFFF;
}

// strftime, except that years from 8100 on give "??": some C libraries
// cannot format them, and the text must read the same everywhere.
std::size_t strftime_wa(char* buffer, std::size_t size, const char* format, const std::tm& time) {
    if (time.tm_year >= 6200) {
        if (size < 3) return 0;
        std::strcpy(buffer, "??");
        return 2;
    }
    return std::strftime(buffer, size, format, &time);
}

// Day, month and year of a text such as "1.2.2021" or "1.2.": at most 19
// characters, empty fields between points skipped, missing fields 0.
void splitDateText(const std::string& text, long fields[3]) {
    // The text ends at a zero byte, as it does for the C library.
    const std::string head = text.substr(0, std::min<std::size_t>(19, text.find('\0')));
    fields[0] = fields[1] = fields[2] = 0;
    int index = 0;
    std::size_t pos = 0;
    while (index < 3 && pos < head.size()) {
        const std::size_t dot = head.find('.', pos);
        const std::size_t end = dot == std::string::npos ? head.size() : dot;
        if (end > pos) {
            // strtol saturates where atol would overflow; clamp further to
            // what a date field can mean.
            const long value = std::strtol(head.substr(pos, end - pos).c_str(), nullptr, 10);
            fields[index++] = value < -65536 ? -65536 : value > 65536 ? 65536 : value;
        }
        if (dot == std::string::npos) break;
        pos = dot + 1;
    }
}

}  // namespace

void DMInterpreter::f_date(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    if (!args.more()) {
        result = DMDate();
        return;
    }
    const DataType first = args.value();
    long day = 0;
    long month = 0;
    long year = 0;
    if (isKind(first, DataType::STRING)) {
        long fields[3];
        splitDateText(first.getString(), fields);
        day = fields[0];
        month = fields[1];
        year = fields[2];
    } else {
        const DataType second = args.value();
        const DataType third = args.optValue().value_or(DataType(0));
        args.check(isKind(first, DataType::INT) && isKind(second, DataType::INT) && isKind(third, DataType::INT));
        day = first.getInt();
        month = second.getInt();
        year = third.getInt();
    }
    // Year and month are 16-bit in the date settings; beyond that no date
    // exists, and a wrapped value would name a wrong one.
    if (year < 0 || year > 0xFFFF || month < 0 || month > 0xFFFF) {
        result = noDate();
        return;
    }
    auto fullYear = static_cast<std::uint16_t>(year);
    if (fullYear == 0) fullYear = getDefaultYearFromContext(static_cast<std::uint16_t>(month));
    fullYear = getYearWithCenturyFromContext(fullYear);
    result.setDate(static_cast<int>(day), static_cast<int>(month), fullYear);
}

void DMInterpreter::f_daym(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = static_cast<int>(nonEmptyDate(args).DayOfMonth());
}

void DMInterpreter::f_month(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = static_cast<int>(nonEmptyDate(args).Month());
}

void DMInterpreter::f_dayy(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = static_cast<int>(nonEmptyDate(args).Day());
}

void DMInterpreter::f_dayw(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = static_cast<int>(nonEmptyDate(args).WeekDay());
}

void DMInterpreter::f_year(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = args.value().getDate();
    args.check(!date.isEmpty());
    result = static_cast<int>(date.Year());
}

void DMInterpreter::f_weeky(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const int week = isoWeek(nonEmptyDate(args));
    args.check(week > 0);
    result = week;
}

void DMInterpreter::f_monthName(DataType& result) {
    DMBuiltinArgs args(*this);
    result = nameOfNumberOrDate(args, DMDate::DefMonthNames, 12, [](const DMDate& date) { return date.Month(); });
}

void DMInterpreter::f_dayName(DataType& result) {
    DMBuiltinArgs args(*this);
    result = nameOfNumberOrDate(args, DMDate::DefWeekDayNames, 7, [](const DMDate& date) { return date.WeekDay(); });
}

void DMInterpreter::f_toFirstOfMonth(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = nonEmptyDate(args);
    result = DMDate(1, date.Month(), date.Year());
}

void DMInterpreter::f_toLastOfMonth(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = nonEmptyDate(args);
    const unsigned month = date.Month();
    const DMDate firstOfNext = month == 12 ? DMDate(1, 1, date.Year() + 1) : DMDate(1, month + 1, date.Year());
    args.check(!firstOfNext.isEmpty());
    result = firstOfNext - 1;
}

void DMInterpreter::f_DatePlusMon(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = args.value().getDate();
    const int months = args.value().getInt();
    result = shiftByMonths(date, months);
}

void DMInterpreter::f_addMonthToDate(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = dateOrEmpty(args.value());
    const int months = args.integerOr(0);
    result = shiftByMonths(date, months);
}

void DMInterpreter::f_addYearToDate(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = dateOrEmpty(args.value());
    const int years = args.integerOr(0);
    result = shiftByYears(date, years);
}

void DMInterpreter::f_MonDiffU(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate first = args.value().getDate();
    const DMDate second = args.value().getDate();
    if (first.isEmpty() || second.isEmpty()) {
        result = 1;
        return;
    }
    const long long months = (static_cast<long long>(first.Month()) - second.Month()) +
                             12 * (static_cast<long long>(first.Year()) - second.Year());
    result = static_cast<int>(std::llabs(months) + 1);
}

void DMInterpreter::f_easter(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DataType year = args.value();
    args.check(isKind(year, DataType::INT) && year.getInt() > 1582);
    const DMDate easter = DMCalendar::easter(year.getInt());
    // Years beyond the calendar's reach give no date at all.
    args.check(!easter.isEmpty());
    result = easter;
}

void DMInterpreter::f_isPublicHoliday(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = args.value().getDate();
    args.check(!date.isEmpty());
    result = DMCalendar::isPublicHoliday(date, stateMask(args)) == 0;
}

void DMInterpreter::f_getPublicHolidaysInPeriod(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate from = args.value().getDate();
    args.check(args.more());
    const DMDate to = args.value().getDate();
    args.check(!from.isEmpty() && !to.isEmpty());
    const PublicHolidayInfoList holidays = DMCalendar::getPublicHolidaysInPeriod(from, to, stateMask(args));
    // An array counts its elements in 16 bits; a longer period would lose
    // holidays without a sign.
    args.check(holidays.size() <= 0xFFFF);
    auto* array = new DMContainerArray(static_cast<std::uint16_t>(holidays.size()));
    DMContainerType container(array);
    unsigned index = 1;
    for (const PublicHolidayInfo& holiday : holidays) (*array)[index++] = holiday.getDate();
    result = container;
}

void DMInterpreter::f_getPublicHolidayName(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DMDate date = args.value().getDate();
    args.check(!date.isEmpty());
    // Optional: the separator of the names, how states are named (0 not,
    // 1 by name, else by code) and the separator of the states.
    const std::optional<DataType> separatorArgument = args.optValue();
    const std::string separator = separatorArgument ? separatorArgument->getString() : " / ";
    const std::optional<DataType> stateModeArgument = args.optValue();
    const long stateMode = stateModeArgument ? stateModeArgument->getLong() : 0;
    const std::optional<DataType> stateSeparatorArgument = args.optValue();
    const std::string stateSeparator = stateSeparatorArgument ? stateSeparatorArgument->getString() : ", ";
    const HolidaysOnDate holidays = DMCalendar::getPublicHolidayInfo(date);
    args.check(holidays.m_count != 0);
    static const Bundeslaender states;
    const BaseServices::BundesLand* stateBits = Bundeslaender::getBundesLandConstants();
    std::string text;
    for (int i = 0; i < holidays.m_count; ++i) {
        const PublicHolidayInfoBase& holiday = *holidays.m_holidays[i];
        if (i > 0) text += separator;
        text += holiday.getName();
        if (stateMode == 0 || holiday.isValidIn(0xFFFF)) continue;
        text += '(';
        bool first = true;
        for (int s = 0; s < Bundeslaender::kCount; ++s) {
            if (!holiday.isValidIn(stateBits[s])) continue;
            if (!first) text += stateSeparator;
            text += states.getName(stateBits[s], stateMode == 1);
            first = false;
        }
        text += ')';
    }
    result = text;
}

void DMInterpreter::f_time(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::OPERAND);
    const std::string format = m_token == TK_STRING ? args.text() : std::string();
    // An empty text is what the formatter answers when the output did not
    // fit: no time then, rather than a time that reads as empty.
    const std::string text = DMTime().asFormatString(format);
    args.check(!text.empty());
    result = text;
}

void DMInterpreter::f_timeInMilliseconds(DataType& result) {
    result = static_cast<int>(static_cast<std::int32_t>(CrossPlatformApi::getTickCount()));
}

void DMInterpreter::h_convertToStringFromDate(DataType& value, DMBuiltinArgs& args) {
    const DMDate date = dateOrEmpty(value);
    // The fields of the date on top of the current local time, so that a
    // format asking for the hour gets the current one.
    const std::time_t now = std::time(nullptr);
    std::tm time{};
    CrossPlatformApi::localtime_s(&time, &now);
    if (!date.isEmpty()) {
        unsigned month, day, year;
        date.Mdy(month, day, year);
        time.tm_mday = static_cast<int>(day);
        time.tm_mon = static_cast<int>(month) - 1;
        time.tm_year = static_cast<int>(year) - 1900;
        time.tm_wday = static_cast<int>(date.WeekDay() % 7);
        time.tm_yday = static_cast<int>(date.Day()) - 1;
        time.tm_isdst = 0;
    }
    const std::optional<DataType> formatArgument = args.optValue();
    args.check(!date.isEmpty());
    const std::string format = formatArgument ? formatArgument->getString() : "%d.%m.%Y";
    char buffer[63];
    const std::size_t written = strftime_wa(buffer, sizeof buffer, format.c_str(), time);
    // strftime gives 0 both for an empty result and for one that did not
    // fit; only an empty format may yield the empty text.
    args.check(written != 0 || format.empty());
    value = std::string(buffer, written);
}
