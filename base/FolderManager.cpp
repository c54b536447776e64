/*
 * Keeps the directory symbols of the global file environment, which every DMFileName uses to
 * expand its paths, and creates the folders that symbol paths name. On first use, the single
 * instance sets the base folder and the system-folder symbols. Callers then add symbols one at a
 * time or from an ini section, and each later expansion sees the values as they stand at that
 * moment. Problems are shown to the user in a message box and reported as a false result.
 */
#include "base/FolderManager.h"

#include "base/ApplicationInfo.h"
#include "base/FilePath.h"
#include "base/IniFile.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"

namespace {

const char* const kFolderErrorCaption = "Verzeichnis-Fehler";

void showFolderError(const std::string& text) {
    CrossPlatformApi::messageBox(text.c_str(), kFolderErrorCaption, MB_OK);
}

}  // namespace

FolderManager& FolderManager::theInstance() {
    // A function-local static is constructed once, on the first call, and destroyed at program
    // exit.
    static FolderManager instance;
    return instance;
}

FolderManager::FolderManager() {
    DMFileName::getGlobalFileEnvironment().setBaseDir(getBaseFolder());
    setSymbol("SYS_TEMP", CrossPlatformApi::getSystemFolder(CrossPlatformApi::SF_TEMP));
    setSymbol("SYS_LOCAL_APPDATA", CrossPlatformApi::getSystemFolder(CrossPlatformApi::SF_LOCAL_APPDATA));
    setSymbol("SYS_COMMON_APPDATA", CrossPlatformApi::getSystemFolder(CrossPlatformApi::SF_COMMON_APPDATA));
    setSymbol("SYS_MYDOCUMENTS", CrossPlatformApi::getSystemFolder(CrossPlatformApi::SF_MYDOCUMENTS));
    setSymbol("SYS_PROFILE", CrossPlatformApi::getSystemFolder(CrossPlatformApi::SF_PROFILE));
}

FolderManager::~FolderManager() = default;

std::string FolderManager::getBaseFolder() const { return cApplicationInfo::theInstance().getAppDir(); }

void FolderManager::setSymbol(const std::string& name, const std::string& value) {
    DMFileName::getGlobalFileEnvironment().m_symbols[name] = value;
}

void FolderManager::parseSection(const std::string& iniPath, const std::string& section) {
    // The file is read case sensitively, so symbol names keep the case they are written with; a
    // ';' still starts a comment.
    const cIniFile ini(iniPath, true, false);
    const cIniFile::KeyMap* keys = ini.FindSection(section);
    if (!keys) return;
    for (const auto& entry : *keys) setSymbol(entry.first, entry.second);
}

bool FolderManager::ensureFolderExists(const std::string& symbolPath) {
    DMFileName folder;
    folder.setFullPath(symbolPath);
    const std::string expanded = folder.compose();
    // Only undefined symbols leave (next to) nothing of a path.
    if (expanded.size() < 2) {
        showFolderError("Verzeichnissymbol nicht definiert: " + symbolPath);
        return false;
    }
    if (folder.exists()) return true;
    // The result of makeDir is not relied on; asking exists() again decides the outcome.
    FilePath(expanded).makeDir();
    if (!folder.exists()) {
        showFolderError("Verzeichnis konnte nicht angelegt werden:\n" + expanded);
        return false;
    }
    return true;
}
