/*
 * Converts a printed tax number into its parts for a given state. The state code comes from
 * setBundesland or is derived by setFinanzamtNr, and every setter reruns processSteuernummer,
 * which splits the digits into office part, district and tail. The getters recombine these into
 * the 13-character federal form, an office number rebuilt from the printed number, a short display
 * office number and a per-state input mask.
 */
#include "app/Elster/ElsterData/ElsterSteuernummer.h"

#include "base/StringFunctions.h"

#include <cctype>
#include <cstdlib>

namespace {

const char* const kUnknownMask = "????????";

bool inList(int code, std::initializer_list<int> codes) {
    for (int c : codes)
        if (c == code) return true;
    return false;
}

}  // namespace

// Masks are keyed by state code; codes not listed fall back to kUnknownMask.
ElsterSteuernummer::ElsterSteuernummer()
    : m_masks{{28, "12345/12345"},   {9, "123/123/12345"},  {91, "123/123/12345"},   {92, "123/123/12345"},
              {11, "12/123/01234"},  {30, "012/123/12345"}, {24, "12/123/12345"},    {22, "12/123/12345"},
              {26, "(0)12/123/12345"}, {40, "123/123/12345"}, {23, "12/123/12345"},  {5, "123/1234/1234"},
              {51, "123/1234/1234"}, {52, "123/1234/1234"}, {53, "123/1234/1234"},   {27, "12/123/1234/1"},
              {10, "123/123/12345"}, {32, "123/123/12345"}, {31, "123/123/12345"},   {21, "12/123/12345"},
              {41, "123/123/12345"}} {}

ElsterSteuernummer::~ElsterSteuernummer() = default;

void ElsterSteuernummer::setSteuernummer(const std::string& printed) {
    m_printed = printed;
    processSteuernummer();
}

void ElsterSteuernummer::setBundesland(int stateCode) {
    m_stateCode = stateCode;
    m_stateCodeText = StringFunctions::intToString(stateCode);
    processSteuernummer();
}

void ElsterSteuernummer::setFinanzamtNr(int officeNumber) {
    m_officeNumber = officeNumber;
    const std::string text = StringFunctions::intToString(officeNumber);
    // Office numbers whose text starts with 5 or 9 take the state from the thousands, others from
    // the hundreds: 5123 gives 5, 9201 gives 9, 2801 gives 28. m_stateCodeText is not updated
    // here.
    m_stateCode = !text.empty() && (text[0] == '5' || text[0] == '9') ? officeNumber / 1000 : officeNumber / 100;
    processSteuernummer();
}

bool ElsterSteuernummer::processSteuernummer() {
    // With no state code nothing is changed and false is returned.
    if (m_stateCode == 0) return false;
    if (m_printed.empty()) {
        m_digits = "0000000000";
        m_officePart = "0000";
        m_district = "000";
        m_tail = "00000";
        return true;
    }
    m_digits.clear();
    for (char c : m_printed)
        if (std::isdigit(static_cast<unsigned char>(c))) m_digits += c;
    // State 5 splits 4 district and 4 tail digits; every other state splits 3 and 5.
    const std::size_t districtLength = m_stateCode == 5 ? 4 : 3;
    const std::size_t tailLength = m_stateCode == 5 ? 4 : 5;
    // At least two office digits are needed, otherwise the previous parts stay. E.g.
    // "133/815/08150" in state 9 gives 11 digits: office "133", district "815", tail "08150".
    if (m_digits.size() >= districtLength + tailLength + 2) {
        const std::size_t officeLength = m_digits.size() - districtLength - tailLength;
        m_officePart = m_digits.substr(0, officeLength);
        m_district = m_digits.substr(officeLength, districtLength);
        m_tail = m_digits.substr(officeLength + districtLength);
    }
    // In state 26 a three-digit office part loses its leading digit, so "(0)12" becomes "12".
    if (m_stateCode == 26 && m_officePart.size() == 3) m_officePart.erase(0, 1);
    return true;
}

std::string ElsterSteuernummer::getSteuernummerMask(int stateCode) const {
    // A state code of 0 means the current one.
    const auto found = m_masks.find(stateCode == 0 ? m_stateCode : stateCode);
    return found == m_masks.end() ? kUnknownMask : found->second;
}

std::string ElsterSteuernummer::getElsterFinanzamtNr() const {
    return StringFunctions::expand(StringFunctions::intToString(m_officeNumber), 4, '0');
}

std::string ElsterSteuernummer::getElsterSteuernummer() const {
    // E.g. office 9133, district "815" and tail "08150" give "9133081508150", exactly 13
    // characters; anything longer becomes 13 zeros.
    const std::string federal = getElsterFinanzamtNr() + "0" + m_district + m_tail;
    if (federal.size() > 13) return std::string(13, '0');
    return StringFunctions::expand(federal, 13, ' ');
}

int ElsterSteuernummer::getFinAmtFromSteuernummer() const {
    // If the state text and office part together have 3 or fewer characters, the result is 0.
    if (m_stateCodeText.size() + m_officePart.size() <= 3) return 0;
    // Leading state digits are added until there are 4 characters: state "9" with office "133"
    // gives 9133, and state "28" with "12" gives 2812; an office part longer than 4 keeps the
    // whole state text.
    const std::string prefix = m_officePart.size() > 4
                                   ? m_stateCodeText
                                   : m_stateCodeText.substr(0, 4 - m_officePart.size());
    return std::atoi((prefix + m_officePart).c_str());
}

std::string ElsterSteuernummer::getDisplayFinAmtNr() const {
    if (static_cast<unsigned>(m_officeNumber) <= 1000u) return "??";
    const std::string text = StringFunctions::intToString(m_officeNumber);
    if (inList(m_stateCode, {5, 9, 10, 30, 31, 32, 40, 41})) return text.size() > 1 ? text.substr(1, 3) : "";
    if (inList(m_stateCode, {11, 21, 22, 23, 24, 26, 27, 28})) return text.size() > 2 ? text.substr(2, 2) : "";
    return std::string();
}

std::string ElsterSteuernummer::getSteuernummerOhneFinAmt() const { return m_district + "/" + m_tail; }
