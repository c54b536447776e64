#include "base/Date.h"

#include "base/ValidatedBuffer.h"
#include "services/Clock.h"
#include "services/CrossPlatformApi.h"

#include <climits>
#include <cstdlib>

static_assert(sizeof(std::time_t) == 8, "dates after 2038 need a 64-bit time value");

namespace {

constexpr std::time_t kSecondsPerDay = 86400;

// Splits the moment into local time; false when the C library cannot,
// which the platform layer reports by leaving the parts as they were.
bool splitLocal(std::time_t moment, std::tm& parts) {
    parts = std::tm{};
    CrossPlatformApi::localtime_s(&parts, &moment);
    return parts.tm_mday != 0;
}

std::tm localParts(std::time_t moment) {
    std::tm parts;
    splitLocal(moment, parts);
    return parts;
}

}  // namespace

cDate::cDate(const std::string& text) : m_time(kInvalid) {
    fromString(text);
}

cDate::cDate(unsigned year, unsigned month, unsigned day) : m_time(kInvalid) {
    setDate(year, month, day);
}

cDate::cDate(std::time_t moment) : m_time(correctTimeZone(moment)) {}

cDate cDate::today() {
    return cDate(cClock::now());
}

std::time_t cDate::correctTimeZone(std::time_t moment) {
    std::tm parts;
    if (!splitLocal(moment, parts)) return kInvalid;
    parts.tm_hour = 12;
    parts.tm_min = 0;
    parts.tm_sec = 0;
    return std::mktime(&parts);
}

bool cDate::setDate(unsigned year, unsigned month, unsigned day) {
    if (month == 0 || day == 0) {
        m_time = kInvalid;
        return false;
    }
    if (year < 100)
        year += 2000;
    else if (year <= 1900)
        return false;
    // The C library's calendar counts in int.
    if (year > INT_MAX || month > INT_MAX || day > INT_MAX) return false;

    // Today's daylight-saving flag: a date of the other season lies an hour
    // away from noon.
    std::tm parts;
    if (!splitLocal(cClock::now(), parts)) parts.tm_isdst = -1;
    parts.tm_sec = 0;
    parts.tm_min = 0;
    parts.tm_hour = 12;
    parts.tm_mday = static_cast<int>(day);
    parts.tm_mon = static_cast<int>(month) - 1;
    parts.tm_year = static_cast<int>(year) - 1900;
    m_time = std::mktime(&parts);
    return m_time != kInvalid;
}

bool cDate::fromString(const std::string& text) {
    if (text.empty() || text.size() > 10) return false;
    const std::size_t first = text.find('.');
    if (first == std::string::npos) return false;
    const std::size_t second = text.find('.', first + 1);
    if (second == std::string::npos || text.find('.', second + 1) != std::string::npos) return false;
    // At most eight characters per part: atoi cannot overflow. A negative
    // number becomes a huge unsigned one, which setDate refuses.
    const int day = std::atoi(text.substr(0, first).c_str());
    const int month = std::atoi(text.substr(first + 1, second - first - 1).c_str());
    const int year = std::atoi(text.substr(second + 1).c_str());
    return setDate(static_cast<unsigned>(year), static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::string cDate::format(const std::string& pattern) const {
    if (m_time == kInvalid) return std::string();
    std::tm parts;
    if (!splitLocal(m_time, parts)) return std::string();
    ValidatedBuffer buffer(static_cast<unsigned>(pattern.size()) + 32, '\0');
    const std::size_t written = std::strftime(buffer.get(), buffer.getSize(), pattern.c_str(), &parts);
    return written == 0 ? std::string() : std::string(buffer.getConst(), written);
}

std::string cDate::asString() const {
    return format("%d.%m.%Y");
}

int cDate::getDayOfWeek() const {
    return localParts(m_time).tm_wday;
}

int cDate::getDay() const {
    return localParts(m_time).tm_mday;
}

int cDate::getMonth() const {
    return localParts(m_time).tm_mon + 1;
}

int cDate::getYear() const {
    return localParts(m_time).tm_year + 1900;
}

cDate& cDate::operator+=(const cDateSpan& span) {
    m_time += static_cast<std::time_t>(span.getDays()) * kSecondsPerDay;
    return *this;
}

cDate& cDate::operator-=(const cDateSpan& span) {
    m_time -= static_cast<std::time_t>(span.getDays()) * kSecondsPerDay;
    return *this;
}

cDate cDate::operator+(const cDateSpan& span) const {
    cDate moved(*this);
    return moved += span;
}

cDate cDate::operator-(const cDateSpan& span) const {
    cDate moved(*this);
    return moved -= span;
}

cDateSpan cDate::operator-(const cDate& other) const {
    // Two dates of different seasons are a whole number of days apart give
    // or take an hour; truncating would lose a day.
    const std::time_t difference = m_time - other.m_time;
    const std::time_t half = kSecondsPerDay / 2;
    const std::time_t rounded = difference >= 0 ? difference + half : difference - half;
    return cDateSpan(static_cast<int>(rounded / kSecondsPerDay));
}
