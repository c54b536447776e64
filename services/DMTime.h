#pragma once
// A point in time as seconds since 1 January 1901, 00:00:00 GMT, in one
// 32-bit word; 0 is the empty time. Local wall-clock times are converted
// with the European summer-time rule; the platform gives only the zone
// offset and whether the zone observes summer time. Never throws.

#include "services/DMDate.h"

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <string>

class DMTime {
public:
    // Now.
    DMTime();
    // That local time on that date; the empty date and the hour skipped when
    // summer time begins give the empty time. The hour that repeats when it
    // ends is read as standard time.
    DMTime(const DMDate& date, unsigned hour, unsigned minute, unsigned second);
    // That local time today.
    DMTime(unsigned hour, unsigned minute, unsigned second);

    // The count shifted to local time.
    int64_t LocalSecs() const;
    unsigned Hour() const;
    unsigned Minute() const;
    unsigned Second() const;
    unsigned HourGMT() const;
    unsigned MinuteGMT() const;
    bool IsDST() const;
    // Seconds since 1970; 0 for every time up to the start of 1970.
    std::time_t get_time_t() const;
    // A Unix time outside 0 to 2117514495 gives the empty time.
    void set_time_t(long unixTime);
    int CompareTo(const DMTime& other) const;
    uint32_t Hash() const { return m_secs; }
    // The later / earlier time; on a tie, this one.
    DMTime Max(const DMTime& other) const;
    DMTime Min(const DMTime& other) const;
    // Local time through strftime; an empty pattern means "%H:%M:%S". A text
    // that does not fit into 62 characters gives the empty string.
    std::string asFormatString(const std::string& pattern) const;
    // The text that the stream output writes.
    std::string asString() const;

    // True when RefDate <= date <= MaxDate.
    static bool AssertDate(const DMDate& date);
    // GMT count of that full hour of local standard time.
    static uint32_t BuildLocal(const DMDate& date, unsigned hour);
    // The GMT counts at which summer time begins and ends in that year.
    static uint32_t BeginDST(unsigned year);
    static uint32_t EndDST(unsigned year);
    // Sets PrintDateFlag and returns its previous value.
    static int PrintDate(int flag);

    static const DMDate RefDate;
    static const DMDate MaxDate;
    // While not 0 the stream output starts with the date.
    static int PrintDateFlag;

private:
    static bool isSummerTime(uint32_t secs);

    uint32_t m_secs;
};

inline bool operator==(const DMTime& a, const DMTime& b) { return a.Hash() == b.Hash(); }
inline bool operator!=(const DMTime& a, const DMTime& b) { return a.Hash() != b.Hash(); }
inline bool operator<(const DMTime& a, const DMTime& b) { return a.Hash() < b.Hash(); }
inline bool operator>(const DMTime& a, const DMTime& b) { return a.Hash() > b.Hash(); }

std::ostream& operator<<(std::ostream& out, const DMTime& time);
