/*
 * Tests DMTime, a time counted in unsigned 32-bit seconds from DMTime::RefDate, against the C
 * library's own conversions. Each fixture sets TZ to Europe/Berlin, helpers build UTC instants
 * with timegm and DMTime values from Unix times, and the checks cover the count's range, both
 * summer-time changes, the parts of a time, and 12-hour and strftime output.
 */
#include "services/DMTime.h"
#include "services/Encoding.h"

#include "testkit/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>

namespace {

// The summer-time arithmetic is checked against the C library's rules for
// the zone the program is written for, whatever the caller's zone.
class DMTimeBerlin : public ::testing::Test {
private:
    // Setting TZ for the fixture makes localtime_r below and DMTime follow the same zone rules.
    testkit::ScopedEnvVar m_zone{"TZ", std::string("Europe/Berlin")};
};

std::time_t utc(int year, int month, int day, int hour, int minute) {
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    return timegm(&fields);
}

// Starts from any valid time and then sets the Unix time; set_time_t gives the empty time for Unix
// times outside the count's range.
DMTime fromUnix(std::time_t t) {
    DMTime time(DMDate(1, 1, 2000), 0, 0, 0);
    time.set_time_t(static_cast<long>(t));
    return time;
}

class DMTimePrinting : public DMTimeBerlin {
protected:
    // PrintDate is a class-wide setting, so it is switched back on after every test, even a failed
    // one.
    void TearDown() override {
        DMTime::PrintDate(1);
        DMTimeBerlin::TearDown();
    }
};

}  // namespace

TEST_F(DMTimeBerlin, RangeOfTheCount) {
    EXPECT_EQ(DMTime::RefDate, DMDate(1, 1, 1901));
    EXPECT_EQ(DMTime::MaxDate, DMDate(5, 2, 2037));
    EXPECT_TRUE(DMTime::AssertDate(DMDate(1, 1, 1901)));
    EXPECT_TRUE(DMTime::AssertDate(DMDate(5, 2, 2037)));
    EXPECT_FALSE(DMTime::AssertDate(DMDate(6, 2, 2037)));
    EXPECT_FALSE(DMTime::AssertDate(DMDate(31, 12, 1900)));
    // Local times that no 32-bit count can hold give the empty time.
    EXPECT_EQ(DMTime(DMDate(31, 12, 1900), 12, 0, 0).Hash(), 0u);
    EXPECT_EQ(DMTime(DMDate(1, 1, 2040), 12, 0, 0).Hash(), 0u);
    EXPECT_EQ(DMTime(DMDate(0u, 0u, 0u), 12, 0, 0).Hash(), 0u);
}

TEST_F(DMTimeBerlin, UnixTimeConversion) {
    // Unix 0 maps to 2177452800, the 25202 days from 1 Jan 1901 to 1 Jan 1970 times 86400; adding
    // 2117514495 reaches 4294967295, the largest 32-bit count. One second more, or any negative
    // Unix time, gives the empty time, whose get_time_t is 0.
    const struct {
        long unixTime;
        uint32_t count;  // 0: the empty time
    } cases[] = {
        {0, 2177452800u},           {1, 2177452801u},  {2117514495, 4294967295u},
        {2117514496, 0},            {-1, 0},           {-2177452800L, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unixTime);
        const DMTime t = fromUnix(c.unixTime);
        EXPECT_EQ(t.Hash(), c.count);
        EXPECT_EQ(t.get_time_t(), c.count == 0 ? 0 : c.unixTime);
    }
    // Everything up to the start of 1970 reads as 0.
    EXPECT_EQ(DMTime(DMDate(1, 1, 1960), 12, 0, 0).get_time_t(), 0);
}

TEST_F(DMTimeBerlin, LocalTimeFollowsTheZoneAcrossSummerTimeChanges) {
    // Quarter hours around both changes of 2010 and 2021 and one ordinary day.
    const std::time_t starts[] = {utc(2010, 3, 27, 20, 0), utc(2010, 10, 30, 20, 0), utc(2021, 3, 27, 20, 0),
                                  utc(2021, 10, 30, 20, 0), utc(2010, 7, 1, 20, 0)};
    for (std::time_t start : starts) {
        // Ten hours in 900-second steps from 20:00 UTC the evening before span each change at
        // 01:00 UTC.
        for (std::time_t t = start; t < start + 10 * 3600; t += 900) {
            std::tm local{};
            localtime_r(&t, &local);
            const DMTime time = fromUnix(t);
            SCOPED_TRACE(testing::Message() << "unix " << t << " local " << local.tm_hour << ":" << local.tm_min);
            EXPECT_EQ(time.Hour(), unsigned(local.tm_hour));
            EXPECT_EQ(time.Minute(), unsigned(local.tm_min));
            EXPECT_EQ(time.IsDST(), local.tm_isdst > 0);
            EXPECT_EQ(DMDate(time), DMDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900));

            // Back from the wall clock: the hour that repeats in autumn is read
            // as standard time, so its first pass comes out an hour later.
            std::tm later{};
            const std::time_t hourLater = t + 3600;
            localtime_r(&hourLater, &later);
            // If the clock an hour later reads the same, t is in the first, summer-time pass of
            // the repeated hour: on 31 Oct 2010, 00:30 UTC shows 02:30, which read back as
            // standard time gives 01:30 UTC.
            const bool firstPassOfRepeatedHour = later.tm_hour == local.tm_hour && later.tm_min == local.tm_min;
            const DMTime back(DMDate(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900), local.tm_hour,
                              local.tm_min, local.tm_sec);
            EXPECT_EQ(back.get_time_t(), firstPassOfRepeatedHour ? hourLater : t);
        }
    }
}

TEST_F(DMTimeBerlin, SkippedHourIsEmptyAndRepeatedHourIsStandardTime) {
    // 02:30 on 28 Mar 2010 never occurs in Berlin; the second before 02:00 is 00:59:59 UTC and
    // 03:00 is 01:00 UTC.
    EXPECT_EQ(DMTime(DMDate(28, 3, 2010), 2, 30, 0).Hash(), 0u);
    EXPECT_EQ(DMTime(DMDate(28, 3, 2010), 1, 59, 59).get_time_t(), utc(2010, 3, 28, 0, 59) + 59);
    EXPECT_EQ(DMTime(DMDate(28, 3, 2010), 3, 0, 0).get_time_t(), utc(2010, 3, 28, 1, 0));
    EXPECT_EQ(DMTime(DMDate(31, 10, 2010), 2, 30, 0).get_time_t(), utc(2010, 10, 31, 1, 30));
    EXPECT_EQ(DMTime(DMDate(31, 10, 2010), 1, 30, 0).get_time_t(), utc(2010, 10, 30, 23, 30));
    // BeginDST and EndDST return counts, so the UTC instant is shifted by the same 2177452800.
    EXPECT_EQ(DMTime::BeginDST(2010), uint32_t(utc(2010, 3, 28, 1, 0) + 2177452800));
    EXPECT_EQ(DMTime::EndDST(2010), uint32_t(utc(2010, 10, 31, 1, 0) + 2177452800));
}

TEST_F(DMTimeBerlin, PartsOfTheCount) {
    const DMTime t(DMDate(5, 7, 2010), 14, 7, 9);  // summer: GMT is two hours behind
    EXPECT_EQ(t.Hour(), 14u);
    EXPECT_EQ(t.Minute(), 7u);
    EXPECT_EQ(t.Second(), 9u);
    EXPECT_EQ(t.HourGMT(), 12u);
    EXPECT_EQ(t.MinuteGMT(), 7u);
    EXPECT_EQ(DMTime(DMDate(1, 1, 1910), 0, 0, 0).CompareTo(DMTime(DMDate(1, 1, 2030), 0, 0, 0)), -1);
    EXPECT_EQ(t.CompareTo(t), 0);
    const DMTime later(DMDate(6, 7, 2010), 0, 0, 0);
    EXPECT_EQ(t.Max(later), later);
    EXPECT_EQ(later.Min(t), t);
}

TEST_F(DMTimePrinting, TwelveHourLayoutWithAndWithoutDate) {
    const DMDate date(5, 3, 2010);
    const struct {
        unsigned hour, minute, second;
        std::string clock;
    } cases[] = {
        {14, 7, 9, "2:07:09 pm"}, {12, 0, 0, "12:00:00 pm"}, {0, 30, 0, "0:30:00 am"},
        {11, 59, 59, "11:59:59 am"}, {23, 5, 0, "11:05:00 pm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clock);
        const DMTime t(date, c.hour, c.minute, c.second);
        EXPECT_EQ(t.Hour(), c.hour);
        EXPECT_EQ(t.asString(), w1252("März 5, 2010 ") + c.clock);
    }
    // PrintDate returns the previous setting, and with it off operator<< prints the clock only.
    EXPECT_EQ(DMTime::PrintDate(0), 1);
    const DMTime t(date, 14, 7, 9);
    std::ostringstream out;
    out << t;
    EXPECT_EQ(out.str(), "2:07:09 pm");
    EXPECT_EQ(DMTime::PrintDate(1), 0);
}

TEST_F(DMTimeBerlin, FormatsWithStrftime) {
    const DMTime t(DMDate(5, 3, 2010), 14, 7, 9);
    // An empty format gives hours, minutes and seconds; a 62-byte result still comes back, while
    // 63 bytes give the empty string.
    EXPECT_EQ(t.asFormatString(""), "14:07:09");
    EXPECT_EQ(t.asFormatString("%d.%m.%Y %H:%M:%S"), "05.03.2010 14:07:09");
    EXPECT_EQ(t.asFormatString(std::string(62, 'x')), std::string(62, 'x'));
    EXPECT_EQ(t.asFormatString(std::string(63, 'x')), "");  // does not fit
}

TEST_F(DMTimeBerlin, NowAndTodayAgree) {
    const std::time_t before = std::time(nullptr);
    const DMTime now;
    const std::time_t after = std::time(nullptr);
    EXPECT_GE(now.get_time_t(), before);
    EXPECT_LE(now.get_time_t(), after);
    const DMDate today;
    EXPECT_TRUE(DMDate(now) == today || DMDate(now) + 1 == today);  // midnight may pass in between
}
