#include "base/WzqWinIni.h"

#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "base/FolderManager.h"
#include "base/StreamTokenizer.h"
#include "base/StringFunctions.h"
#include "base/UserMessage.h"
#include "base/WzqException.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

const char* const kSettingsSection = "Settings";

// Environment variables may refer to each other or to themselves; past
// these bounds the text counts as unresolved.
const int kMaxVariableReplacements = 64;
const std::string::size_type kMaxResolvedLength = 4096;

// Replaces %NAME% by the variable's value as long as one is set. Stops at
// the first pair that names no set variable.
void replaceEnvironmentVariables(std::string& text) {
    for (int i = 0; i < kMaxVariableReplacements && text.size() <= kMaxResolvedLength; ++i)
        if (!StringFunctions::replaceEnvironmenVariable(text)) return;
}

std::string orEmpty(const char* text) { return text ? std::string(text) : std::string(); }

std::string appDir() { return cApplicationInfo::theInstance().getAppDir(); }

}  // namespace

cWzqWinIni& cWzqWinIni::theInstance() {
    static cWzqWinIni instance;
    return instance;
}

cWzqWinIni::cWzqWinIni() = default;
cWzqWinIni::~cWzqWinIni() = default;

// --- set-up ---------------------------------------------------------------

bool cWzqWinIni::setGlobalIniName(const std::string& name) {
    m_globalIniName = name;
    const std::string path = cApplicationInfo::theInstance().getFilenameInAppDir(name);
    if (!FilePath(path).exists()) return false;
    // The base folder and the system symbols must be in place before the
    // folder settings are expanded.
    FolderManager::theInstance();
    m_globalIni.SetPath(path);
    buildUserDir();
    buildUserGlobalIni();
    buildHomeDataDir();
    clearCache();
    return true;
}

std::string cWzqWinIni::userCopyName(const std::string& fileName) {
    const FilePath file(fileName);
    return file.getPrefix() + ".user." + file.getSuffix();
}

std::string cWzqWinIni::parseAndGenerateDirectory(std::string text) const {
    replaceEnvironmentVariables(text);
    if (text.find('%') != std::string::npos) text = appDir();
    FilePath path(text);
    if (!path.isAbsolute()) path.makeRelativeTo(FilePath(appDir()));
    if (path.exists() || path.makeDir()) return path.asString();
    return cApplicationInfo::getTempDir();
}

void cWzqWinIni::buildUserDir() {
    std::string setting = m_globalIni.GetString(kSettingsSection, "UserSettings", "");
    // Variables first: a value such as %HOME%/Settings is absolute once they
    // are replaced and must not be put below the base folder.
    replaceEnvironmentVariables(setting);
    DMFileName folder;
    folder.setFullPath(setting);
    folder.makeAbsPath(true);
    m_userSettingsPath = FilePath(parseAndGenerateDirectory(folder.compose())).getPath();
}

void cWzqWinIni::buildUserGlobalIni() {
    m_userGlobalIni.SetPath(m_userSettingsPath + userCopyName(m_globalIniName));
}

void cWzqWinIni::buildHomeDataDir() {
    const std::string setting = m_globalIni.GetString(kSettingsSection, "HomeDataDir", "");
    const std::string resolved = parseAndGenerateDirectory(DMFileName(setting).compose());
    // "<HomeDataDir>" in paths follows the setting as written.
    FolderManager::theInstance().setSymbol("HomeDataDir", setting);
    m_homeDataPath = FilePath(resolved).getPath();
}

// --- modes ----------------------------------------------------------------

std::string cWzqWinIni::setModus(const std::string& modus) {
    if (modus == m_modus) return m_modus;
    const std::string previous = m_modus;
    m_modus = modus;
    try {
        buildModusInis();
    } catch (const xWzqFatalExc& e) {
        CrossPlatformApi::messageBox(e.what(), "Fehler", MB_ICONEXCLAMATION);
        // The program cannot go on without its mode; a failure status lets
        // whoever started it see that.
        std::exit(EXIT_FAILURE);
    }
    return previous;
}

void cWzqWinIni::buildModusInis() {
    if (m_globalIniName.empty() || m_modus.empty()) return;
    const FilePath listed(m_globalIni.GetString(cszIniSecModus, m_modus.c_str(), ""));
    if (listed.getName().empty()) throw xWzqFatalExc(cRef<cUserMessage>(new cStringMessage(cszIllegalModus))) << m_modus;

    const std::string userPath = m_userSettingsPath + userCopyName(listed.asString());
    FilePath modusPath(listed);
    modusPath.makeRelativeTo(FilePath(appDir()));

    m_modusIni.SetPath(modusPath.asString());
    m_userModusIni.SetPath(userPath);
    // Cached values belong to the previous mode's files.
    clearCache();
    if (defaultSettingsEnabled()) {
        setDefaultSettings();
        m_modusIni.SetPath(modusPath.asString());
        m_userModusIni.SetPath(userPath);
    }
    clearCache();
}

// --- reading and writing ----------------------------------------------------

std::string cWzqWinIni::getStringFromIni(const char* section, const char* key, const char* defaultValue) {
    std::string value = orEmpty(defaultValue);
    for (cIniFile* layer : {&m_globalIni, &m_userGlobalIni, &m_modusIni, &m_userModusIni})
        value = layer->GetString(section, key, value.c_str());
    return value;
}

// The ini files know names in any case as one; so must the cache, or a
// write through one spelling would leave the other's entry stale.
std::string cWzqWinIni::getCacheKey(const char* section, const char* key) {
    std::string cacheKey(section);
    cacheKey += '|';
    cacheKey += key;
    StringFunctions::toLower(cacheKey);
    return cacheKey;
}

// The cache holds what the files hold, never a caller's default: two
// callers may read the same key with different defaults.
std::string cWzqWinIni::lookUp(const char* section, const char* key) {
    if (!m_cacheEnabled) return getStringFromIni(section, key, "");
    std::string cacheKey = getCacheKey(section, key);
    const auto cached = m_cache.find(cacheKey);
    if (cached != m_cache.end()) return cached->second;
    std::string value = getStringFromIni(section, key, "");
    m_cache.emplace(std::move(cacheKey), value);
    return value;
}

std::string cWzqWinIni::GetString(const char* section, const char* key, const char* defaultValue) {
    std::string value = lookUp(section, key);
    return value.empty() ? orEmpty(defaultValue) : value;
}

std::int32_t cWzqWinIni::GetInt(const char* section, const char* key, std::int32_t defaultValue) {
    const std::string value = lookUp(section, key);
    return value.empty() ? defaultValue : StringFunctions::stringToInt(value);
}

bool cWzqWinIni::WriteString(const char* section, const char* key, const char* value) {
    cIniFile& target =
        (!IsInModusIni(section, key) && IsInGlobalIni(section, key)) ? m_userGlobalIni : m_userModusIni;
    const bool written = target.WriteString(section, key, value);
    if (written && m_cacheEnabled) {
        // An empty value lets the lower layers show through again, which
        // only a fresh layered read can tell.
        if (value && *value)
            m_cache[getCacheKey(section, key)] = value;
        else
            m_cache.erase(getCacheKey(section, key));
    }
    return written;
}

bool cWzqWinIni::WriteInt(const char* section, const char* key, std::int32_t value) {
    return WriteString(section, key, StringFunctions::intToString(value).c_str());
}

std::string cWzqWinIni::getGlobalIniString(const char* section, const char* key, const char* defaultValue) {
    return m_globalIni.GetString(section, key, defaultValue);
}

std::int32_t cWzqWinIni::getGlobalIniInt(const char* section, const char* key, std::int32_t defaultValue) {
    return m_globalIni.GetInt(section, key, defaultValue);
}

bool cWzqWinIni::IsInGlobalIni(const char* section, const char* key) const {
    return m_globalIni.Contains(section, key);
}
bool cWzqWinIni::IsInModusIni(const char* section, const char* key) const { return m_modusIni.Contains(section, key); }
bool cWzqWinIni::IsInUserGlobalIni(const char* section, const char* key) const {
    return m_userGlobalIni.Contains(section, key);
}
bool cWzqWinIni::IsInUserModusIni(const char* section, const char* key) const {
    return m_userModusIni.Contains(section, key);
}

// --- cache and default settings ----------------------------------------------

void cWzqWinIni::enableCache(bool enable) {
    m_cacheEnabled = enable;
    if (!enable) clearCache();
}

void cWzqWinIni::enableDefaultSettings(bool enable) {
    WriteInt(cszDefaultSettingsSec, cszDefaultSettingsKey, enable ? 1 : 0);
}

bool cWzqWinIni::defaultSettingsEnabled() { return GetInt(cszDefaultSettingsSec, cszDefaultSettingsKey, 0) == 1; }

bool cWzqWinIni::setDefaultSettings() {
    if (!applyIniSettings(cApplicationInfo::theInstance().getFilenameInAppDir(cszDefaultSettingsIni))) return false;
    WriteInt(cszDefaultSettingsSec, cszDefaultSettingsKey, 0);
    return true;
}

bool cWzqWinIni::applyIniSettings(const std::string& iniPath) {
    if (!FilePath(iniPath).exists()) return false;
    clearCache();
    for (const std::string& section : CrossPlatformApi::getIniSections(iniPath.c_str())) {
        for (const std::string& entry : CrossPlatformApi::getIniSectionEntries(section.c_str(), iniPath.c_str())) {
            std::string key, value;
            if (StringFunctions::split(entry, "=", key, value))
                WriteString(section.c_str(), key.c_str(), value.c_str());
        }
    }
    return true;
}

bool cWzqWinIni::removeUserModusIniFiles() {
    cIniFile installed;
    installed.SetPath(cApplicationInfo::theInstance().getFilenameInAppDir(cszWzqWinIniName));
    const std::string modes = installed.GetString(cModes, cValidModes, "");
    if (modes.empty()) return false;

    // The appended ',' makes the tokenizer hand out the last name too.
    std::istringstream list(modes + ",");
    for (cStreamTokenizer tokens(list, ","); !tokens.AtEnd(); ++tokens) {
        const std::string& modus = tokens.GetToken();
        const FilePath listed(m_globalIni.GetString(cszIniSecModus, modus.c_str(), ""));
        if (listed.getName().empty())
            throw xWzqFatalExc(cRef<cUserMessage>(new cStringMessage(cszIllegalModus))) << modus;
        std::remove(CrossPlatformApi::fileSystemEncoding(m_userSettingsPath + userCopyName(listed.asString())).c_str());
    }
    std::remove(CrossPlatformApi::fileSystemEncoding(getUserGlobalIniPath()).c_str());
    return true;
}
