/*
 * Answers version questions by reading a bundle-style Info.ini found in the executable's folder or
 * one above it, mapping Windows-style keys such as ProductName to bundle keys. Nothing is cached,
 * so each getter searches the folders again. readVersionNumbers fills four integer parts for both
 * getFileVersion and the string compare.
 */
#include "app/Core/VersionInfo.h"

#include "base/IniFile.h"
#include "services/Encoding.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iostream>
#include <sstream>

namespace {

const char* const kInfoFile = "Info.ini";
const char* const kGroup = "Bundle";
const char* const kName = "CFBundleName";

// The value of the key in the first "Info.ini" with a name, looking in the
// path and then in each folder above it; empty when there is none.
std::string bundleValue(std::string path, const char* key) {
    // Each pass tries the current folder and then drops its last component; a path without a slash
    // is tried once and then ends the loop.
    while (!path.empty()) {
        const std::string candidate = path + "/" + kInfoFile;
        const std::string::size_type slash = path.rfind('/');
        path = slash == std::string::npos ? std::string() : path.substr(0, slash);
        if (!QFileInfo(Encoding::toQString(candidate)).isFile()) continue;
        cIniFile info(candidate, false, true);
        // A file without a bundle name is skipped as if absent, so the search continues upward.
        if (info.GetString(kGroup, kName, "").empty()) continue;
        // The value is read as UTF-8 and converted through Encoding. A missing key in the found
        // file gives empty text instead of continuing upward.
        return Encoding::fromQString(QString::fromUtf8(info.GetString(kGroup, key, "").c_str()));
    }
    return std::string();
}

// The bundle key a question reads; null for a question it does not answer.
const char* bundleKey(const std::string& key) {
    if (key == "ProductName") return kName;
    // All three questions read the same bundle version; getStringFileInfo then turns the first two
    // into build text.
    if (key == "ProductVersion" || key == "ProductBuildVersion" || key == "Version") return "CFBundleVersion";
    if (key == "LegalCopyright") return "NSHumanReadableCopyright";
    return nullptr;
}

// Reads up to four decimal numbers separated by "." into the parts, in
// order, stopping behind the first part that is not all number; the parts
// not read stay as they are. Numbers beyond the integers' range are cut to
// it.
void readVersionNumbers(std::string text, int* const parts[4]) {
    std::replace(text.begin(), text.end(), '.', ' ');
    std::istringstream numbers(text);
    std::string token;
    for (int i = 0; i < 4 && numbers >> token; ++i) {
        char* end = nullptr;
        const long long number = std::strtoll(token.c_str(), &end, 10);
        // A token with no leading digits, like "x" in "1.x.3", stops reading with only the first
        // part set.
        if (end == token.c_str()) return;
        *parts[i] = static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
        // Trailing characters end reading after the number is stored: "12.3a.7" sets 12 and 3 and
        // leaves the last two parts untouched.
        if (*end != '\0') return;
    }
}

}  // namespace

VersionInfo::VersionInfo(const char* executablePath) {
    if (executablePath) setExeName(executablePath);
}

VersionInfo::~VersionInfo() = default;

bool VersionInfo::setExeName(const char* executablePath) {
    m_executablePath = executablePath ? executablePath : "";
    m_fixedFileVersion = getFixedFileVersion();
    return m_fixedFileVersion;
}

std::string VersionInfo::getStringFileInfo(const char* key) const {
    const std::string asked = key ? key : "";
    const char* dictionaryKey = bundleKey(asked);
    if (!dictionaryKey) return std::string();
    const std::string value = bundleValue(m_executablePath, dictionaryKey);
    // So getProductVersion() and getProductBuild() both return the "Build-" label, not the dotted
    // version; "Version" returns the raw value.
    if (asked == "ProductVersion" || asked == "ProductBuildVersion") return buildText(value);
    return value;
}

std::string VersionInfo::getProductName() const { return getStringFileInfo("ProductName"); }
std::string VersionInfo::getProductVersion() const { return getStringFileInfo("ProductVersion"); }
std::string VersionInfo::getProductBuild() const { return getStringFileInfo("ProductBuildVersion"); }
std::string VersionInfo::getCopyright() const { return getStringFileInfo("LegalCopyright"); }
bool VersionInfo::hasInfo() const { return !getProductName().empty(); }

bool VersionInfo::getFileVersion(int& major, int& minor, int& build, int& revision) const {
    const std::string version = getStringFileInfo("Version");
    if (version.empty()) return false;
    int* const parts[4] = {&major, &minor, &build, &revision};
    readVersionNumbers(version, parts);
    // True even when no number was read; the caller's variables then keep their values.
    return true;
}

std::string VersionInfo::getFileVersionAsString() const {
    int major = 0, minor = 0, build = 0, revision = 0;
    return getFileVersion(major, minor, build, revision) ? asString(major, minor, build, revision) : std::string();
}

bool VersionInfo::getProductVersion(int&, int&, int&, int&) const {
    std::cout << "Not yet implemented: VersionInfo::getProductVersion()" << std::endl;
    return false;
}

std::string VersionInfo::getProductVersionAsString() const {
    int major = 0, minor = 0, build = 0, revision = 0;
    return getProductVersion(major, minor, build, revision) ? asString(major, minor, build, revision) : std::string();
}

bool VersionInfo::getFixedFileVersion() const {
    std::cout << "Not yet implemented: VersionInfo::getFixedFileVersion()" << std::endl;
    return false;
}

std::string VersionInfo::asString(int major, int minor, int build, int revision) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(build) + "." +
           std::to_string(revision);
}

int VersionInfo::compare(const int first[4], const int second[4]) {
    // Parts are compared in order and the first difference decides, so "1.10" compares above
    // "1.9".
    for (int i = 0; i < 4; ++i) {
        if (first[i] > second[i]) return 1;
        if (first[i] < second[i]) return -1;
    }
    return 0;
}

int VersionInfo::compare(const std::string& first, const std::string& second) {
    int a[4] = {0, 0, 0, 0};
    int b[4] = {0, 0, 0, 0};
    int* const aParts[4] = {&a[0], &a[1], &a[2], &a[3]};
    int* const bParts[4] = {&b[0], &b[1], &b[2], &b[3]};
    readVersionNumbers(first, aParts);
    readVersionNumbers(second, bParts);
    return compare(a, b);
}

std::string VersionInfo::buildText(const std::string& version) {
    // The min with size() covers a text without any dot: rfind gives npos and the whole text is
    // kept.
    std::string part = version.substr(0, std::min(version.rfind('.'), version.size()));
    const std::string::size_type dot = part.rfind('.');
    if (dot != std::string::npos) part.erase(0, dot + 1);
    return "Build-" + part;
}
