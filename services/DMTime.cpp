#include "services/DMTime.h"

#include "services/CrossPlatformApi.h"

#include <iomanip>
#include <limits>
#include <ostream>
#include <sstream>

namespace {

// Seconds from 1 January 1901 to 1 January 1970.
constexpr int64_t kSecsTo1970 = 2177452800;
constexpr int64_t kMaxCount = std::numeric_limits<uint32_t>::max();
// The largest Unix time whose count still fits in 32 bits.
constexpr int64_t kMaxUnixTime = kMaxCount - kSecsTo1970;

// Remainder that stays non-negative, for zones west of Greenwich where the
// local count of the earliest times drops below 0.
int64_t positiveMod(int64_t value, int64_t divisor) {
    const int64_t r = value % divisor;
    return r < 0 ? r + divisor : r;
}

}  // namespace

const DMDate DMTime::RefDate(0u, 0u);
const DMDate DMTime::MaxDate(49709u, 0u);
int DMTime::PrintDateFlag = 1;

DMTime::DMTime() : m_secs(0) {
    // Taken from the clock itself rather than from the local wall-clock
    // fields, which are ambiguous in the hour that repeats in autumn.
    set_time_t(static_cast<long>(std::time(nullptr)));
}

DMTime::DMTime(const DMDate& date, unsigned hour, unsigned minute, unsigned second) : m_secs(0) {
    if (date.Hash() == 0) return;
    // GMT count under the assumption that summer time applies.
    const int64_t t1 = (int64_t(date.Hash()) - int64_t(RefDate.Hash())) * 86400 + int64_t(hour) * 3600 -
                       3600 + int64_t(minute) * 60 + second + CrossPlatformApi::timezone();
    if (t1 < 0 || t1 + 3600 > kMaxCount) return;  // not representable
    const uint32_t summer = static_cast<uint32_t>(t1);
    const uint32_t standard = static_cast<uint32_t>(t1 + 3600);
    if (isSummerTime(summer)) {
        // Both readings in summer time: a plain summer-time hour. Otherwise
        // it is the repeated hour, read as standard time.
        m_secs = isSummerTime(standard) ? summer : standard;
    } else {
        // Standard time, unless the hour is the one skipped in spring.
        m_secs = isSummerTime(standard) ? 0 : standard;
    }
}

DMTime::DMTime(unsigned hour, unsigned minute, unsigned second) : DMTime(DMDate(), hour, minute, second) {}

bool DMTime::isSummerTime(uint32_t secs) {
    if (CrossPlatformApi::daylight() == 0) return false;
    const unsigned year = DMDate(secs / 86400, 0u).Year();
    return BeginDST(year) <= secs && secs < EndDST(year);
}

int64_t DMTime::LocalSecs() const {
    int64_t local = int64_t(m_secs) - CrossPlatformApi::timezone();
    // The summer-time test belongs to the GMT count: the limits are GMT.
    if (isSummerTime(m_secs)) local += 3600;
    return local;
}

unsigned DMTime::Hour() const { return static_cast<unsigned>(positiveMod(LocalSecs(), 86400) / 3600); }

unsigned DMTime::Minute() const { return static_cast<unsigned>(positiveMod(LocalSecs(), 3600) / 60); }

unsigned DMTime::Second() const { return m_secs % 60; }

unsigned DMTime::HourGMT() const { return (m_secs % 86400) / 3600; }

unsigned DMTime::MinuteGMT() const { return (m_secs % 3600) / 60; }

bool DMTime::IsDST() const { return isSummerTime(m_secs); }

std::time_t DMTime::get_time_t() const {
    return m_secs <= kSecsTo1970 ? 0 : static_cast<std::time_t>(m_secs - kSecsTo1970);
}

void DMTime::set_time_t(long unixTime) {
    if (unixTime < 0 || unixTime > kMaxUnixTime) {
        m_secs = 0;
        return;
    }
    m_secs = static_cast<uint32_t>(unixTime + kSecsTo1970);
}

int DMTime::CompareTo(const DMTime& other) const {
    if (m_secs < other.m_secs) return -1;
    return m_secs > other.m_secs ? 1 : 0;
}

DMTime DMTime::Max(const DMTime& other) const { return other.m_secs > m_secs ? other : *this; }

DMTime DMTime::Min(const DMTime& other) const { return other.m_secs < m_secs ? other : *this; }

std::string DMTime::asFormatString(const std::string& pattern) const {
    const std::time_t unixTime = get_time_t();
    std::tm local{};
    CrossPlatformApi::localtime_s(&local, &unixTime);
    char buffer[63];
    const size_t written = pattern.empty() ? std::strftime(buffer, 9, "%H:%M:%S", &local)
                                           : std::strftime(buffer, sizeof buffer, pattern.c_str(), &local);
    return std::string(buffer, written);
}

std::string DMTime::asString() const {
    std::ostringstream out;
    out << *this;
    return out.str();
}

bool DMTime::AssertDate(const DMDate& date) { return RefDate <= date && date <= MaxDate; }

uint32_t DMTime::BuildLocal(const DMDate& date, unsigned hour) {
    return (date.Hash() - RefDate.Hash()) * 86400u + hour * 3600u +
           static_cast<uint32_t>(CrossPlatformApi::timezone());
}

uint32_t DMTime::BeginDST(unsigned year) { return BuildLocal(DMDate(31, 3, year).Previous(7), 2); }

// Summer time ends at 3:00 summer time, which is 2:00 standard time; at
// 1:00 the local hour from 1 to 2 would be read as standard time and the
// last two hours of summer time would print an hour behind.
uint32_t DMTime::EndDST(unsigned year) { return BuildLocal(DMDate(31, 10, year).Previous(7), 2); }

int DMTime::PrintDate(int flag) {
    const int previous = PrintDateFlag;
    PrintDateFlag = flag;
    return previous;
}

std::ostream& operator<<(std::ostream& out, const DMTime& time) {
    std::ostringstream text;
    if (DMTime::PrintDateFlag != 0) text << DMDate(time) << ' ';
    const unsigned hour = time.Hour();
    text << (hour > 12 ? hour - 12 : hour) << ':' << std::setfill('0') << std::setw(2) << time.Minute() << ':'
         << std::setw(2) << time.Second() << ' ' << (hour <= 11 ? "am" : "pm");
    return out << text.str();
}
