#pragma once
// The version texts of a program, read from the bundle information of the
// installation that contains it: the key file "Info.ini" (group "Bundle",
// keys "CFBundleName", "CFBundleVersion", "NSHumanReadableCopyright", in
// UTF-8) in the nearest folder above the executable that has one with a
// name. The build writes one beside the programs. The file is read anew at
// every question; a missing or unreadable one gives empty texts.
//
// Texts are Windows-1252. Versions have four numbers, "19.4.4711.2"; the
// build text of such a version is "Build-4711".

#include <string>

class VersionInfo {
public:
    // With a path, setExeName.
    explicit VersionInfo(const char* executablePath = nullptr);
    virtual ~VersionInfo();

    // Stores the path; answers getFixedFileVersion.
    bool setExeName(const char* executablePath);

    // "ProductName", "ProductVersion" and "ProductBuildVersion" (both the
    // build text), "Version" (as written) and "LegalCopyright"; any other
    // key gives the empty text.
    std::string getStringFileInfo(const char* key) const;
    std::string getProductName() const;
    std::string getProductVersion() const;
    std::string getProductBuild() const;
    std::string getCopyright() const;
    // The product has a name.
    bool hasInfo() const;

    // The numbers of "Version" in order; numbers it does not have stay as
    // they are. False, all unchanged, without a version.
    bool getFileVersion(int& major, int& minor, int& build, int& revision) const;
    // All four numbers, missing ones 0; empty without a version.
    std::string getFileVersionAsString() const;
    // Not kept in the bundle information: a line on standard output and
    // false, the numbers unchanged.
    bool getProductVersion(int& major, int& minor, int& build, int& revision) const;
    // Therefore always empty.
    std::string getProductVersionAsString() const;
    // Not kept either: a line on standard output and false.
    bool getFixedFileVersion() const;

    static std::string asString(int major, int minor, int build, int revision);
    // 1 when the first is greater, -1 when smaller, 0 when equal, comparing
    // from the first number on.
    static int compare(const int first[4], const int second[4]);
    // Texts of up to four numbers; missing ones count 0.
    static int compare(const std::string& first, const std::string& second);

    // "Build-" and the next to last number of the version.
    static std::string buildText(const std::string& version);

private:
    std::string m_executablePath;
    bool m_fixedFileVersion = false;
};
