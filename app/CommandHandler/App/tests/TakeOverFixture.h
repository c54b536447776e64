/*
 * Provides the shared setup for the take-over command tests. TakeOverFixture::SetUp points the
 * application folder at a temporary folder, writes a global ini and a mode ini there, selects the
 * mode and loads a generated data model. TearDown removes every command registered under kGroup
 * and restores the application folder. RecordingTaxCase and RecordingAssistants install themselves
 * as the current tax case or assistant manager when built and put the previous one back when
 * destroyed, so they must be destroyed in reverse order of construction. LoggingCommand appends
 * its name and parameter to a log that the test owns.
 */
#pragma once
// The take-over commands' tests: a program folder of their own with the
// settings bound to it below an isolated home, a small data model with the
// nodes the commands write, a tax case and an assistant manager that record
// what they are asked, a recording message responder, and the commands
// the test registers removed again.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/NDX.h"
#include "testkit/Environment.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace takeovertest {

using N = testkit::SchemaNode;

// Wraps text in double quotes without escaping, so a b becomes "a b".
inline std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// The plug-in name every test command carries; TearDown removes all commands of this group at
// once.
constexpr const char* kGroup = "TakeOverTest";

// Answers from its fields and records every step.
class RecordingTaxCase : public TaxCaseAccess {
public:
    // setInstance returns the current instance, which is kept so the destructor can put it back.
    RecordingTaxCase() : m_previous(TaxCaseAccess::setInstance(this)) {}
    ~RecordingTaxCase() override { TaxCaseAccess::setInstance(m_previous); }

    bool hasCase() const override { return true; }
    bool isModified() const override { return false; }
    bool prepareForClose() override { return note("prepareForClose", mayClose); }
    bool newCase() override { return note("newCase", succeeds); }
    bool openCase(const std::string&, bool) override { return note("openCase", false); }
    bool openChosenCase() override { return note("openChosenCase", false); }
    // On success the file name becomes convertedName before the step is recorded. An empty file
    // still leaves a trailing blank, as in "convertCase ddf/Alles.cnb ".
    bool convertCase(const std::string& script, const std::string& file) override {
        if (succeeds) fileName = convertedName;
        return note("convertCase " + script + " " + file, succeeds);
    }
    bool save() override { return false; }
    bool saveAs() override { return false; }
    bool saveAsCopy(const std::string&) override { return false; }
    std::string getFileName() const override { return fileName; }
    void setFileName(const std::string& name) override { fileName = name; }
    bool isPasswordActive() const override { return false; }
    void setPassword(const std::string&) override {}
    std::vector<std::string> recentFiles() const override { return {}; }
    bool isPartnerEdition() const override { return false; }
    void closeMainWindow() override {}

    bool mayClose = true;
    bool succeeds = true;
    std::string fileName;
    std::string convertedName = "/irgendwo/Vorjahresfall.stf";
    std::vector<std::string> steps;

private:
    bool note(const std::string& step, bool answer) {
        steps.push_back(step);
        return answer;
    }
    TaxCaseAccess* m_previous;
};

// Opens take-over assistants under rising ids; a closed one is gone.
class RecordingAssistants : public AssistentenManager {
public:
    RecordingAssistants() : m_previous(AssistentenManager::install(this)) {}
    ~RecordingAssistants() override { AssistentenManager::install(m_previous); }

    // Refuses with 0 while any assistant is open. Ids start at 1 and are never reused, so after
    // closing 1 the next is 2.
    int showDatenuebernahmeAssistent(QWidget*) override {
        if (!open.empty()) return 0;
        open.insert(++m_lastId);
        return m_lastId;
    }
    void closeAssistent(int id) override { open.erase(id); }
    bool isAssistentActive(int id) const override { return open.count(id) != 0; }

    std::set<int> open;

private:
    AssistentenManager* m_previous;
    int m_lastId = 0;
};

// Counts its runs into a shared log; answers as set.
class LoggingCommand : public Command {
public:
    LoggingCommand(const std::string& name, std::vector<std::string>& log) : Command(name, kGroup), m_log(log) {}
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return true; }
    // completeClone deletes the copy and returns null when parametrize refuses, which here happens
    // for a null value.
    Command* clone(std::string name, DataType* value) override {
        auto* copy = new LoggingCommand(name, m_log);
        copy->answer = answer;
        return completeClone(copy, value);
    }
    bool parametrize(DataType* value) override {
        if (!value) return false;
        // Kept with a leading blank, so a run logs the name, a blank and the value's script text;
        // without parameters it logs only the name.
        m_parameter = " " + value->asScriptString();
        return true;
    }
    bool execute() override {
        m_log.push_back(getName() + m_parameter);
        return answer;
    }
    bool answer = true;

private:
    std::vector<std::string>& m_log;
    std::string m_parameter;
};

class TakeOverFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_oldAppDir = cApplicationInfo::theInstance().getAppDir();
        cApplicationInfo::theInstance().setAppDir(app.path() + "/");
        // Written settings go to the user's copy of the mode's ini.
        app.write(cszWzqWinIniName, "[Settings]\r\nUserSettings=" + app.path() + "/User\r\nHomeDataDir=" +
                                        app.path() + "/Home/\r\n[Modus]\r\nnormal=normal.ini\r\n");
        app.write("normal.ini", "[Modus]\r\nParameter=-mnormal\r\n");
        cWzqWinIni& ini = cWzqWinIni::theInstance();
        // The mode is cleared while the global ini is read, then set to normal, the name the
        // global ini's [Modus] section maps to normal.ini.
        ini.setModus("");
        ASSERT_TRUE(ini.setGlobalIniName(cszWzqWinIniName));
        ini.setModus("normal");
        loadModel();
    }

    void TearDown() override {
        // Only the commands and the application folder are reset here; the next SetUp writes a new
        // ini and loads a new model.
        CommandRegistry::theInstance()->removeCommands(kGroup);
        cApplicationInfo::theInstance().setAppDir(m_oldAppDir);
    }

    // "/.System.Program" with what the take-over writes, and "/.Status"
    // with one state node per name.
    void loadModel(const std::vector<std::string>& stateNodes = {}) {
        testkit::SchemaBuilder schema;
        std::vector<N> states;
        // Each name becomes an integer node below /.Status, so "A" gives /.Status.A; with no names
        // the Status record is left out.
        for (const std::string& name : stateNodes) states.push_back(N::integer(name));
        schema.root().add(N::record(
            "System", {N::record("Program", {N::record("ConvertInfo", {N::string("NewFileName")}),
                                             N::record("ConvertGuide", {N::integer("ConvertItemsOpen")})})}));
        if (!states.empty()) schema.root().add(N::record("Status", states));
        // Each load writes a new file in the model folder: takeover1.ddb, then takeover2.ddb, and
        // so on.
        const std::string file = model.file("takeover" + std::to_string(++m_models) + ".ddb");
        ASSERT_TRUE(schema.write(file));
        cDataManagement::theInstance()->Init(file.c_str());
    }

    // Returns the marker text unless Get assigns a value.
    static std::string text(const char* path) {
        std::string value = "(nicht gesetzt)";
        cDataManagement::theInstance()->Get(NDX(path), value);
        return value;
    }
    static CommandRegistry& registry() { return *CommandRegistry::theInstance(); }

    testkit::IsolatedHome home;
    testkit::TempDir app;
    testkit::TempDir model;
    testkit::RecordingResponder boxes;

private:
    std::string m_oldAppDir;
    int m_models = 0;
};

}  // namespace takeovertest
