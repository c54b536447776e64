/*
 * Describes each holiday as a rule, a set of states and an optional range of years, and computes
 * its date for a year from DMCalendar's Easter date or from a fixed day. The table is built once
 * during static initialisation from temporaries; inYears is chained onto them before they are
 * copied into the vector. isLawIn and isValidIn test an entry against a year and a set of states,
 * and getDateForYear gives its date. PublicHolidayInfo copies a rule, limits included, and binds
 * it to one year.
 */
#include "services/PublicHolidayInfo.h"

#include "services/DMCalendar.h"
#include "services/Encoding.h"

#include <limits>

using BaseServices::BundesLand;

namespace {

// One bit per state, so a set of states is an OR of these, and ALL sets all sixteen.
constexpr BundesLand BW = 0x0001, BY = 0x0002, BE = 0x0004, BB = 0x0008, HB = 0x0010, HH = 0x0020,
                     HE = 0x0040, MV = 0x0080, NI = 0x0100, NW = 0x0200, RP = 0x0400, SL = 0x0800,
                     SN = 0x1000, ST = 0x2000, SH = 0x4000, TH = 0x8000, ALL = 0xFFFF;

// Open ends of a year range: every int year lies between them, so an entry without inYears is law
// in every year.
constexpr int kNoLimitBefore = std::numeric_limits<int>::min();
constexpr int kNoLimitAfter = std::numeric_limits<int>::max();

using Rule = PublicHolidayInfoBase;

std::vector<PublicHolidayInfoBase> buildHolidayTable() {
    const std::string reformationstag = "Reformationstag";
    const std::string frauentag = "Internationaler Frauentag";
    const std::string befreiung = "Tag der Befreiung";
    // Reformationstag appears in three entries whose year ranges meet without overlap (to 2016,
    // 2017, from 2018), so at most one of them is law in any year.
    return {
        Rule("Neujahrstag", 1, 1, ALL),
        Rule("Karfreitag", Rule::EASTER_OFFSET, -2, ALL),
        Rule("Ostermontag", Rule::EASTER_OFFSET, 1, ALL),
        Rule("Tag der Arbeit", 1, 5, ALL),
        Rule("Christi Himmelfahrt", Rule::EASTER_OFFSET, 39, ALL),
        Rule("Pfingstmontag", Rule::EASTER_OFFSET, 50, ALL),
        Rule("Tag der Deutschen Einheit", 3, 10, ALL),
        Rule("1. Weihnachtstag", 25, 12, ALL),
        Rule("2. Weihnachtstag", 26, 12, ALL),
        Rule(w1252("Heilige Drei Könige"), 6, 1, BW | BY | ST),
        Rule("Fronleichnam", Rule::EASTER_OFFSET, 60, BW | BY | HE | NW | RP | SL),
        Rule(reformationstag, 31, 10, BB | MV | SN | ST | TH).inYears(kNoLimitBefore, 2016),
        Rule("Allerheiligen", 1, 11, BW | BY | NW | RP | SL),
        Rule(w1252("Buß- und Bettag"), Rule::WEDNESDAY_BEFORE_NOV_23, -1, SN),
        Rule(w1252("Mariä Himmelfahrt"), 15, 8, BY | SL),
        // The 500th anniversary of the Reformation was a holiday everywhere;
        // four northern states have kept it since.
        Rule(reformationstag, 31, 10, ALL).inYears(2017, 2017),
        Rule(reformationstag, 31, 10, BB | HB | HH | MV | NI | SN | ST | SH | TH).inYears(2018, kNoLimitAfter),
        Rule(frauentag, 8, 3, BE).inYears(2019, 2022),
        Rule(frauentag, 8, 3, BE | MV).inYears(2023, kNoLimitAfter),
        Rule("Weltkindertag", 20, 9, TH).inYears(2019, kNoLimitAfter),
        // Brandenburg keeps the two Sundays of Easter and Whitsun as public
        // holidays; Berlin had the day of liberation off on its 75th and
        // 80th anniversaries only.
        Rule("Ostersonntag", Rule::EASTER_OFFSET, 0, BB),
        Rule("Pfingstsonntag", Rule::EASTER_OFFSET, 49, BB),
        Rule(befreiung, 8, 5, BE).inYears(2020, 2020),
        Rule(befreiung, 8, 5, BE).inYears(2025, 2025),
    };
}

}  // namespace

const std::vector<PublicHolidayInfoBase> g_holiday_Info = buildHolidayTable();

PublicHolidayInfoBase::PublicHolidayInfoBase()
    : m_day(-1), m_month(-1), m_offset(-1), m_states(ALL), m_rule(FIXED_DATE),
      m_firstYear(kNoLimitBefore), m_lastYear(kNoLimitAfter) {}

PublicHolidayInfoBase::PublicHolidayInfoBase(const std::string& name, DateCalcRule rule, int offset,
                                             BundesLand states)
    : m_name(name), m_day(-1), m_month(-1), m_offset(offset), m_states(states), m_rule(rule),
      m_firstYear(kNoLimitBefore), m_lastYear(kNoLimitAfter) {}

PublicHolidayInfoBase::PublicHolidayInfoBase(const std::string& name, int day, int month, BundesLand states)
    : m_name(name), m_day(day), m_month(month), m_offset(-1), m_states(states), m_rule(FIXED_DATE),
      m_firstYear(kNoLimitBefore), m_lastYear(kNoLimitAfter) {}

// A subset test: it asks whether every state passed observes the holiday. BW | BY against Heilige
// Drei Könige gives true, and BW | HE gives false.
bool PublicHolidayInfoBase::isValidIn(BundesLand states) const { return (states & m_states) == states; }

DMDate PublicHolidayInfoBase::getDateForYear(int year) const {
    const unsigned y = static_cast<unsigned>(year);
    switch (m_rule) {
    case FIXED_DATE:
        return DMDate(static_cast<unsigned>(m_day), static_cast<unsigned>(m_month), y);
    case EASTER_OFFSET: {
        const DMDate easter = DMCalendar::easter(year);
        // An empty Easter date is passed on instead of being shifted by the offset.
        return easter.Hash() == 0 ? easter : easter + m_offset;
    }
    case WEDNESDAY_BEFORE_NOV_23: {
        const DMDate nov23(23, 11, y);
        const DMDate nov27(27, 11, y);
        if (nov23.Hash() == 0 || nov27.Hash() == 0) return DMDate(0u, 0u, 0u);  // the empty date
        // Steps back from 23 November by the value WeekDay(0) gives for 27 November; this rule
        // does not read m_offset. If either date cannot be built, the result is the empty date.
        return nov23 - static_cast<int>(nov27.WeekDay(0));
    }
    }
    // Reached only for a rule value outside the enum.
    return DMDate(1, 1, y);
}

// Returns the entry itself so the call can follow a constructor in the table.
PublicHolidayInfoBase& PublicHolidayInfoBase::inYears(int first, int last) {
    m_firstYear = first;
    m_lastYear = last;
    return *this;
}

bool PublicHolidayInfoBase::isLawIn(int year) const { return m_firstYear <= year && year <= m_lastYear; }

PublicHolidayInfo::PublicHolidayInfo(const PublicHolidayInfoBase& rule, int year)
    : PublicHolidayInfoBase(rule), m_year(year) {}
