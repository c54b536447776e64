#pragma once
// What the tests of the script dialogs share: the application object, a
// program folder with bound settings below an isolated home (dialogs keep
// their places there), and script values.

#include "ApplicationTestSupport.h"

#include "app/Core/DMUICallbacks.h"

#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace maintest {

// Puts back, at the scope's end, the data model's UI callbacks installed
// before and registers them, so no later test meets a real dialog it does
// not answer.
class RestoredUICallbacks {
public:
    RestoredUICallbacks() : m_before(DMUICallbackRegistry::installed()) {}
    ~RestoredUICallbacks() {
        DMUICallbackRegistry::install(m_before);
        DMUICallbackRegistry::registerWithDataModel();
    }
    RestoredUICallbacks(const RestoredUICallbacks&) = delete;
    RestoredUICallbacks& operator=(const RestoredUICallbacks&) = delete;

private:
    DMUICallbacks m_before;
};

class ScriptDialogsTest : public ::testing::Test {
protected:
    ScriptDialogsTest() : m_oldAppDir(cApplicationInfo::theInstance().getAppDir()) {
        cApplicationInfo::theInstance().setAppDir(m_programFolder.path());
        m_programFolder.write(cszWzqWinIniName, "[Settings]\r\nUserSettings=" + m_programFolder.path() +
                                                    "/User\r\nHomeDataDir=" + m_programFolder.path() +
                                                    "/Home/\r\n[Modus]\r\nnormal=normal.ini\r\n"
                                                    "[Modes]\r\nValidModes=normal\r\n");
        m_programFolder.write("normal.ini", "[ModusEinstellungen]\r\nAUTOSAVE_SUFFIX=.w$$\r\n");
    }
    ~ScriptDialogsTest() override { cApplicationInfo::theInstance().setAppDir(m_oldAppDir); }

    // Binds the program's settings to the installation in the mode
    // "normal", whose user file takes the dialogs' places.
    void SetUp() override {
        cWzqWinIni& settings = cWzqWinIni::theInstance();
        // Leaving the mode first makes the switch read this installation's
        // mode files even when an earlier test's mode had the same name.
        settings.setModus("");
        ASSERT_TRUE(settings.setGlobalIniName(cszWzqWinIniName));
        settings.setModus("normal");
    }

    // A script's list of the values.
    static DataType list(std::initializer_list<DataType> values) {
        auto* elements = new DMContainerList();
        const DMContainerType container(elements);
        for (const DataType& value : values) *elements += value;
        return DataType(container);
    }

    const std::string& programFolder() const { return m_programFolder.path(); }

    JVX_Application& app = application();

private:
    testkit::IsolatedHome m_home;
    testkit::TempDir m_programFolder;
    std::string m_oldAppDir;
};

}  // namespace maintest
