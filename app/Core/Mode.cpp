/*
 * Reads the mode settings from the configuration on every call and turns path settings into
 * "/"-separated paths. The help and print-form paths also become folders below the application
 * folder. ParseStrList splits a separated text into a list.
 */
#include "app/Core/Mode.h"

#include "app/Core/Configuration.h"
#include "base/ApplicationInfo.h"
#include "base/FilePath.h"

namespace {

std::string setting(const char* key, const char* defaultValue) {
    return cConfiguration::theInstance()->GetString(cszModeSettings, key, defaultValue);
}

// FilePath turns every "\" into "/".
std::string pathSetting(const char* key, const char* defaultValue) {
    return FilePath(setting(key, defaultValue)).asString();
}

std::string folderBelowAppDir(const std::string& subFolder) {
    FilePath folder(cApplicationInfo::theInstance().getAppDir());
    folder.addPath(subFolder);
    std::string path = folder.asString();
    // Guarantees the trailing "/" so that callers can append file names directly; an empty path
    // becomes "/".
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

}  // namespace

cMode& cMode::TheMode() {
    static cMode mode;
    return mode;
}

std::string cMode::GetAutoSaveSuffix() const { return setting(cszModeAutoSaveSuffix, ".w$$"); }
std::string cMode::GetFrwPath() const { return pathSetting(cszModeFrwPath, "frw"); }
std::string cMode::GetHelpPath() const { return pathSetting(cszModeHelpPath, "help"); }
std::string cMode::GetTdbPath() const { return pathSetting(cszModeTdb, ""); }
std::string cMode::GetSchemaFile() const { return pathSetting(cszModeSchema, "ddf\\normal.ddb"); }

std::string cMode::getFullHelpPath() const { return folderBelowAppDir(GetHelpPath()); }
std::string cMode::getFullFrwPath() const { return folderBelowAppDir(GetFrwPath()); }

int ParseStrList(const std::string& text, std::list<std::string>& pieces, const std::string& separator) {
    if (text.empty()) return 0;
    int count = 0;
    std::string::size_type start = 0;
    std::string::size_type found = 0;
    // An empty separator is never found: the whole text is one piece.
    while (!separator.empty() && (found = text.find(separator, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        ++count;
        // Skipping one character past the match fits the one-character separators this function
        // expects.
        start = found + 1;
    }
    // The rest after the last separator is always appended: "a;b;" with ";" gives "a", "b" and "",
    // and the function returns 3.
    pieces.push_back(text.substr(start));
    return count + 1;
}
