/*
 * Tests the German public-holiday calendar in DMCalendar and the state table in Bundeslaender.
 * States are single-bit masks; per the cases below, mask 0 admits every holiday, while a mask
 * counts a holiday only when it is valid in all of its states. Helpers compute a reference Easter
 * date, list the state codes of a named holiday in a year, and collect the names of a list.
 */
#include "services/Bundeslaender.h"
#include "services/DMCalendar.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each code is one bit, matching the check at the end that the i-th constant is 1 << i.
constexpr BaseServices::BundesLand BY = 0x0002, BE = 0x0004, BB = 0x0008, HE = 0x0040, SN = 0x1000;

// Easter by the anonymous Gregorian algorithm, independent of the
// calendar's own computus.
DMDate referenceEaster(int y) {
    // For 2010: a = 15, h = 9, l = 4, m = 0, so 9 + 4 + 114 = 127 gives month 127 / 31 = 4 and day
    // 127 % 31 + 1 = 4, i.e. 4 April.
    const int a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4, f = (b + 8) / 25, g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30, i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return DMDate(unsigned(day), unsigned(month), unsigned(y));
}

// The codes of the states in which the holiday of that name counts in that
// year, blank-separated; "-" when the holiday does not exist that year.
std::string statesOf(const std::string& name, int year) {
    const Bundeslaender states;
    // Mask 0 lists holidays of any single state; the first entry with the name decides the result.
    const PublicHolidayInfoList all =
        DMCalendar::getPublicHolidaysInPeriod(DMDate(1, 1, unsigned(year)), DMDate(31, 12, unsigned(year)), 0);
    for (const PublicHolidayInfo& holiday : all) {
        if (holiday.getName() != name) continue;
        std::string codes;
        // Codes come in table order of the state bits, so the expected strings follow that order,
        // not the alphabet.
        for (int i = 0; i < Bundeslaender::kCount; ++i) {
            const BaseServices::BundesLand bit = Bundeslaender::getBundesLandConstants()[i];
            if (!holiday.isValidIn(bit)) continue;
            if (!codes.empty()) codes += ' ';
            codes += states.getName(bit, false);
        }
        return codes;
    }
    return "-";
}

std::vector<std::string> namesOf(const PublicHolidayInfoList& list) {
    std::vector<std::string> names;
    for (const PublicHolidayInfo& holiday : list) names.push_back(holiday.getName());
    return names;
}

}  // namespace

TEST(DMCalendar, EasterSunday) {
    EXPECT_EQ(DMCalendar::easter(2010), DMDate(4, 4, 2010));
    EXPECT_EQ(DMCalendar::easter(2008), DMDate(23, 3, 2008));
    EXPECT_EQ(DMCalendar::easter(2011), DMDate(24, 4, 2011));
    EXPECT_EQ(DMCalendar::easter(2000), DMDate(23, 4, 2000));
    EXPECT_EQ(DMCalendar::easter(2285), DMDate(22, 3, 2285));
    // ASSERT stops at the first mismatching year rather than reporting thousands.
    for (int year = 1583; year <= 4099; ++year) {
        SCOPED_TRACE(year);
        ASSERT_EQ(DMCalendar::easter(year), referenceEaster(year));
    }
    // Years no date can hold give no date, and no overflow on the way.
    EXPECT_EQ(DMCalendar::easter(-5).Hash(), 0u);
    EXPECT_EQ(DMCalendar::easter(2147483647).Hash(), 0u);
}

TEST(DMCalendar, BussUndBettagIsTheWednesdayBeforeNovember23) {
    // The name is checked first, so a reordered table fails here instead of testing another rule.
    const PublicHolidayInfoBase& rule = g_holiday_Info[13];
    ASSERT_EQ(rule.getName(), w1252("Buß- und Bettag"));
    EXPECT_EQ(rule.getDateForYear(2010), DMDate(17, 11, 2010));
    EXPECT_EQ(rule.getDateForYear(2011), DMDate(16, 11, 2011));
    EXPECT_EQ(rule.getDateForYear(2012), DMDate(21, 11, 2012));
    // WeekDay(0) of 3 is Wednesday here; the Wednesday before 23 November falls on 16 to 22
    // November, e.g. 17 Nov 2010 with 23 Nov a Tuesday.
    for (int year = 1990; year < 2100; ++year) {
        const DMDate date = rule.getDateForYear(year);
        EXPECT_EQ(date.WeekDay(0), 3u) << year;
        EXPECT_TRUE(date >= DMDate(16, 11, unsigned(year)) && date <= DMDate(22, 11, unsigned(year))) << year;
    }
}

TEST(DMCalendar, HolidaysOnOneDate) {
    // In 2008 Christi Himmelfahrt fell on 1 May, so table entries 3 and 4 both match, in table
    // order.
    const HolidaysOnDate mayDay = DMCalendar::getPublicHolidayInfo(DMDate(1, 5, 2008));
    ASSERT_EQ(mayDay.m_count, 2);
    EXPECT_EQ(mayDay.m_holidays[0], &g_holiday_Info[3]);
    EXPECT_EQ(mayDay.m_holidays[1], &g_holiday_Info[4]);
    EXPECT_EQ(DMCalendar::getPublicHolidayInfo(DMDate(2, 5, 2008)).m_count, 0);
    EXPECT_EQ(DMCalendar::getPublicHolidayInfo(DMDate(0u, 0u, 0u)).m_count, 0);
}

TEST(DMCalendar, IsPublicHolidayTellsNoneFromNotHere) {
    // On 1 Nov 2010 Allerheiligen holds in BY but not SN and Reformationstag the reverse, so BY |
    // SN finds no holiday valid in both and gives 2.
    const struct {
        DMDate date;
        BaseServices::BundesLand states;
        int expected;  // 0 a holiday there, 2 a holiday elsewhere only, 1 none
    } cases[] = {
        {DMDate(6, 1, 2010), HE, 2},
        {DMDate(6, 1, 2010), BY, 0},
        {DMDate(7, 1, 2010), BY, 1},
        {DMDate(1, 11, 2010), BY | SN, 2},
        {DMDate(1, 11, 2010), 0, 0},
        {DMDate(25, 12, 2010), 0xFFFF, 0},
        {DMDate(6, 1, 2010), 0xFFFF, 2},
        {DMDate(0u, 0u, 0u), 0, 1},
        // Easter and Whitsun Sunday in Brandenburg only
        {DMDate(31, 3, 2024), BB, 0},
        {DMDate(31, 3, 2024), BE, 2},
        {DMDate(19, 5, 2024), BB, 0},
        {DMDate(19, 5, 2024), 0xFFFF, 2},
        {DMDate(30, 3, 2024), BB, 1},
        // 8 May in Berlin in 2020 and 2025 only
        {DMDate(8, 5, 2020), BE, 0},
        {DMDate(8, 5, 2020), BB, 2},
        {DMDate(8, 5, 2025), BE, 0},
        {DMDate(8, 5, 2021), BE, 1},
        {DMDate(8, 5, 2024), BE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.AsString() << " states " << c.states);
        EXPECT_EQ(DMCalendar::isPublicHoliday(c.date, c.states), c.expected);
    }
}

TEST(DMCalendar, StatesOfEachHolidayFollowTheLawOfTheYear) {
    // Names are converted with w1252 because the calendar stores Windows-1252 names.
    const struct {
        const char* name;  // UTF-8
        int year;
        const char* states;
    } cases[] = {
        {"Heilige Drei Könige", 2021, "BW BY ST"},
        {"Fronleichnam", 2010, "BW BY HE NW RP SL"},
        {"Allerheiligen", 2010, "BW BY NW RP SL"},
        {"Mariä Himmelfahrt", 2010, "BY SL"},
        {"Buß- und Bettag", 2010, "SN"},
        {"Reformationstag", 2016, "BB MV SN ST TH"},
        {"Reformationstag", 2017, "BW BY BE BB HB HH HE MV NI NW RP SL SN ST SH TH"},
        {"Reformationstag", 2018, "BB HB HH MV NI SN ST SH TH"},
        {"Internationaler Frauentag", 2018, "-"},
        {"Internationaler Frauentag", 2019, "BE"},
        {"Internationaler Frauentag", 2023, "BE MV"},
        {"Weltkindertag", 2018, "-"},
        {"Weltkindertag", 2019, "TH"},
        {"Ostersonntag", 2010, "BB"},
        {"Pfingstsonntag", 2024, "BB"},
        {"Tag der Befreiung", 2019, "-"},
        {"Tag der Befreiung", 2020, "BE"},
        {"Tag der Befreiung", 2021, "-"},
        {"Tag der Befreiung", 2025, "BE"},
        {"Tag der Befreiung", 2026, "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.year);
        EXPECT_EQ(statesOf(w1252(c.name), c.year), c.states);
    }
}

TEST(DMCalendar, PeriodsAcrossTheTurnOfTheYearComeInDateOrder) {
    const PublicHolidayInfoList bavaria =
        DMCalendar::getPublicHolidaysInPeriod(DMDate(20, 12, 2010), DMDate(10, 1, 2011), BY);
    EXPECT_EQ(namesOf(bavaria), (std::vector<std::string>{"1. Weihnachtstag", "2. Weihnachtstag", "Neujahrstag",
                                                          w1252("Heilige Drei Könige")}));
    std::vector<int> years;
    for (const PublicHolidayInfo& h : bavaria) years.push_back(h.getYear());
    EXPECT_EQ(years, (std::vector<int>{2010, 2010, 2011, 2011}));

    // Same date: table order, which the date sort keeps.
    const PublicHolidayInfoList may = DMCalendar::getPublicHolidaysInPeriod(DMDate(1, 5, 2008), DMDate(1, 5, 2008), 0);
    EXPECT_EQ(namesOf(may), (std::vector<std::string>{"Tag der Arbeit", "Christi Himmelfahrt"}));

    // Over several years the sort interleaves what the years appended.
    const PublicHolidayInfoList years3 =
        DMCalendar::getPublicHolidaysInPeriod(DMDate(1, 1, 2009), DMDate(31, 12, 2011), 0xFFFF);
    // The all-states mask keeps only holidays valid everywhere, 27 over the three years, checked
    // to be in non-decreasing date order.
    EXPECT_EQ(years3.size(), 27u);
    DMDate previous(1, 1, 2009);
    for (const PublicHolidayInfo& h : years3) {
        EXPECT_LE(previous, h.getDate());
        previous = h.getDate();
    }
}

TEST(DMCalendar, PeriodsThatCannotBeListed) {
    PublicHolidayInfoList list;
    // A reversed period, an empty start date or a span of millennia yields nothing;
    // appendPublicHolidaysInPeriod then returns 0 and leaves the caller's list untouched.
    EXPECT_TRUE(DMCalendar::getPublicHolidaysInPeriod(DMDate(10, 1, 2011), DMDate(20, 12, 2010), 0).empty());
    EXPECT_EQ(DMCalendar::appendPublicHolidaysInPeriod(DMDate(1, 1, 2011), DMDate(31, 12, 2010), 0, list), 0);
    EXPECT_TRUE(DMCalendar::getPublicHolidaysInPeriod(DMDate(0u, 0u, 0u), DMDate(1, 1, 2010), 0).empty());
    // A span of millennia would only fill memory.
    EXPECT_TRUE(DMCalendar::getPublicHolidaysInPeriod(DMDate(1, 1, 2000), DMDate(1, 1, 2000000), 0).empty());
    EXPECT_TRUE(list.empty());
}

TEST(Bundeslaender, NamesCodesAndIds) {
    const Bundeslaender states;
    // The flag picks the long name over the code; 0 gives "XX", a two-bit mask like 3 gives the
    // error name, and getBundesLand matches long names case-sensitively.
    EXPECT_EQ(states.getName(0xFFFF, false), "Alle");
    EXPECT_EQ(states.getName(0xFFFF, true), "Unbekanntes Bundesland");
    EXPECT_EQ(states.getName(0, false), "XX");
    EXPECT_EQ(states.getName(3, true), "Fehler");
    EXPECT_EQ(states.getName(0x0001, true), w1252("Baden-Württemberg"));
    EXPECT_EQ(states.getName(0x8000, false), "TH");
    EXPECT_EQ(states.getBundesLand("Bayern"), 0x0002u);
    EXPECT_EQ(states.getBundesLand(w1252("Thüringen")), 0x8000u);
    EXPECT_EQ(states.getBundesLand("Unbekanntes Bundesland"), 0u);
    EXPECT_EQ(states.getBundesLand("bayern"), 0u);

    const struct {
        int id;
        BaseServices::BundesLand mask;
    } ids[] = {{-1, 0}, {1, 0x0001}, {7, 0x0040}, {16, 0x8000}, {0, 0xFFFF}, {17, 0xFFFF}, {-2, 0xFFFF}};
    // Ids 1 to 16 map to bit id - 1, e.g. 7 to 0x0040; -1 maps to 0 and other ids, including 0, 17
    // and -2, to 0xFFFF.
    for (const auto& c : ids) EXPECT_EQ(Bundeslaender::mapBundesLandId2BundeLand(c.id), c.mask) << c.id;

    const BaseServices::BundesLand* bits = Bundeslaender::getBundesLandConstants();
    for (int i = 0; i < Bundeslaender::kCount; ++i) EXPECT_EQ(bits[i], 1u << i);
}
