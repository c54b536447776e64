#pragma once
// The rule of one public holiday, the same rule bound to a year, and the
// table of the holidays the calendar knows.

#include "services/Bundeslaender.h"
#include "services/DMDate.h"

#include <string>
#include <vector>

class PublicHolidayInfoBase {
public:
    enum DateCalcRule {
        FIXED_DATE = 0,               // day and month
        EASTER_OFFSET = 1,            // Easter Sunday plus the offset
        WEDNESDAY_BEFORE_NOV_23 = 2   // Buß- und Bettag
    };

    // Empty name, no day, month or offset, all states, fixed date.
    PublicHolidayInfoBase();
    PublicHolidayInfoBase(const std::string& name, DateCalcRule rule, int offset, BaseServices::BundesLand states);
    PublicHolidayInfoBase(const std::string& name, int day, int month, BaseServices::BundesLand states);

    // True for 0, or when every state of the argument observes the holiday.
    bool isValidIn(BaseServices::BundesLand states) const;
    // The holiday's date in that year (any other rule gives 1 January).
    DMDate getDateForYear(int year) const;

    // Limits the rule to the years from `first` to `last`, both included, for
    // holidays whose states were changed by law.
    PublicHolidayInfoBase& inYears(int first, int last);
    // Whether the rule is law in that year; without limits, in every year.
    bool isLawIn(int year) const;

    const std::string& getName() const { return m_name; }
    int getDay() const { return m_day; }
    int getMonth() const { return m_month; }
    int getOffset() const { return m_offset; }
    BaseServices::BundesLand getStates() const { return m_states; }
    DateCalcRule getRule() const { return m_rule; }

protected:
    std::string m_name;
    int m_day;
    int m_month;
    int m_offset;
    BaseServices::BundesLand m_states;
    DateCalcRule m_rule;
    int m_firstYear;
    int m_lastYear;
};

class PublicHolidayInfo : public PublicHolidayInfoBase {
public:
    PublicHolidayInfo(const PublicHolidayInfoBase& rule, int year);

    int getYear() const { return m_year; }
    DMDate getDate() const { return getDateForYear(m_year); }

private:
    int m_year;
};

// The holidays the calendar knows, in the order in which they are consulted.
// A holiday whose states changed by law has one entry per period.
extern const std::vector<PublicHolidayInfoBase> g_holiday_Info;
