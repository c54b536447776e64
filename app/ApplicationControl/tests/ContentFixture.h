#pragma once
// The tax content of a test, loaded through the program's gateway with the
// program's settings bound to a temporary installation, a recording
// message responder, and everything the action model keeps between tests
// (structures, shortcut sets, the tests' commands) cleared afterwards.
// Node paths hold ids of the schema last loaded: build them after a load.

#include "TestCommands.h"

#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/Core/DataManagement.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/Environment.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"
#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace menutest {

using N = testkit::SchemaNode;

// A text literal of the script language.
inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A menu entry node: caption and command, then further keys.
inline N entry(const std::string& name, const std::string& caption, const std::string& command,
               std::vector<N> more = {}) {
    std::vector<N> keys;
    if (!caption.empty()) keys.push_back(N::string("Caption", quoted(caption)));
    if (!command.empty()) keys.push_back(N::string("CommandName", quoted(command)));
    keys.insert(keys.end(), more.begin(), more.end());
    return N::record(name, keys);
}

// A submenu entry node with its entries.
inline N submenu(const std::string& name, const std::string& caption, const std::vector<N>& entries,
                 std::vector<N> more = {}) {
    std::vector<N> keys{N::string("Caption", quoted(caption))};
    keys.insert(keys.end(), more.begin(), more.end());
    keys.push_back(N::record("SubMenu", entries));
    return N::record(name, keys);
}

// "/.System.Program.Menu.MainMenu.SubMenu" holding the menus.
inline N mainMenu(const std::vector<N>& menus, std::vector<N> beside = {}) {
    beside.push_back(N::record("SubMenu", menus));
    return N::record("MainMenu", beside);
}

class ContentFixture : public testing::Test {
protected:
    ContentFixture() : m_oldAppDir(cApplicationInfo::theInstance().getAppDir()) {
        cApplicationInfo::theInstance().setAppDir(m_app.path() + "/");
        m_app.write(cszWzqWinIniName,
                    "[Settings]\r\nUserSettings=" + m_app.path() + "/User\r\nHomeDataDir=" + m_app.path() + "/Home/\r\n");
        cWzqWinIni::theInstance().setModus("");
        EXPECT_TRUE(cWzqWinIni::theInstance().setGlobalIniName(cszWzqWinIniName));
    }

    ~ContentFixture() override {
        ActionStructureRegistry::theInstance()->clear();
        QTAcceleratorFactory::theInstance()->clear();
        CommandRegistry::theInstance()->removeCommands(kGroup);
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
    }

    // A schema whose "/.System.Program" holds the children, loaded.
    void loadProgram(const std::vector<N>& children) {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("System", {N::record("Program", children)}));
        const std::string file = m_app.file("test.ddb");
        ASSERT_TRUE(schema.write(file));
        ASSERT_TRUE(testkit::convert::program({}).writeFile(m_app.file("adjust.cnb")));
        cDataManagement::theInstance()->Init(file.c_str());
    }
    // "/.System.Program.Menu" with the children.
    void loadMenus(const std::vector<N>& menus, std::vector<N> program = {}) {
        program.push_back(N::record("Menu", menus));
        loadProgram(program);
    }

    const std::vector<MessageBoxRequest>& boxes() const { return m_responder.requests(); }

private:
    testkit::IsolatedHome m_home;
    testkit::TempDir m_app;
    std::string m_oldAppDir;
    testkit::RecordingResponder m_responder;
};

}  // namespace menutest
