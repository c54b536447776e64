#pragma once
// A calendar date held as the time value (seconds since 1970-01-01 00:00
// UTC) of 12:00 local time of its day, and a whole number of days between
// two dates. -1 is the invalid date ("no date"); a default date holds 0.
//
// A date made from day, month and year takes the daylight-saving flag of
// today, so a date of the other season lies at 11:00 or 13:00 instead of
// noon; differences are therefore rounded to whole days. Moving a date by
// days adds 86,400 seconds per day and keeps it on the right calendar day
// across a change of daylight-saving time.
//
// The value has 64 bits, so dates after 19 January 2038 work. Nothing
// throws; invalid input gives a false result or the invalid date.

#include <ctime>
#include <string>

class cDateSpan {
public:
    cDateSpan() = default;
    cDateSpan(int days) : m_days(days) {}
    virtual ~cDateSpan() = default;
    cDateSpan(const cDateSpan&) = default;
    cDateSpan& operator=(const cDateSpan&) = default;
    cDateSpan& operator=(int days) {
        m_days = days;
        return *this;
    }

    int getDays() const { return m_days; }

private:
    int m_days = 0;
};

class cDate {
public:
    static constexpr std::time_t kInvalid = -1;

    cDate() = default;
    // "d.m.y" as fromString reads it; a text that does not parse gives the
    // invalid date.
    explicit cDate(const std::string& text);
    // setDate with the three numbers; when it fails, the invalid date.
    cDate(unsigned year, unsigned month, unsigned day);
    // The day that contains that moment in local time.
    explicit cDate(std::time_t moment);
    virtual ~cDate() = default;
    cDate(const cDate&) = default;
    cDate& operator=(const cDate&) = default;

    // The day of cClock::now().
    static cDate today();
    // 12:00:00 local time of the day that contains the moment; -1 when the
    // moment cannot be split into local time.
    static std::time_t correctTimeZone(std::time_t moment);

    std::time_t getTime_t() const { return m_time; }

    // Month 0 or day 0: invalid date, false. A year below 100 counts from
    // 2000; a year from 100 to 1900, or a number too large for the C
    // library's calendar, gives false and keeps the value. Days and months
    // out of range run on into the next month or year (30.2. is 2.3.).
    bool setDate(unsigned year, unsigned month, unsigned day);
    // "day.month.year", at most 10 characters, exactly two dots; each part
    // read like atoi (no digits: 0), then setDate. Any other text gives
    // false and keeps the value.
    bool fromString(const std::string& text);
    // strftime of the local time; "" for the invalid date and when the
    // result is empty or does not fit.
    std::string format(const std::string& pattern) const;
    // "dd.mm.yyyy".
    std::string asString() const;

    // Of the local time of the value: 0 Sunday to 6 Saturday, 1 to 31,
    // 1 to 12, the year with four digits.
    int getDayOfWeek() const;
    int getDay() const;
    int getMonth() const;
    int getYear() const;

    // The stored values as signed numbers: the invalid date sorts before
    // every date after 1970.
    bool operator==(const cDate& other) const { return m_time == other.m_time; }
    bool operator!=(const cDate& other) const { return m_time != other.m_time; }
    bool operator<(const cDate& other) const { return m_time < other.m_time; }
    bool operator<=(const cDate& other) const { return m_time <= other.m_time; }
    bool operator>(const cDate& other) const { return m_time > other.m_time; }
    bool operator>=(const cDate& other) const { return m_time >= other.m_time; }

    cDate& operator+=(const cDateSpan& span);
    cDate& operator-=(const cDateSpan& span);
    cDate operator+(const cDateSpan& span) const;
    cDate operator-(const cDateSpan& span) const;
    // Whole days from `other` to this date, rounded to the nearest day.
    cDateSpan operator-(const cDate& other) const;

private:
    std::time_t m_time = 0;
};
