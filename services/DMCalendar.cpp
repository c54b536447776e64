/*
 * Computes Easter Sunday and answers holiday queries by scanning g_holiday_Info, whose rules say
 * in which years they are law, in which states they hold and on which date they fall. Period
 * queries split the span into calendar years, each scanned by appendPublicHolidaysInYear, and
 * getPublicHolidaysInPeriod sorts the gathered list by date.
 */
#include "services/DMCalendar.h"

#include <cstdint>

using BaseServices::BundesLand;

DMCalendar::~DMCalendar() = default;

DMDate DMCalendar::easter(int year) {
    // 64 bits so that 5 * Y cannot overflow; C++ division truncates and the
    // remainder takes the dividend's sign, as the computus expects.
    const int64_t y = year;
    const int64_t g = y % 19 + 1;
    int64_t d, e;
    if (y > 1582) {
        const int64_t c = y / 100;
        const int64_t x = (3 * c + 3) / 4 - 12;
        d = 5 * y / 4 - x - 10;
        const int64_t z = (c - (c - 17) / 25 - 15) / 3;
        e = (11 * g + 19 + z - x) % 30 + 1;
        // In these two cases e grows by one, which moves n one day earlier before it is rounded to
        // a Sunday.
        if (e == 24 || (e == 25 && g > 11)) ++e;
    } else {
        d = 5 * y / 4;
        e = (11 * g - 4) % 30 + 1;
    }
    int64_t n = 44 - e;
    // n counts days from 1 March; a value above 31 is turned into an April date below.
    if (n <= 20) n += 30;
    // Worked for 2024: g = 11, c = 20, x = 3, d = 2517, z = 1, e = 19, n = 25; (2517 + 25) % 7 = 1
    // gives n = 31, that is 31 March 2024.
    n = n + 7 - ((d + n) % 7);
    const unsigned y32 = static_cast<unsigned>(year);
    if (n > 31) return DMDate(static_cast<unsigned>(n - 31), 4u, y32);
    return DMDate(static_cast<unsigned>(n), 3u, y32);
}

HolidaysOnDate DMCalendar::getPublicHolidayInfo(const DMDate& date) {
    HolidaysOnDate result;
    if (date.Hash() == 0) return result;
    const int year = static_cast<int>(date.Year());
    for (const PublicHolidayInfoBase& rule : g_holiday_Info) {
        // HolidaysOnDate has room for two entries; later matches are dropped.
        if (result.m_count == 2) break;
        if (rule.isLawIn(year) && rule.getDateForYear(year) == date) result.m_holidays[result.m_count++] = &rule;
    }
    return result;
}

int DMCalendar::isPublicHoliday(const DMDate& date, BundesLand states) {
    const HolidaysOnDate holidays = getPublicHolidayInfo(date);
    if (holidays.m_count == 0) return 1;
    for (int i = 0; i < holidays.m_count; ++i)
        if (holidays.m_holidays[i]->isValidIn(states)) return 0;
    return 2;
}

int DMCalendar::appendPublicHolidaysInYear(const DMDate& start, const DMDate& end, BundesLand states,
                                           PublicHolidayInfoList& list) {
    if (start.Hash() == 0 || end.Hash() == 0) return 0;
    // Only the start date's year is scanned, and rules that give no date that year (Hash 0) are
    // skipped.
    const int year = static_cast<int>(start.Year());
    int appended = 0;
    for (const PublicHolidayInfoBase& rule : g_holiday_Info) {
        if (!rule.isLawIn(year) || !rule.isValidIn(states)) continue;
        const DMDate date = rule.getDateForYear(year);
        if (date.Hash() != 0 && start <= date && date <= end) {
            list.emplace_back(rule, year);
            ++appended;
        }
    }
    return appended;
}

int DMCalendar::appendPublicHolidaysInPeriod(const DMDate& start, const DMDate& end, BundesLand states,
                                             PublicHolidayInfoList& list) {
    if (start.Hash() == 0 || end.Hash() == 0) return 0;
    const unsigned firstYear = start.Year();
    const unsigned lastYear = end.Year();
    // The order of the two tests keeps the unsigned difference from wrapping.
    if (lastYear < firstYear || lastYear - firstYear > kMaxPeriodYears) return 0;
    if (firstYear == lastYear) return appendPublicHolidaysInYear(start, end, states, list);

    // Example: 15 Nov 2023 to 10 Feb 2025 scans 15 Nov to 31 Dec 2023, all of 2024, then 1 Jan to
    // 10 Feb 2025.
    int appended = appendPublicHolidaysInYear(start, DMDate(31, 12, firstYear), states, list);
    for (unsigned year = firstYear + 1; year < lastYear; ++year)
        appended += appendPublicHolidaysInYear(DMDate(1, 1, year), DMDate(31, 12, year), states, list);
    appended += appendPublicHolidaysInYear(DMDate(1, 1, lastYear), end, states, list);
    return appended;
}

PublicHolidayInfoList DMCalendar::getPublicHolidaysInPeriod(const DMDate& start, const DMDate& end,
                                                            BundesLand states) {
    PublicHolidayInfoList list;
    if (end < start) return list;
    appendPublicHolidaysInPeriod(start, end, states, list);
    // std::list::sort is stable: holidays on one date keep the table order.
    list.sort([](const PublicHolidayInfo& a, const PublicHolidayInfo& b) { return a.getDate() < b.getDate(); });
    return list;
}
