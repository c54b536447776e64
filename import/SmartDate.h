#pragma once
// The dates of bank files: day.month.year or month/day/year, with two- or
// four-digit years. The order of day and month is not known in advance: it
// is learned, for the whole import, from the first date whose first or
// second number cannot be a month, and is kept class-wide until the import
// entry resets it. With the QIF syntax on, an apostrophe before a two-digit
// year marks a year of the 2000s.
//
// The class-wide state makes one import at a time a rule of the library.

#include "services/DMDate.h"

#include <cstdint>
#include <string>

class Node;

class SmartDate {
public:
    // Also switches the QIF syntax off.
    SmartDate();

    void clear();
    // Reads the text; whether it gave a valid date. A null or empty text
    // changes nothing.
    bool parse(const char* text);
    // Position 0 first number, 1 second number, 2 year; the digits' value.
    void setNumber(int position, const std::string& digits);
    bool isValid() const;
    // The empty date when not valid.
    DMDate getDate() const;
    // The numbers as read (not reordered): "%02d.%02d.%04d".
    std::string asString() const;

    // 0 not known, 1 day before month, 2 month before day.
    static void resetOrder() { sm_order = 0; }
    static int getOrder() { return sm_order; }
    static void setQIFSyntax(bool on) { m_useQIFSyntax = on; }
    static bool isQIFSyntax() { return m_useQIFSyntax; }
    // Takes the window of two-digit years from the node's schema; nothing
    // for a null node.
    static void setupCenturyStart(Node* node);
    static void setCenturyWindowStart(std::uint16_t start) { sm_CenturyWindowStart = start; }
    static std::uint16_t getCenturyWindowStart() { return sm_CenturyWindowStart; }

private:
    void dayMonthYear(unsigned& day, unsigned& month, unsigned& year) const;

    bool m_apostropheSeen = false;
    int m_first = 0;
    int m_second = 0;
    int m_year = 0;
    bool m_valid = true;

    static int sm_order;
    static bool m_useQIFSyntax;
    static std::uint16_t sm_CenturyWindowStart;
};
