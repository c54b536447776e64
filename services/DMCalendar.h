#pragma once
// Easter and the public holidays of the German federal states.

#include "services/Bundeslaender.h"
#include "services/DMDate.h"
#include "services/PublicHolidayInfo.h"

#include <list>

// The holidays that fall on one date, in table order. No date carries more
// than two of them (1 May and Ascension can coincide).
struct HolidaysOnDate {
    int m_count = 0;
    const PublicHolidayInfoBase* m_holidays[2] = {nullptr, nullptr};
};

typedef std::list<PublicHolidayInfo> PublicHolidayInfoList;

class DMCalendar {
public:
    virtual ~DMCalendar();

    // Easter Sunday: Gregorian after 1582, Julian up to then.
    static DMDate easter(int year);
    // Every holiday on that date, whatever its states.
    static HolidaysOnDate getPublicHolidayInfo(const DMDate& date);
    // 0 when a holiday on the date counts for the states (0: any state),
    // 2 when holidays fall on it but none counts there, 1 when none falls.
    static int isPublicHoliday(const DMDate& date, BaseServices::BundesLand states);
    // Appends the holidays that count for the states and lie from `start` to
    // `end` within the start date's year; returns how many.
    static int appendPublicHolidaysInYear(const DMDate& start, const DMDate& end, BaseServices::BundesLand states,
                                          PublicHolidayInfoList& list);
    // As above across years; nothing when the end's year is before the
    // start's, or for a span of more than kMaxPeriodYears years.
    static int appendPublicHolidaysInPeriod(const DMDate& start, const DMDate& end, BaseServices::BundesLand states,
                                            PublicHolidayInfoList& list);
    // The holidays of the period sorted by date; on one date, in table order.
    static PublicHolidayInfoList getPublicHolidaysInPeriod(const DMDate& start, const DMDate& end,
                                                           BaseServices::BundesLand states);

    // Bounds the list a period can produce.
    static const unsigned kMaxPeriodYears = 10000;
};
