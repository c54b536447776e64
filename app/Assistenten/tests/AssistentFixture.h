#pragma once
// The assistants' tests: a program folder of its own with the settings
// bound to it below an isolated home, a small data model with the nodes
// the assistants read, the program's windowed manager installed, a
// navigation that records where it was sent, and commands the test
// registers removed again.

#include "app/Assistenten/AssistentenManagerUI.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/NavigationInterface.h"
#include "app/Core/SystemFunctions.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/values/DMIVariable.h"
#include "testkit/Environment.h"
#include "testkit/ModalDialogDriver.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace assisttest {

using N = testkit::SchemaNode;

inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Remembers every jump; knows no topic.
class RecordingNavigation : public NavigationInterface {
public:
    cRef<cTDLNode> queryDialog(cDlgParam, cRef<cTDLNode>) override { return {}; }
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation&) override { return {}; }
    cRef<cTDLNode> queryDialog(std::string) override { return {}; }
    bool gotoDialog(cDlgParam, cRef<cTDLNode>) override { return false; }
    bool gotoDialog(const GotoNavigation::GotoRepresentation& target, bool checkLeave) override {
        jumps.push_back(target.toString());
        checkedLeave.push_back(checkLeave);
        return false;
    }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool checkLeave) override {
        return gotoDialog(target, checkLeave);
    }
    bool gotoDialog(std::string, bool) override { return false; }
    bool gotoDialog(cRef<cTDLNode>, bool) override { return false; }
    void registerNavigationObserver(cNavigationObserver*) override {}
    void unregisterNavigationObserver(cNavigationObserver*) override {}
    void registerNavValidationObserver(cNavigationValidation*, bool) override {}
    void unregisterNavValidationObserver(cNavigationValidation*) override {}
    cRef<cTDLNode> getActiveNode() override { return {}; }

    std::vector<std::string> jumps;
    std::vector<bool> checkedLeave;
};

// A command that counts its runs into a shared log.
class LoggingCommand : public Command {
public:
    LoggingCommand(const std::string& name, std::vector<std::string>& log) : Command(name, "AssistTest"), m_log(log) {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        m_log.push_back(getName());
        return true;
    }

private:
    std::vector<std::string>& m_log;
};

// What a jump target text reads as, for comparing with the recorded jumps.
inline std::string targetText(const std::string& text) {
    DMIVariable variables;
    return GotoNavigation::GotoRepresentation(text, GotoNavigation::ExecuteContext(&variables, nullptr)).toString();
}

class AssistentFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(app.path() + "/");
        // Written settings go to the user's copy of the mode's ini.
        app.write(cszWzqWinIniName, "[Settings]\r\nUserSettings=" + app.path() + "/User\r\nHomeDataDir=" +
                                        app.path() + "/Home/\r\n[Modus]\r\nnormal=normal.ini\r\n");
        app.write("normal.ini", "[Modus]\r\nParameter=-mnormal\r\n");
        cWzqWinIni& ini = cWzqWinIni::theInstance();
        ini.setModus("");
        ASSERT_TRUE(ini.setGlobalIniName(cszWzqWinIniName));
        ini.setModus("normal");
        loadModel(defaultProgram());
        m_previous = AssistentenManager::install(&manager);
        SystemFunctions::theInstance()->setNavigationInterface(&navigation);
    }

    void TearDown() override {
        SystemFunctions::theInstance()->setNavigationInterface(nullptr);
        AssistentenManager::install(m_previous);
        CommandRegistry::theInstance()->removeCommands("AssistTest");
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
    }

    // What "/.System.Program" holds unless a test says otherwise: the tips
    // switched on with three topics.
    static std::vector<N> defaultProgram() {
        return {N::record("AppModules", {N::boolean("TippsTricksEnabled", "~T")}),
                tips(quoted("A,B,C"), quoted(""))};
    }
    static N tips(const std::string& topics, const std::string& last) {
        return N::record("Dialogs", {N::record("TippsTricks", {N::string("Topics", topics), N::string("LastTopic", last)})});
    }

    // A model whose "/.System.Program" holds the children and whose
    // "/.Navigator" the given nodes.
    void loadModel(const std::vector<N>& program, const std::vector<N>& navigator = {}) {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("System", {N::record("Program", program)}));
        if (!navigator.empty()) schema.root().add(N::record("Navigator", navigator));
        const std::string file = model.file("assist" + std::to_string(++m_models) + ".ddb");
        ASSERT_TRUE(schema.write(file));
        cDataManagement::theInstance()->Init(file.c_str());
    }

    static cConfiguration& settings() { return *cConfiguration::theInstance(); }
    static CommandRegistry& registry() { return *CommandRegistry::theInstance(); }

    testkit::IsolatedHome home;
    testkit::TempDir app;
    testkit::TempDir model;
    AssistentenManagerUI manager;
    RecordingNavigation navigation;

private:
    std::string m_oldAppDir;
    AssistentenManager* m_previous = nullptr;
    int m_models = 0;
};

// Answers the next modal assistant: records it, then rejects it.
inline void closeNext(testkit::ModalDialogDriver& driver, std::vector<QWidget*>& shown) {
    driver.act([&shown](QWidget& dialog) {
        shown.push_back(&dialog);
        if (auto* asDialog = qobject_cast<QDialog*>(&dialog)) asDialog->reject();
    });
}

}  // namespace assisttest
