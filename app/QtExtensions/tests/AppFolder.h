#pragma once
// A temporary application folder for the length of a test: the files the
// widget library reads from the application folder (colour definitions,
// pictures, "images.ini", "Fonts.ini") are written into it, and the
// program's settings can be bound to a global ini in it. The user's folders
// lie below an isolated home.

#include "app/Core/ColorManager.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <string>

class AppFolder {
public:
    AppFolder() : m_oldAppDir(cApplicationInfo::theInstance().getAppDir()) {
        cApplicationInfo::theInstance().setAppDir(m_folder.path());
    }
    ~AppFolder() { cApplicationInfo::theInstance().setAppDir(m_oldAppDir); }

    AppFolder(const AppFolder&) = delete;
    AppFolder& operator=(const AppFolder&) = delete;

    // With the trailing "/" the application folder has.
    std::string path() const { return m_folder.path() + "/"; }
    std::string write(const std::string& name, const std::string& bytes) const { return m_folder.write(name, bytes); }

    // Writes the global ini with the user's folders inside this folder,
    // followed by `sections`, and binds the program's settings to it.
    void bindSettings(const std::string& sections) const {
        write(cszWzqWinIniName, "[Settings]\r\nUserSettings=" + m_folder.path() + "/User\r\nHomeDataDir=" +
                                    m_folder.path() + "/Home/\r\n" + sections);
        ASSERT_TRUE(cWzqWinIni::theInstance().setGlobalIniName(cszWzqWinIniName));
    }

    // Reloads the named colours from "ColorDefs.ini" here (empty when the
    // file is missing), with the message boxes off.
    void loadColors(const std::string& definitions) const {
        write("ColorDefs.ini", definitions);
        ColorManager::theInstance()->init("ApplicationColors", false);
        // Answers given before the first load stay cached otherwise.
        ColorManager::theInstance()->clearColorCache();
    }

private:
    testkit::IsolatedHome m_home;
    testkit::TempDir m_folder;
    std::string m_oldAppDir;
};
