/*
 * Splits a date text at apostrophes, hyphens, dots and slashes into two numbers and a year. It
 * learns the order of day and month from the first number above 12, and it widens two-digit years
 * by the century window. The order, the QIF flag and the window are class-wide, and the order
 * holds for every SmartDate until resetOrder. Each parse first clears the instance's numbers and
 * validity; isValid and getDate put the numbers in the learned order before the calendar check.
 */
#include "import/SmartDate.h"

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"

#include <climits>
#include <cstdio>

int SmartDate::sm_order = 0;
bool SmartDate::m_useQIFSyntax = false;
std::uint16_t SmartDate::sm_CenturyWindowStart = 30;

namespace {

// The value of a digit text, held at INT_MAX rather than overflowing; 0 for
// an empty text.
int digitValue(const std::string& digits) {
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Caps a long run of digits, so "99999999999" gives INT_MAX instead of overflowing.
        if (value > INT_MAX) return INT_MAX;
    }
    return static_cast<int>(value);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

SmartDate::SmartDate() {
    clear();
    // Each construction switches the class-wide QIF flag off, so a flag set before a SmartDate is
    // made is lost.
    m_useQIFSyntax = false;
}

void SmartDate::clear() {
    m_first = m_second = m_year = 0;
    m_apostropheSeen = false;
    m_valid = true;
}

bool SmartDate::parse(const char* text) {
    if (!text || !*text) return false;
    clear();
    std::string current;
    int ended = 0;
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        if (isDigit(c)) {
            current += c;
        } else if (c == '\'' || c == '-' || c == '.' || c == '/') {
            // The apostrophe counts only as the second separator, the one before the year, as in
            // "1/2'05".
            if (c == '\'' && ended == 1 && m_useQIFSyntax) m_apostropheSeen = true;
            setNumber(ended, current);
            ++ended;
            current.clear();
        }
        // Blanks, letters and other punctuation are passed over.
    }
    // Fewer than two separators is no date. With exactly two, the trailing digits are the year;
    // with more, the year was already set from the third field, as in "05.03.2012.".
    if (ended < 2)
        m_valid = false;
    else if (ended == 2)
        setNumber(2, current);
    return isValid();
}

void SmartDate::setNumber(int position, const std::string& digits) {
    const int value = digitValue(digits);
    switch (position) {
    case 0:
        m_first = value;
        // A first number above 12 must be the day, which sets order 1; if order 2 was learned
        // already, this date contradicts it and is invalid.
        if (value > 12) {
            if (sm_order == 0) sm_order = 1;
            else if (sm_order == 2) m_valid = false;
        }
        break;
    case 1:
        m_second = value;
        // A second number above 12 must be the day, which sets order 2, or is invalid under order
        // 1: "01/15/2004" sets order 2.
        if (value > 12) {
            if (sm_order == 0) sm_order = 2;
            else if (sm_order == 1) m_valid = false;
        }
        break;
    case 2:
        m_year = value;
        // Only one- or two-digit years are widened: with window 30, "05" becomes 2005 and "75"
        // becomes 1975, while "0075" stays 75.
        if (digits.size() <= 2) {
            // "'45" first becomes 2045, which both window checks below then pass over.
            if (m_useQIFSyntax && m_apostropheSeen) m_year += 2000;
            if (m_year <= sm_CenturyWindowStart)
                m_year += 2000;
            else if (m_year <= 99)
                m_year += 1900;
        }
        break;
    default:
        break;
    }
}

void SmartDate::dayMonthYear(unsigned& day, unsigned& month, unsigned& year) const {
    // Until an order has been learned, the day is taken to come first.
    const bool monthFirst = sm_order == 2;
    day = static_cast<unsigned>(monthFirst ? m_second : m_first);
    month = static_cast<unsigned>(monthFirst ? m_first : m_second);
    year = static_cast<unsigned>(m_year);
}

bool SmartDate::isValid() const {
    if (!m_valid) return false;
    unsigned day, month, year;
    dayMonthYear(day, month, year);
    return DMDate::DayWithinMonth(month, day, year);
}

DMDate SmartDate::getDate() const {
    if (!isValid()) return DMDate(0u, 0u, 0u);
    unsigned day, month, year;
    dayMonthYear(day, month, year);
    return DMDate(day, month, year);
}

std::string SmartDate::asString() const {
    char text[48];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", m_first, m_second, m_year);
    return text;
}

void SmartDate::setupCenturyStart(Node* node) {
    if (node) sm_CenturyWindowStart = node->getSchemaContext().getCenturyWindowStart();
}
