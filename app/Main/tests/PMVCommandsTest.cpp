// The partner-platform link's commands: which may run with the link
// inactive, the transfer-file import, and the return to the platform.

#include "app/Main/PMVCommands.h"

#include "ApplicationTestSupport.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Main/BuiltInCommands.h"
#include "services/Encoding.h"
#include "testkit/ConvertScriptAssembler.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

namespace {

// Every command that the PMV registration is expected to add; the tests check them one by one by
// name.
const std::vector<std::string> kNames = {"ImportTransferData", "PMVImportData", "OpenPMV",
                                         "PMVBackToPlatform",  "PMVExportFile", "PMVImportFile",
                                         "PMVRelaunchApp",     "PMVUpdatePersonalData"};

// A registered command that counts its runs and answers as told.
class CountingCommand : public Command {
public:
    // Registered under the plug-in name "Test", so TearDown can remove every counting command in
    // one call.
    CountingCommand(const std::string& name, bool result) : Command(name, "Test"), m_result(result) {}
    bool isExecutable() const override { return true; }
    bool execute() override {
        ++runs;
        return m_result;
    }
    int runs = 0;

private:
    bool m_result;
};

class PMVCommandsTest : public testing::Test {
protected:
    using N = testkit::SchemaNode;

    // The commands are registered afresh for each test, and TearDown removes both plug-in groups,
    // so nothing registered in one test is left for the next.
    void SetUp() override { registerPMVCommands(registry()); }
    void TearDown() override {
        registry().removeCommands("PMV");
        registry().removeCommands("Test");
    }

    static CommandRegistry& registry() { return *CommandRegistry::theInstance(); }
    // EXPECT is used rather than ASSERT because fatal assertions only work in functions that
    // return void; a missing command is reported with its name.
    static Command& command(const std::string& name) {
        Command* command = registry().getCommand(name);
        EXPECT_NE(command, nullptr) << name;
        return *command;
    }
    // The returned pointer lets the test read runs after the command under test has called it.
    CountingCommand* add(const std::string& name, bool result) {
        auto* counting = new CountingCommand(name, result);
        registry().addCommand(counting);
        return counting;
    }
    // A case whose content has the take-over node or not.
    void loadCase(bool withImportNode) {
        testkit::SchemaBuilder schema;
        std::vector<N> pmv;
        // The Import.PersonalData record under System.PMV is present only when asked for; the
        // cases below show that the import fails without it.
        if (withImportNode) pmv.push_back(N::record("Import", {N::record("PersonalData", {})}));
        schema.root().add(N::record("System", {N::record("PMV", pmv)}));
        const std::string file = folder.file("pmv.ddb");
        ASSERT_TRUE(schema.write(file));
        ASSERT_TRUE(testkit::convert::program({}).writeFile(folder.file("adjust.cnb")));
        cDataManagement::theInstance()->Init(file.c_str());
    }

    testkit::TempDir folder;
};

TEST_F(PMVCommandsTest, WithTheLinkInactiveOnlyTheOpeningAndTheReturnMayRun) {
    // With no start arguments the link is inactive.
    maintest::ScopedStartArguments args({});
    for (const std::string& name : kNames) {
        const bool executable = name == "OpenPMV" || name == "PMVBackToPlatform";
        EXPECT_EQ(command(name).isExecutable(), executable) << name;
        EXPECT_EQ(command(name).getPlugInName(), "PMV");
    }
    // Both commands report state 1 while the link is inactive.
    EXPECT_EQ(command("OpenPMV").getState(), 1);
    EXPECT_EQ(command("PMVImportData").getState(), 1);
    EXPECT_EQ(command("OpenPMV").getDescription(), w1252("Öffnen und Initialisieren der PMV Schnittstelle"));
    // These two still return true when run with the link inactive.
    EXPECT_TRUE(command("OpenPMV").execute());
    EXPECT_TRUE(command("PMVUpdatePersonalData").execute());
}

TEST_F(PMVCommandsTest, TheTransferImportNeedsAnExistingFile) {
    {
        // The path follows "-t" with no space; the inner block ends these arguments before the
        // next ones are set.
        maintest::ScopedStartArguments args({"-t" + folder.file("fehlt.txt")});
        EXPECT_FALSE(command("ImportTransferData").isExecutable());
    }
    maintest::ScopedStartArguments args({"-t" + folder.write("transfer.txt", "Name=Meier\n")});
    EXPECT_TRUE(command("ImportTransferData").isExecutable());
}

TEST_F(PMVCommandsTest, TheTransferFileIsDeletedWhateverHappens) {
    const struct {
        bool importNode;
        std::string content;
        bool result;
        int refreshes;
    } cases[] = {
        {true, "Name=Meier\r\nOrt=Bonn", true, 1},
        {true, "", false, 0},
        {true, std::string("\0\xff\x01=\n\0", 6), true, 1},
        {false, "Name=Meier\n", false, 1},
    };
    for (const auto& c : cases) {
        loadCase(c.importNode);
        CountingCommand* refresh = add("ForceCompleteRefresh", true);
        const std::string file = folder.write("transfer.txt", c.content);
        maintest::ScopedStartArguments args({"-t" + file});
        EXPECT_EQ(command("ImportTransferData").execute(), c.result) << c.content;
        EXPECT_EQ(refresh->runs, c.refreshes) << c.content;
        // The file is gone after every case, the failed ones included.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(file))) << c.content;
    }
}

TEST_F(PMVCommandsTest, TheReturnToThePlatformStartsANewCase) {
    // Without any FileNew command, the return fails.
    EXPECT_FALSE(command("PMVBackToPlatform").execute()) << "no FileNew";
    CountingCommand* fileNew = add("FileNew", false);
    // The return passes on FileNew's answer: a failing one makes it fail, and the FileNew added
    // later under the same name is the one that runs.
    EXPECT_FALSE(command("PMVBackToPlatform").execute());
    fileNew = add("FileNew", true);
    EXPECT_TRUE(command("PMVBackToPlatform").execute());
    EXPECT_EQ(fileNew->runs, 1);
}

TEST_F(PMVCommandsTest, TheProgramsOwnTableRegistersNoneOfThem) {
    CommandRegistry builtIn;
    // The built-in table is filled into a local registry, so the singleton the other tests use is
    // left untouched.
    registerBuiltInCommands(builtIn, true);
    for (const std::string& name : kNames) EXPECT_EQ(builtIn.getCommand(name), nullptr) << name;
}

}  // namespace
