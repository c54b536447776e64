#pragma once
// A calendar date as one 32-bit Julian day number; 0 is the empty date.
// Failures never throw: a construction or parse that fails gives the empty
// date. Every text here is Windows-1252.

#include <cstdint>
#include <iosfwd>
#include <string>

class DMTime;

class DMDate {
public:
    // Selects one of the four current name tables.
    enum DMDateType {
        MONTHNAMES = 0,
        UCMONTHNAMES = 1,
        WEEKDAYNAMES = 2,
        UCWEEKDAYNAMES = 3
    };

    // Today in local time.
    DMDate();
    // A year below 138 counts from 1900; a day that does not exist gives 0.
    DMDate(unsigned day, unsigned month, unsigned year);
    // Year 0: `dayCount` days after 1 January 1901. Otherwise `dayCount`
    // days after 31 December of the year before; a count beyond the year's
    // end runs on into the next one.
    DMDate(unsigned dayCount, unsigned year);
    // The month is looked up by `IndexOfMonth`; an unknown name gives 0.
    DMDate(unsigned day, const char* monthName, unsigned year);
    // The local calendar date of that time; the empty time gives 0.
    explicit DMDate(const DMTime& time);

    void Mdy(unsigned& month, unsigned& day, unsigned& year) const;
    unsigned DayOfMonth() const;
    unsigned Month() const;
    unsigned Year() const;
    // Day of the year, 1 to 366.
    unsigned Day() const;
    // 1 Monday to 7 Sunday; 0 asks for this date, d for day d of its month.
    unsigned WeekDay(unsigned day = 0) const;
    // The latest date on or before this one that falls on the weekday
    // (1 to 7); the empty date for a weekday outside that range.
    DMDate Previous(unsigned weekDay) const;
    DMDate Previous(const char* weekDayName) const;
    // 0 asks for this date's month; a month outside 1 to 12 gives 0.
    unsigned DaysInMonth(unsigned month = 0) const;
    // Day of the year on which the month (1 to 12) begins; 0 otherwise.
    unsigned FirstDayOfMonth(unsigned month) const;
    int CompareTo(const DMDate& other) const;
    uint32_t Hash() const { return m_julian; }
    // The later / earlier date; on a tie, this one.
    DMDate Max(const DMDate& other) const;
    DMDate Min(const DMDate& other) const;
    bool isEmpty() const { return m_julian == 0; }
    // The text that the stream output writes.
    std::string AsString() const;

    // Day number (month first), 0 when the date does not exist.
    static uint32_t Jday(unsigned month, unsigned day, unsigned year);
    // The year is taken as it stands here, without the two-digit rule.
    static bool DayWithinMonth(unsigned month, unsigned day, unsigned year);
    static bool LeapYear(unsigned year);
    static unsigned DaysInYear(unsigned year);
    static const char* MonthName(unsigned month);
    static const char* DayName(unsigned weekDay);
    // 1 to 12 / 1 to 7, or 0. The word matches every entry it begins,
    // ignoring ASCII case; the later entry wins.
    static unsigned IndexOfMonth(const char* name);
    static unsigned DayOfWeek(const char* name);
    // Installs a caller-owned table of 12 (months) or 7 (weekdays) names;
    // null puts the built-in table back.
    static void SetIntlNames(DMDateType type, const char* const* names);
    // Entry `index` (from 0) of the current table; null outside the table.
    static const char* GetIntlName(DMDateType type, unsigned index);

    // Parses by pattern (null: ShortDateFmt); returns the day number.
    uint32_t ParseFrom(const char* text, const char* pattern = nullptr);
    // Reads "month day year", "day monthname year" or "monthname day year";
    // a failure leaves the empty date and the stream at badbit.
    uint32_t ParseFrom(std::istream& in);

    static const unsigned char sDaysInMonth[12];
    static const unsigned short sFirstDayOfEachMonth[12];
    static const char* const DefMonthNames[12];
    static const char* const DefUCMonthNames[12];
    static const char* const DefWeekDayNames[7];
    static const char* const DefUCWeekDayNames[7];
    static const char* const* MonthNames;
    static const char* const* UCMonthNames;
    static const char* const* WeekDayNames;
    static const char* const* UCWeekDayNames;
    // Default pattern of the text parser.
    static char ShortDateFmt[12];
    // Layout of the stream output, 0 to 4.
    static int PrintOption;

private:
    static DMDate fromDayNumber(uint32_t julian);
    friend DMDate operator+(const DMDate& date, int days);
    friend DMDate operator-(const DMDate& date, int days);

    uint32_t m_julian;
};

DMDate operator+(const DMDate& date, int days);
DMDate operator+(int days, const DMDate& date);
DMDate operator-(const DMDate& date, int days);

inline bool operator==(const DMDate& a, const DMDate& b) { return a.Hash() == b.Hash(); }
inline bool operator!=(const DMDate& a, const DMDate& b) { return a.Hash() != b.Hash(); }
inline bool operator<(const DMDate& a, const DMDate& b) { return a.Hash() < b.Hash(); }
inline bool operator<=(const DMDate& a, const DMDate& b) { return a.Hash() <= b.Hash(); }
inline bool operator>(const DMDate& a, const DMDate& b) { return a.Hash() > b.Hash(); }
inline bool operator>=(const DMDate& a, const DMDate& b) { return a.Hash() >= b.Hash(); }

std::ostream& operator<<(std::ostream& out, const DMDate& date);
