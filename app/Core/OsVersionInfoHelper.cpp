/*
 * Classifies the running system, or one the caller gives, from its reported version numbers. The
 * constructor stores the version and calls setupLocalData. That call derives the kind and the
 * packed system version, which getName, getOsFamilyName and the Leopard tests read.
 * currentOsVersion fills an OsVersion from Qt's system information.
 */
#include "app/Core/OsVersionInfoHelper.h"

#include "services/Encoding.h"

#include <QString>
#include <QStringList>
#include <QSysInfo>

#include <algorithm>

namespace {

// A number as one packed decimal digit, as the Mac system reports its
// version (its minor and maintenance numbers stop at 9).
unsigned digit(int number) { return static_cast<unsigned>(std::clamp(number, 0, 9)); }

}  // namespace

OsVersionInfoHelper::OsVersionInfoHelper() : OsVersionInfoHelper(currentOsVersion()) {}

OsVersionInfoHelper::OsVersionInfoHelper(const OsVersion& version) : m_version(version) { setupLocalData(); }

OsVersionInfoHelper::~OsVersionInfoHelper() = default;

int OsVersionInfoHelper::infoCount() const { return 2; }

std::string OsVersionInfoHelper::toString(unsigned index, std::string& label, std::string& extra) {
    extra.clear();
    switch (index) {
    case 0: label = "Betriebssystem"; return getName();
    case 1: label = "Version"; return m_subName;
    default: label = w1252("Ungültiger Index"); return "Fehler";
    }
}

bool OsVersionInfoHelper::setupLocalData() {
    m_systemVersion = 0;
    // Every system not reported as a Mac counts as Linux, with a packed version of 0.
    if (!m_version.macOs) {
        m_kind = Linux;
        return true;
    }
    // Major numbers are clamped to two digits so each fits its nibble. 10.6.8 packs as 0x1068, and
    // 10.15.7 as 0x1097 because the minor digit stops at 9.
    const int major = std::clamp(m_version.major, 0, 99);
    m_systemVersion =
        digit(major / 10) << 12 | digit(major % 10) << 8 | digit(m_version.minor) << 4 | digit(m_version.maintenance);
    m_kind = MacOsOld;
    // Only major 10 is split by its minor number. 10.4 and earlier, like any major below 10, stay
    // MacOsOld, and every major above 10 is MacOsNew.
    if (m_version.major == 10) {
        if (m_version.minor == 5) m_kind = MacOsLeopard;
        if (m_version.minor == 6) m_kind = MacOsSnowLeopard;
        if (m_version.minor == 7) m_kind = MacOsLion;
        if (m_version.minor > 7) m_kind = MacOsNew;
    } else if (m_version.major > 10) {
        m_kind = MacOsNew;
    }
    return true;
}

std::string OsVersionInfoHelper::getName() const {
    switch (m_kind) {
    case MacOsLeopard: return "Mac OS X Leopard";
    case MacOsSnowLeopard: return "Mac OS X Snow Leopard";
    case MacOsLion: return "Mac OS X Lion";
    case MacOsNew: return "Mac OS X (new)";
    case Linux: return Encoding::fromQString(QString::fromStdString(m_version.distribution));
    default: return "Mac OS X (old)";
    }
}

std::string OsVersionInfoHelper::getOsFamilyName() const { return m_kind == Linux ? "Linux" : "MacOS"; }

// 0x104F is the highest value below 10.5.0 (0x1050), so any 10.5 or later passes; 0x105F likewise
// admits 10.6 onward.
bool OsVersionInfoHelper::isLeopardOrHigher() const { return m_version.macOs && m_systemVersion > 0x104F; }

bool OsVersionInfoHelper::isSnowLeopardOrHigher() const { return m_version.macOs && m_systemVersion > 0x105F; }

OsVersion OsVersionInfoHelper::currentOsVersion() {
    OsVersion version;
    // Older and newer Qt releases name the Mac system differently, so both names count.
    version.macOs = QSysInfo::productType() == "osx" || QSysInfo::productType() == "macos";
    const QStringList numbers = QSysInfo::productVersion().split('.');
    // Missing parts read as 0, so "11" gives 11.0.0.
    version.major = numbers.value(0).toInt();
    version.minor = numbers.value(1).toInt();
    version.maintenance = numbers.value(2).toInt();
    version.distribution = QSysInfo::prettyProductName().toStdString();
    return version;
}
