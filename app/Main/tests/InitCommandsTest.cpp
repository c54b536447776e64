/*
 * Checks how the application's command registration fills the registry from a schema's
 * System/Program records. Built-in commands are registered first, then clones are made from the
 * Program's CommandRegistry entries, and an entry whose name is already built in leaves the
 * built-in command in place. An AppModules switch decides whether OptionsHilfeSteuerlich is
 * registered. Each test loads a schema through cDataManagement::Init before calling initCommands.
 * The responder records any message shown on the way, and every test expects none.
 */
#include "app/Main/JVX_Application.h"

#include "ApplicationTestSupport.h"
#include "app/CommandHandler/CommandNOOP.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "testkit/Environment.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"
#include "testkit/democontent/DemoContentNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// The program's command registration over a schema of the test's own,
// loaded through the program's gateway. The registry ends as the program's
// shutdown leaves it, with "NOOP" back in place.
class InitCommandsTest : public testing::Test {
protected:
    // Removing the App group empties the registry, NOOP included (the first test checks this), so
    // a new CommandNOOP is added back after every test.
    ~InitCommandsTest() override {
        CommandRegistry::theInstance()->removeCommands("App");
        CommandRegistry::theInstance()->addCommand(new CommandNOOP);
    }

    // Builds System, then Program, then the given children, writes the result as test.ddb in the
    // test's temp folder and hands that path to the data management, whose content initCommands
    // reads afterwards.
    void loadProgram(const std::vector<N>& children) {
        testkit::SchemaBuilder schema;
        schema.root().add(N::record("System", {N::record("Program", children)}));
        const std::string file = folder.file("test.ddb");
        ASSERT_TRUE(schema.write(file));
        cDataManagement::theInstance()->Init(file.c_str());
    }
    // One CommandRegistry entry: the record's name becomes the new command's name, BaseCommand
    // names the command to clone and Param is its parameter. Both values are written wrapped in
    // double quotes.
    static N entry(const std::string& name, const std::string& base, const std::string& parameter) {
        return N::record(name, {N::string("BaseCommand", "\"" + base + "\""), N::string("Param", "\"" + parameter + "\"")});
    }
    // The AppModules switch initCommands reads; the boolean is written as ~T for true and ~F for
    // false.
    static N referencesSwitch(bool on) {
        return N::record("AppModules", {N::boolean("OptionenVerweiseEnabled", on ? "~T" : "~F")});
    }

    testkit::IsolatedHome home;
    testkit::TempDir folder;
    testkit::RecordingResponder responder;
    JVX_Application& app = maintest::application();
};

TEST_F(InitCommandsTest, BuiltInCommandsFirstThenTheContentsClones) {
    // FileSave is already built in, so its entry must not replace it. OpenHomepageAgain clones
    // OpenHomepage, which is itself cloned from the entry before it, so the chain has to resolve.
    loadProgram({referencesSwitch(true),
                 N::record("CommandRegistry", {entry("FileSave", "OpenUrl", "x"),
                                               entry("OpenHomepage", "OpenUrl", "https://www.example.org"),
                                               entry("OpenHomepageAgain", "OpenHomepage", "https://www.example.org/2")})});
    // Taken before initCommands to show that registration keeps the existing NOOP object instead
    // of replacing it.
    const Command* noop = CommandRegistry::theInstance()->getCommand("NOOP");
    app.initCommands();

    CommandRegistry& registry = *CommandRegistry::theInstance();
    EXPECT_EQ(registry.getCommand("FileSave")->getBaseCommandName(), "") << "the built-in command stays";
    ASSERT_NE(registry.getCommand("OpenHomepageAgain"), nullptr);
    EXPECT_EQ(registry.getCommand("OpenHomepageAgain")->getBaseCommandName(), "OpenHomepage");
    EXPECT_NE(registry.getCommand("OptionsHilfeSteuerlich"), nullptr);
    EXPECT_EQ(registry.getCommand("NOOP"), noop);
    EXPECT_TRUE(responder.requests().empty());

    // The registry must be empty once the App group is removed, so every built-in and cloned
    // command belongs to that group.
    registry.removeCommands("App");
    EXPECT_TRUE(registry.getCommandList().empty()) << "every command of the group leaves with it";
}

TEST_F(InitCommandsTest, TheContentSwitchesTheReferenceWorkOptionsPageOff) {
    // With the switch off only OptionsHilfeSteuerlich is left out; its neighbour
    // OptionsHilfeWeitere is still registered.
    loadProgram({referencesSwitch(false)});
    app.initCommands();
    EXPECT_EQ(CommandRegistry::theInstance()->getCommand("OptionsHilfeSteuerlich"), nullptr);
    EXPECT_NE(CommandRegistry::theInstance()->getCommand("OptionsHilfeWeitere"), nullptr);
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(InitCommandsTest, TheDemoContentsClonesAreRegistered) {
    // The demo schema lies under the folder named by JVX_TEST_BIN_DIR; without that variable the
    // test fails instead of loading nothing.
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    ASSERT_NE(binaries, nullptr);
    const std::string schema = std::string(binaries) + "/ddf/" + democontent::kSchemaFile;
    cDataManagement::theInstance()->Init(schema.c_str());
    app.initCommands();

    CommandRegistry& registry = *CommandRegistry::theInstance();
    // The same rules hold for the demo content: FileSave stays built in, OpenHomepage is cloned
    // from OpenUrl and OpenHomepageSupport is cloned from that clone.
    EXPECT_EQ(registry.getCommand("FileSave")->getBaseCommandName(), "");
    ASSERT_NE(registry.getCommand("OpenHomepage"), nullptr);
    EXPECT_EQ(registry.getCommand("OpenHomepage")->getBaseCommandName(), "OpenUrl");
    ASSERT_NE(registry.getCommand("OpenHomepageSupport"), nullptr);
    EXPECT_EQ(registry.getCommand("OpenHomepageSupport")->getBaseCommandName(), "OpenHomepage");
    EXPECT_NE(registry.getCommand("OptionsHilfeSteuerlich"), nullptr);
    EXPECT_TRUE(responder.requests().empty()) << "the demo starts without a message";
}

}  // namespace
