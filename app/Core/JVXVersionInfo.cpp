/*
 * Reports the version from the compile-time constants of ProgramVersion, so nothing is read at run
 * time.
 */
#include "app/Core/JVXVersionInfo.h"

#include "app/Core/ProgramVersion.h"
#include "app/Core/VersionInfo.h"
#include "services/Encoding.h"

bool JVXVersionInfo::getFileVersion(int& major, int& minor, int& build, int& revision) const {
    major = ProgramVersion::kMajor;
    minor = ProgramVersion::kMinor;
    build = ProgramVersion::kBuild;
    revision = ProgramVersion::kRevision;
    return true;
}

std::string JVXVersionInfo::getFileVersionAsString() const {
    // The four parts go to VersionInfo::asString in the order major, minor, build, revision.
    return VersionInfo::asString(ProgramVersion::kMajor, ProgramVersion::kMinor, ProgramVersion::kBuild,
                                 ProgramVersion::kRevision);
}

// Only the build number appears in the product version.
std::string JVXVersionInfo::getProductVersion() const { return "Build-" + std::to_string(ProgramVersion::kBuild); }

std::string JVXVersionInfo::getCopyright() const { return w1252(ProgramVersion::kCopyright); }
