#pragma once
// A program installation in a temporary folder, with the process-wide
// layered settings bound to it: the global ini, the user's copy of it, the
// mode's ini and the user's copy of that. The user's folders lie below an
// isolated home. Everything the binding changed is put back afterwards.

#include "base/ApplicationInfo.h"
#include "base/FolderManager.h"
#include "base/WzqWinIni.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

class SettingsInstallation : public ::testing::Test {
protected:
    // A global ini with the user folder "User" below the installation and
    // one mode, "normal".
    static constexpr const char* kGlobalIni =
        "[Settings]\r\nUserSettings=User\r\nHomeDataDir=Home/\r\n"
        "[Modus]\r\nnormal=normal.ini\r\n[Modes]\r\nValidModes=normal\r\n";

    void SetUp() override {
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(app.path());
        FolderManager::theInstance();
        DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
        m_oldBaseDir = environment.m_baseDir.compose();
        m_oldSymbols = environment.m_symbols;
        environment.setBaseDir(app.path());
        // The system folders as the isolated home has them.
        const std::pair<const char*, CrossPlatformApi::SysFolder> systemFolders[] = {
            {"SYS_TEMP", CrossPlatformApi::SF_TEMP},
            {"SYS_LOCAL_APPDATA", CrossPlatformApi::SF_LOCAL_APPDATA},
            {"SYS_COMMON_APPDATA", CrossPlatformApi::SF_COMMON_APPDATA},
            {"SYS_MYDOCUMENTS", CrossPlatformApi::SF_MYDOCUMENTS},
            {"SYS_PROFILE", CrossPlatformApi::SF_PROFILE}};
        for (const auto& folder : systemFolders)
            FolderManager::theInstance().setSymbol(folder.first, CrossPlatformApi::getSystemFolder(folder.second));
    }

    void TearDown() override {
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
        DMFileEnvironment& environment = DMFileName::getGlobalFileEnvironment();
        environment.setBaseDir(m_oldBaseDir);
        environment.m_symbols = m_oldSymbols;
    }

    // Binds the process-wide settings to the installation in `mode`.
    void bind(const char* mode = "normal") {
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        // Leaving the mode first makes the next switch read the new
        // installation's mode files even when the mode's name is the same.
        settings.setModus("");
        ASSERT_TRUE(settings.setGlobalIniName(cszWzqWinIniName)) << "no " << cszWzqWinIniName << " in " << app.path();
        settings.setModus(mode);
    }

    // Writes the four layers (an empty text leaves that file out) and binds.
    void install(const std::string& globalIni, const std::string& userGlobalIni, const std::string& modeIni,
                 const std::string& userModeIni) {
        const std::map<std::string, std::string> files = {{"JVXKonf.ini", globalIni},
                                                          {"User/JVXKonf.user.ini", userGlobalIni},
                                                          {"normal.ini", modeIni},
                                                          {"User/normal.user.ini", userModeIni}};
        for (const auto& file : files)
            if (!file.second.empty()) app.write(file.first, file.second);
        bind();
    }

    std::string appDir() const { return app.path() + "/"; }

    testkit::IsolatedHome home;
    testkit::TempDir app;
    testkit::TempDir tmp;
    testkit::ScopedEnvVar tmpDirVar{"TMPDIR", tmp.path()};

private:
    std::string m_oldAppDir;
    std::string m_oldBaseDir;
    std::map<std::string, std::string> m_oldSymbols;
};
