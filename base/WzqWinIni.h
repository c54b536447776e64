#pragma once
// The program's settings, read from four ini files stacked on each other:
// the installed global ini, the user's copy of it, the ini of the current
// program mode and the user's copy of that. The highest layer that holds a
// non-empty value wins; writes go to the user's copies only. It also fixes,
// once at start-up, the user settings folder and the home data folder, and
// it switches the program mode. Reads go through a cache.
//
// Texts are Windows-1252. One thread uses the object at a time.

#include "base/IniFile.h"

#include <cstdint>
#include <map>
#include <string>

constexpr const char* cszWzqWinIniName = "JVXKonf.ini";
constexpr const char* cszIniSecModus = "Modus";
constexpr const char* cszIllegalModus = "Programmmodus <%s> unbekannt.";
constexpr const char* cszDefaultSettingsIni = "default.ini";
constexpr const char* cszDefaultSettingsSec = "Settings";
constexpr const char* cszDefaultSettingsKey = "SetDefaultSettings";
constexpr const char* cModes = "Modes";
constexpr const char* cValidModes = "ValidModes";

class cWzqWinIni {
public:
    // Created on first use; the file objects write pending changes when it
    // goes at process exit.
    static cWzqWinIni& theInstance();

    cWzqWinIni(const cWzqWinIni&) = delete;
    cWzqWinIni& operator=(const cWzqWinIni&) = delete;

    // Binds the global ini (a name in the application folder) and works out
    // the user settings folder, the user's global ini and the home data
    // folder. False, with nothing bound, when the file does not exist.
    bool setGlobalIniName(const std::string& name);
    // Switches to the mode's ini files and returns the previous mode. A mode
    // the global ini does not list is fatal: the user is told and the
    // program ends.
    std::string setModus(const std::string& modus);
    const std::string& getModus() const { return m_modus; }
    const std::string& getGlobalIniName() const { return m_globalIniName; }
    // Both end with '/'.
    const std::string& getUserSettingsPath() const { return m_userSettingsPath; }
    const std::string& getHomeDataPath() const { return m_homeDataPath; }
    const std::string& getGlobalIniPath() const { return m_globalIni.GetPath(); }
    const std::string& getModusIniPath() const { return m_modusIni.GetPath(); }
    const std::string& getUserGlobalIniPath() const { return m_userGlobalIni.GetPath(); }
    const std::string& getUserModusIniPath() const { return m_userModusIni.GetPath(); }

    // Layered reads through the cache; the default when no layer holds a
    // non-empty value. GetInt takes the leading number of the text (0 when
    // there is none).
    std::string GetString(const char* section, const char* key, const char* defaultValue);
    std::int32_t GetInt(const char* section, const char* key, std::int32_t defaultValue);
    // Writes into the user's global ini when only the global ini holds the
    // key, else into the user's mode ini; the result of that write.
    bool WriteString(const char* section, const char* key, const char* value);
    bool WriteInt(const char* section, const char* key, std::int32_t value);

    // The global ini alone, without the cache.
    std::string getGlobalIniString(const char* section, const char* key, const char* defaultValue);
    std::int32_t getGlobalIniInt(const char* section, const char* key, std::int32_t defaultValue);

    bool IsInGlobalIni(const char* section, const char* key) const;
    bool IsInModusIni(const char* section, const char* key) const;
    bool IsInUserGlobalIni(const char* section, const char* key) const;
    bool IsInUserModusIni(const char* section, const char* key) const;

    // Switching the cache off also empties it.
    void enableCache(bool enable);
    bool isCacheEnabled() const { return m_cacheEnabled; }
    void clearCache() { m_cache.clear(); }

    // "SetDefaultSettings" in section "Settings": 1 makes the next mode
    // switch apply "default.ini" from the application folder.
    void enableDefaultSettings(bool enable);
    bool defaultSettingsEnabled();
    // Applies "default.ini" and switches it off again; false when the file
    // is missing.
    bool setDefaultSettings();
    // Writes every key of the ini file through the layered write; false when
    // the file does not exist.
    bool applyIniSettings(const std::string& iniPath);
    // Deletes the user's copies of every valid mode's ini and of the global
    // ini. False when no valid modes are listed; a listed mode the global ini
    // does not know raises xWzqFatalExc.
    bool removeUserModusIniFiles();

protected:
    cWzqWinIni();
    ~cWzqWinIni();

private:
    void buildUserDir();
    void buildUserGlobalIni();
    void buildHomeDataDir();
    void buildModusInis();
    std::string parseAndGenerateDirectory(std::string text) const;
    std::string getStringFromIni(const char* section, const char* key, const char* defaultValue);
    static std::string getCacheKey(const char* section, const char* key);
    // What the layers hold for the key, through the cache when it is on;
    // "" when no layer holds a value.
    std::string lookUp(const char* section, const char* key);
    static std::string userCopyName(const std::string& fileName);

    std::map<std::string, std::string> m_cache;
    bool m_cacheEnabled = true;
    cIniFile m_globalIni;
    cIniFile m_modusIni;
    cIniFile m_userGlobalIni;
    cIniFile m_userModusIni;
    std::string m_globalIniName;
    std::string m_modus;
    std::string m_userSettingsPath;
    std::string m_homeDataPath;
};
