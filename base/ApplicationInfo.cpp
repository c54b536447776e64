/*
 * Finds where the program and its files lie. The executable's path is read once per process from
 * /proc/self/exe, and the constructor of the function-local singleton derives the application
 * folder from it, following the bundle layout when there is one. The temporary folder comes from
 * the environment. The user settings and home data folders come from the cWzqWinIni singleton, and
 * the home data folder is created on demand.
 */
#include "base/ApplicationInfo.h"

#include "base/FilePath.h"
#include "base/WzqWinIni.h"
#include "services/CrossPlatformApi.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// Taken once per process; the executable does not move while it runs.
const std::string& executablePath() {
    static const std::string path = [] {
        std::error_code ec;
        // The error_code overload does not throw; on failure the path is empty, and the
        // application folder is then empty too.
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : CrossPlatformApi::internalEncoding(exe.string());
    }();
    return path;
}

}  // namespace

cApplicationInfo& cApplicationInfo::theInstance() {
    static cApplicationInfo instance;
    return instance;
}

cApplicationInfo::cApplicationInfo()
    : m_appDir(appDirOfExecutable(executablePath())), m_appPath(executablePath()) {}

cApplicationInfo::~cApplicationInfo() = default;

std::string cApplicationInfo::appDirOfExecutable(const std::string& executablePath) {
    if (executablePath.empty()) return std::string();
    // Keeps the trailing '/': "/opt/app/bin/prog" gives "/opt/app/bin/". With no '/', npos + 1
    // wraps to 0 and the result is "".
    std::string dir = executablePath.substr(0, executablePath.rfind('/') + 1);
    static const std::string bundleMarker = "/Contents/MacOS/";
    const std::string::size_type marker = dir.rfind(bundleMarker);
    // For "/A/X.app/Contents/MacOS/x" the marker starts after "/A/X.app", so the result is
    // "/A/X.app/Contents/Resources/".
    if (marker != std::string::npos) dir = dir.substr(0, marker + 1) + "Contents/Resources/";
    return dir;
}

void cApplicationInfo::setAppDir(const std::string& folder) {
    m_appDir = folder;
    // An empty folder stays empty instead of becoming "/".
    if (!m_appDir.empty() && m_appDir.back() != '/') m_appDir += '/';
}

// No separator is inserted; this relies on the application folder ending with '/'.
std::string cApplicationInfo::getFilenameInAppDir(const std::string& name) const { return m_appDir + name; }

std::string cApplicationInfo::getTempDir() {
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return tmp && *tmp ? CrossPlatformApi::internalEncoding(tmp) : std::string("/tmp");
}

std::string cApplicationInfo::getUserSettingsDir() { return cWzqWinIni::theInstance().getUserSettingsPath(); }

std::string cApplicationInfo::getFilenameInUserDir(const std::string& name) const {
    return getUserSettingsDir() + name;
}

std::string cApplicationInfo::getHomeDataPath() {
    const std::string path = cWzqWinIni::theInstance().getHomeDataPath();
    const FilePath folder(path);
    if (!folder.exists()) folder.makeDir();
    return path;
}
