/*
 * Keeps a date as one 32-bit day number, 0 being the empty date, and converts between it and
 * month, day and year with Tantzen's method; years below 138 get 1900 added wherever the caller
 * supplies a year. Text comes in through a pattern such as ShortDateFmt or from a stream in three
 * field orders, and goes out through operator<< in the layout PrintOption selects. Month and
 * weekday names come from global tables, German by default, that SetIntlNames can swap and that
 * are matched by prefix ignoring ASCII case.
 */
#include "services/DMDate.h"

#include "services/CrossPlatformApi.h"
#include "services/DMTime.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// 1 January 1901, the origin of day counts with year 0.
constexpr uint32_t kDay1901 = 2415386;
// Day number of 1 March of the year 0 (proleptic Gregorian) in Tantzen's
// conversion.
constexpr uint32_t kMarchBase = 1721119;
// From here on the inverse conversion overflows 32 bits, so larger day
// numbers would not read back as the date they were built from.
constexpr uint64_t kFirstUnreadableDay = kMarchBase + (uint64_t(1) << 30);

// The programs run in the "C" locale: letters and digits are ASCII only,
// whatever the C library's tables say about bytes from 0x80 on.
bool isAsciiLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(int c) { return c >= '0' && c <= '9'; }
// Folds only a to z, so bytes such as "\xE4" compare unchanged.
char foldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Two-digit rule: 24 becomes 1924 and 137 becomes 2037; 138 and above are taken as full years.
unsigned withCentury(unsigned year) { return year < 138 ? year + 1900 : year; }

// Tantzen's conversion without the two-digit rule.
uint32_t dayNumberOf(unsigned month, unsigned day, unsigned year) {
    if (!DMDate::DayWithinMonth(month, day, year)) return 0;
    uint64_t y = year;
    uint64_t m;
    // January and February count as months 10 and 11 of the year before, so a leap day falls at
    // the end of the counted year.
    if (month > 2) {
        m = month - 3;
    } else {
        m = month + 9;
        --y;
    }
    const uint64_t c = y / 100;
    const uint64_t ya = y % 100;
    // Worked for 1 January 1901: m = 10, y = 1900, c = 19, ya = 0, so n = 1 + 693960 + 1721119 + 0
    // + 306 = 2415386, which is kDay1901.
    const uint64_t n = day + (146097 * c) / 4 + kMarchBase + (1461 * ya) / 4 + (153 * m + 2) / 5;
    return n < kFirstUnreadableDay ? static_cast<uint32_t>(n) : 0;
}

// Weekday of a day number, 1 Monday to 7 Sunday.
unsigned weekDayOf(uint32_t n) { return ((n + 1) % 7 + 6) % 7 + 1; }

// Index (from 1) of the last entry that `word` begins, ignoring ASCII case.
unsigned lastEntryBegunBy(const char* word, const char* const* table, unsigned size) {
    if (!word || !table) return 0;
    const size_t len = std::strlen(word);
    // Scanning from the end lets the last match win: "JU" begins JUNI and JULI and yields 7; an
    // empty word matches every entry and yields the table size.
    for (unsigned i = size; i-- > 0;) {
        const char* entry = table[i];
        if (!entry) continue;
        size_t j = 0;
        while (j < len && entry[j] != '\0' && foldAscii(word[j]) == foldAscii(entry[j])) ++j;
        // A word longer than the entry stops at the entry's end with j below len, so it does not
        // match.
        if (j == len) return i + 1;
    }
    return 0;
}

// Reads characters until a letter or digit, which is put back.
void skipDelimiters(std::istream& in) {
    for (;;) {
        const int c = in.peek();
        if (c == std::char_traits<char>::eof()) {
            in.get();  // sets eof like formatted input at the end
            return;
        }
        if (isAsciiLetter(c) || isAsciiDigit(c)) return;
        in.get();
    }
}

// Up to 10 letters after the delimiters, matched as a month name.
unsigned readMonthName(std::istream& in) {
    skipDelimiters(in);
    if (in.fail()) return 0;
    char word[11] = {};
    int len = 0;
    // Letters beyond the tenth stay in the stream; word keeps room for its terminator.
    while (len < 10) {
        const int c = in.peek();
        if (c == std::char_traits<char>::eof() || !isAsciiLetter(c)) break;
        word[len++] = static_cast<char>(in.get());
    }
    // An empty word would match December; here it means no name was there
    // (a number too large to read stands in its place).
    return len == 0 ? 0 : DMDate::IndexOfMonth(word);
}

}  // namespace

const unsigned char DMDate::sDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Day of the year each month starts on in a common year; FirstDayOfMonth adds one from March in
// leap years.
const unsigned short DMDate::sFirstDayOfEachMonth[12] = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};

// Windows-1252: "\xE4" is "ä", "\xC4" is "Ä".
const char* const DMDate::DefMonthNames[12] = {
    "Januar", "Februar", "M\xE4rz", "April", "Mai", "Juni",
    "Juli", "August", "September", "Oktober", "November", "Dezember"};
const char* const DMDate::DefUCMonthNames[12] = {
    "JANUAR", "FEBRUAR", "M\xC4RZ", "APRIL", "MAI", "JUNI",
    "JULI", "AUGUST", "SEPTEMBER", "OKTOBER", "NOVEMBER", "DEZEMBER"};
const char* const DMDate::DefWeekDayNames[7] = {
    "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
const char* const DMDate::DefUCWeekDayNames[7] = {
    "MONTAG", "DIENSTAG", "MITTWOCH", "DONNERSTAG", "FREITAG", "SAMSTAG", "SONNTAG"};

// The active tables start as the defaults; SetIntlNames only swaps these pointers.
const char* const* DMDate::MonthNames = DMDate::DefMonthNames;
const char* const* DMDate::UCMonthNames = DMDate::DefUCMonthNames;
const char* const* DMDate::WeekDayNames = DMDate::DefWeekDayNames;
const char* const* DMDate::UCWeekDayNames = DMDate::DefUCWeekDayNames;

char DMDate::ShortDateFmt[12] = "dd.MM.yyyy";
// Layout switch for operator<<; values outside 0 to 4 print nothing.
int DMDate::PrintOption = 0;

DMDate::DMDate() : m_julian(0) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    CrossPlatformApi::localtime_s(&local, &now);
    m_julian = Jday(static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                    static_cast<unsigned>(local.tm_year + 1900));
}

DMDate::DMDate(unsigned day, unsigned month, unsigned year) : m_julian(Jday(month, day, year)) {}

// With year 0 the count runs from 1 January 1901 itself, count 0 being that day; otherwise count 1
// is 1 January of the year and count 0 the last day of the year before.
DMDate::DMDate(unsigned dayCount, unsigned year) : m_julian(0) {
    if (year == 0) {
        m_julian = kDay1901 + dayCount;
        return;
    }
    // A year whose first day cannot be built leaves the empty date.
    const uint32_t firstOfYear = dayNumberOf(1, 1, withCentury(year));
    if (firstOfYear != 0) m_julian = firstOfYear - 1 + dayCount;
}

DMDate::DMDate(unsigned day, const char* monthName, unsigned year)
    : m_julian(Jday(IndexOfMonth(monthName), day, year)) {}

DMDate::DMDate(const DMTime& time) : m_julian(0) {
    if (time.Hash() == 0) return;
    // Floor division: west of Greenwich the first hours of 1901 lie before
    // the local origin.
    const int64_t local = time.LocalSecs();
    // Example: local = -1 gives (-1 - 86399) / 86400 = -1, the day before the origin, where plain
    // division would give 0.
    const int64_t days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
    // The cast wraps a negative count, and the unsigned addition wraps back to a number below
    // kDay1901.
    m_julian = kDay1901 + static_cast<uint32_t>(days);
}

DMDate DMDate::fromDayNumber(uint32_t julian) {
    // This constructor reads no clock; its value is overwritten at once.
    DMDate d(0u, 0u);
    d.m_julian = julian;
    return d;
}

void DMDate::Mdy(unsigned& month, unsigned& day, unsigned& year) const {
    // Unsigned 32-bit throughout: the empty date yields some meaningless
    // parts, never a trap.
    const uint32_t a = 4 * (m_julian - kMarchBase);
    // Worked for 2415386: a = 2777068, c = 19, t = 1224, ya = 0, u = 1535, m = 10, so day 1, year
    // 1900 and then month 1 of 1901.
    const uint32_t c = (a - 1) / 146097;
    const uint32_t t = (a - 1 - 146097 * c) & ~uint32_t(3);
    const uint32_t ya = (t + 3) / 1461;
    const uint32_t u = 5 * ((t + 7 - 1461 * ya) / 4);
    const uint32_t m = (u - 3) / 153;
    day = (u + 2 - 153 * m) / 5;
    year = 100 * c + ya;
    if (m <= 9) {
        month = m + 3;
    } else {
        month = m - 9;
        ++year;
    }
}

// Each part accessor runs the whole conversion; code needing several parts can call Mdy once.
unsigned DMDate::DayOfMonth() const {
    unsigned m, d, y;
    Mdy(m, d, y);
    return d;
}

unsigned DMDate::Month() const {
    unsigned m, d, y;
    Mdy(m, d, y);
    return m;
}

unsigned DMDate::Year() const {
    unsigned m, d, y;
    Mdy(m, d, y);
    return y;
}

unsigned DMDate::Day() const {
    const uint32_t first = dayNumberOf(1, 1, Year());
    // Day of the year, 1 for 1 January; 0 when that year's first day cannot be built.
    return first == 0 ? 0 : m_julian - first + 1;
}

unsigned DMDate::WeekDay(unsigned day) const {
    if (day == 0) return weekDayOf(m_julian);
    // With a day given, the weekday of that day in this date's month, e.g. WeekDay(1) is the
    // weekday the month began on; the day is not checked against the month's length.
    return weekDayOf(m_julian - DayOfMonth() + day);
}

DMDate DMDate::Previous(unsigned weekDay) const {
    if (weekDay < 1 || weekDay > 7) return fromDayNumber(0);
    const unsigned current = WeekDay(0);
    // Example: on a Wednesday (3), Monday (1) is 2 days back and Friday (5) is 3 + 7 - 5 = 5 days
    // back; the same weekday returns this date.
    const unsigned back = weekDay <= current ? current - weekDay : current + 7 - weekDay;
    return fromDayNumber(m_julian - back);
}

DMDate DMDate::Previous(const char* weekDayName) const { return Previous(DayOfWeek(weekDayName)); }

unsigned DMDate::DaysInMonth(unsigned month) const {
    unsigned m, d, y;
    Mdy(m, d, y);
    // Month 0 means this date's month; the leap test uses this date's year either way.
    if (month == 0) month = m;
    if (month < 1 || month > 12) return 0;
    if (month == 2 && LeapYear(y)) return 29;
    return sDaysInMonth[month - 1];
}

unsigned DMDate::FirstDayOfMonth(unsigned month) const {
    if (month < 1 || month > 12) return 0;
    unsigned first = sFirstDayOfEachMonth[month - 1];
    // Example: March starts on day 60, or 61 in a leap year.
    if (month >= 3 && LeapYear(Year())) ++first;
    return first;
}

int DMDate::CompareTo(const DMDate& other) const {
    if (m_julian < other.m_julian) return -1;
    return m_julian > other.m_julian ? 1 : 0;
}

// On a tie this date is returned.
DMDate DMDate::Max(const DMDate& other) const { return other.m_julian > m_julian ? other : *this; }

DMDate DMDate::Min(const DMDate& other) const { return other.m_julian < m_julian ? other : *this; }

uint32_t DMDate::Jday(unsigned month, unsigned day, unsigned year) {
    return dayNumberOf(month, day, withCentury(year));
}

bool DMDate::DayWithinMonth(unsigned month, unsigned day, unsigned year) {
    if (month < 1 || month > 12 || day < 1) return false;
    const unsigned length = (month == 2 && LeapYear(year)) ? 29u : sDaysInMonth[month - 1];
    return day <= length;
}

bool DMDate::LeapYear(unsigned year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

unsigned DMDate::DaysInYear(unsigned year) { return LeapYear(year) ? 366 : 365; }

const char* DMDate::MonthName(unsigned month) {
    return (month >= 1 && month <= 12) ? MonthNames[month - 1] : nullptr;
}

const char* DMDate::DayName(unsigned weekDay) {
    return (weekDay >= 1 && weekDay <= 7) ? WeekDayNames[weekDay - 1] : nullptr;
}

// Matching uses the upper-case table only; the mixed-case one serves output.
unsigned DMDate::IndexOfMonth(const char* name) { return lastEntryBegunBy(name, UCMonthNames, 12); }

unsigned DMDate::DayOfWeek(const char* name) { return lastEntryBegunBy(name, UCWeekDayNames, 7); }

// Only the pointer is stored, so the table must stay alive and hold 12 or 7 entries; null restores
// the default.
void DMDate::SetIntlNames(DMDateType type, const char* const* names) {
    switch (type) {
    case MONTHNAMES: MonthNames = names ? names : DefMonthNames; break;
    case UCMONTHNAMES: UCMonthNames = names ? names : DefUCMonthNames; break;
    case WEEKDAYNAMES: WeekDayNames = names ? names : DefWeekDayNames; break;
    case UCWEEKDAYNAMES: UCWeekDayNames = names ? names : DefUCWeekDayNames; break;
    }
}

// Index counts from 0 here, unlike MonthName and DayName, which count from 1.
const char* DMDate::GetIntlName(DMDateType type, unsigned index) {
    switch (type) {
    case MONTHNAMES: return index < 12 ? MonthNames[index] : nullptr;
    case UCMONTHNAMES: return index < 12 ? UCMonthNames[index] : nullptr;
    case WEEKDAYNAMES: return index < 7 ? WeekDayNames[index] : nullptr;
    case UCWEEKDAYNAMES: return index < 7 ? UCWeekDayNames[index] : nullptr;
    }
    return nullptr;
}

uint32_t DMDate::ParseFrom(const char* text, const char* pattern) {
    // ShortDateFmt is writable by anyone; never read past its end.
    const size_t patternLen =
        pattern ? std::strlen(pattern) : strnlen(ShortDateFmt, sizeof ShortDateFmt);
    if (!pattern) pattern = ShortDateFmt;
    const size_t textLen = text ? std::strlen(text) : 0;

    unsigned day = 0, month = 0;
    int year = 0;
    size_t p = 0, t = 0;
    // Fields the text ends before keep 0: a missing day or month gives the empty date, a missing
    // year reads as 0 and so as 1900.
    while (p < patternLen && t < textLen) {
        const char field = foldAscii(pattern[p]);
        if (field != 'D' && field != 'M' && field != 'Y') {
            // Any other pattern character skips one text character, whatever it is.
            ++p;
            ++t;
            continue;
        }
        size_t run = 0;
        while (p < patternLen && foldAscii(pattern[p]) == field) {
            ++run;
            ++p;
        }
        size_t digits = 0;
        while (digits < run + 1 && t + digits < textLen && isAsciiDigit(text[t + digits])) ++digits;
        // Example with "dd.MM.yyyy" and "5.3.24": day and month take one digit each; the year has
        // two digits, takes two and becomes 1924. Three or more digits take four characters.
        size_t take = field == 'Y' ? (digits >= 3 ? 4 : 2) : std::min<size_t>(digits, 2);
        take = std::min(take, textLen - t);
        char part[5] = {};
        std::memcpy(part, text + t, take);
        t += take;
        const int value = std::atoi(part);
        if (field == 'D') day = static_cast<unsigned>(value);
        else if (field == 'M') month = static_cast<unsigned>(value);
        else year = value;
    }
    // A year field holding a sign is no year.
    m_julian = year < 0 ? 0 : Jday(month, day, static_cast<unsigned>(year));
    return m_julian;
}

uint32_t DMDate::ParseFrom(std::istream& in) {
    m_julian = 0;
    if (!in.good()) {
        // clear(badbit) replaces the whole state, so only badbit stays set.
        in.clear(std::ios::badbit);
        return 0;
    }
    unsigned month = 0, day = 0, year = 0;
    unsigned first = 0;
    skipDelimiters(in);
    in >> first;
    // A leading month name fails the number read; that failure selects the name-first order.
    const bool firstIsNumber = !in.fail();
    skipDelimiters(in);
    // Ending after the first field returns 0 without setting badbit.
    if (in.eof()) return 0;
    if (!firstIsNumber) {
        in.clear();
        month = readMonthName(in);
        skipDelimiters(in);
        in >> day;
    } else {
        unsigned second = 0;
        in >> second;
        if (in.eof()) return 0;
        // A failed second number means day, month name, year, as in "5 Mai 2024"; two numbers mean
        // month, day, year.
        if (in.fail()) {
            in.clear();
            day = first;
            month = readMonthName(in);
        } else {
            month = first;
            day = second;
        }
    }
    skipDelimiters(in);
    in >> year;
    // Reaching the end right after the year is fine; a field that could not
    // be read is not.
    const uint32_t julian = in.fail() ? 0 : Jday(month, day, year);
    if (julian == 0) {
        in.clear(std::ios::badbit);
        return 0;
    }
    m_julian = julian;
    return m_julian;
}

std::string DMDate::AsString() const {
    std::ostringstream out;
    out << *this;
    return out.str();
}

DMDate operator+(const DMDate& date, int days) {
    // A negative count wraps in the cast and the unsigned addition wraps back, so adding -1 moves
    // one day back.
    return DMDate::fromDayNumber(date.m_julian + static_cast<uint32_t>(days));
}

DMDate operator+(int days, const DMDate& date) { return date + days; }

DMDate operator-(const DMDate& date, int days) {
    return DMDate::fromDayNumber(date.m_julian - static_cast<uint32_t>(days));
}

std::ostream& operator<<(std::ostream& out, const DMDate& date) {
    // The empty date has no meaningful parts; it prints as nothing.
    if (date.Hash() == 0) return out;
    unsigned month, day, year;
    date.Mdy(month, day, year);
    const char* name = DMDate::MonthName(month);

    // Built privately first so that the target's width applies to the whole
    // text; the padding below affects the first field only.
    std::ostringstream text;
    auto writeName = [&text, name]() {
        if (name) text << name;
        else text.setstate(std::ios::badbit);  // the rest of the layout is dropped
    };
    // Example for 5 March 2024: 0 gives "M\xE4rz 5, 2024", 2 "03/5/2024" (only the first field is
    // padded), 3 "05/3/2024", 4 "05 M\xE4rz 2024".
    switch (DMDate::PrintOption) {
    case 0:
        text << std::setw(2) << std::setfill('0');
        writeName();
        text << ' ' << day << ", " << year;
        break;
    case 1: {
        char buffer[32];
        // %.3s keeps the name's first three bytes and %.4u pads the year with zeros to four
        // digits.
        if (name) std::snprintf(buffer, sizeof buffer, "%02u-%.3s-%.4u", day, name, year);
        else std::snprintf(buffer, sizeof buffer, "%02u-", day);
        text << buffer;
        break;
    }
    case 2:
        text << std::setw(2) << std::setfill('0') << month << '/' << day << '/' << year;
        break;
    case 3:
        text << std::setw(2) << std::setfill('0') << day << '/' << month << '/' << year;
        break;
    case 4:
        text << std::setw(2) << std::setfill('0') << day << ' ';
        writeName();
        text << ' ' << year;
        break;
    default:
        break;
    }
    return out << text.str();
}
