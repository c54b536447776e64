// The export of all commands into a semicolon-separated list.

#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandRegistryUI/CommandExportCommands.h"
#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "services/SafeSave.h"
#include "testkit/RecordingResponder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <memory>

namespace {

// Test command in the "Test" group whose description the test chooses, so the export's handling of
// a line break and of quotes and semicolons can be checked; TearDown removes it by that group.
class DescribedCommand : public Command {
public:
    DescribedCommand(const std::string& name, std::string description)
        : Command(name, "Test"), m_description(std::move(description)) {}
    bool isExecutable() const override { return true; }
    std::string getDescription() const override { return m_description; }
    bool execute() override { return true; }

private:
    std::string m_description;
};

// Sets the global file environment's BASEDIR symbol by feeding it the one-line symbol text
// "BASEDIR=<folder>". With an empty folder the export path comes out empty, as the last test
// checks.
void setBaseDir(const std::string& folder) {
    std::istringstream symbols("BASEDIR=" + folder);
    DMFileName::GlobalFileEnvironment.readSymbolsFromFile(symbols);
}

// Counts only '\n' characters, so a last line without a newline is not counted; the export ends
// each command's line with one.
int countLines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

}  // namespace

class CommandExportTest : public testing::Test {
protected:
    // BASEDIR must point at the temporary folder before the export path is asked for. The two
    // commands go into the shared singleton registry next to the ones already there, such as NOOP.
    void SetUp() override {
        setBaseDir(folder.path());
        CommandRegistry::theInstance()->addCommand(new DescribedCommand("Zweizeilig", "erste\nzweite"));
        CommandRegistry::theInstance()->addCommand(new DescribedCommand("Roh", "\"zitiert\";getrennt"));
    }
    // The registry and the file environment are process-wide, so without this the next test would
    // meet the same names again and a BASEDIR whose temporary folder is gone.
    void TearDown() override {
        CommandRegistry::theInstance()->removeCommands("Test");
        setBaseDir("");
    }

    testkit::TempDir folder;
    // The test reads the texts of the requests recorded here; the second test replaces it on each
    // pass.
    std::unique_ptr<testkit::RecordingResponder> responder = std::make_unique<testkit::RecordingResponder>();
    CommandExportCommands command;
};

TEST_F(CommandExportTest, WritesOneLinePerCommandAndSaysWhere) {
    const std::string path = folder.file("AllCommmands.csv");
    EXPECT_EQ(CommandExportCommands::exportPath(), path);
    EXPECT_FALSE(command.execute()) << "the export answers false also on success";
    EXPECT_FALSE(command.execute());

    const std::string text = testkit::readFile(path);
    // Two runs still give one line per command, so the second export replaces the first file
    // instead of appending to it.
    EXPECT_EQ(countLines(text), static_cast<int>(CommandRegistry::theInstance()->getCommandList().size()));
    EXPECT_NE(text.find("\"<none>\";\"NOOP\";\"App\";\"<none>\";\"Leer-Command: Keine Funktion\";\"<none>\";"
                        "\"<none>\"\n"),
              std::string::npos);
    // The line break inside the description is written as '|', which keeps each command on one
    // line.
    EXPECT_NE(text.find("\"Zweizeilig\";\"Test\";\"<none>\";\"erste|zweite\";"), std::string::npos);
    // Quotes and the semicolon inside a description are written unchanged, without escaping.
    EXPECT_NE(text.find("\"Roh\";\"Test\";\"<none>\";\"\"zitiert\";getrennt\";"), std::string::npos);
    // Names are ordered by bytes: 'N' (0x4E) comes before 'R' (0x52).
    EXPECT_LT(text.find("\"NOOP\""), text.find("\"Roh\"")) << "byte order of the names";

    // Each of the two runs sends one confirmation naming the path.
    ASSERT_EQ(responder->requests().size(), 2u);
    EXPECT_EQ(responder->requests().back().text, "Die Liste der Commands wurde nach " + path + " exportiert.");
}

// For each of the steps Open, Write and Rename, that one step fails. The old content must stay in
// place, and exactly one warning must name the path.
TEST_F(CommandExportTest, AFailedExportWarnsAndKeepsTheOldList) {
    const std::string path = folder.write("AllCommmands.csv", "alte Liste\n");
    for (const SafeSave::Step failing : {SafeSave::Step::Open, SafeSave::Step::Write, SafeSave::Step::Rename}) {
        responder.reset();  // the old one puts its predecessor back first
        responder = std::make_unique<testkit::RecordingResponder>();
        // The hook answers true for every step except the one that should fail.
        SafeSave::setStepHook([failing](SafeSave::Step step) { return step != failing; });
        command.execute();
        // Clearing the hook keeps the failure from reaching the next pass and later tests.
        SafeSave::setStepHook({});

        EXPECT_EQ(testkit::readFile(path), "alte Liste\n");
        ASSERT_EQ(responder->requests().size(), 1u);
        EXPECT_EQ(responder->requests()[0].text,
                  "Die Liste der Commands konnte nicht nach " + path + " exportiert werden.");
    }
}

// With BASEDIR unset nothing can be written, and the warning shows the unresolved
// "<BASEDIR>/AllCommmands.csv" in place of a path.
TEST_F(CommandExportTest, AnUndefinedFolderWritesNothingAndWarns) {
    setBaseDir("");
    EXPECT_EQ(CommandExportCommands::exportPath(), "");
    EXPECT_FALSE(command.execute());
    ASSERT_EQ(responder->requests().size(), 1u);
    EXPECT_EQ(responder->requests()[0].text,
              "Die Liste der Commands konnte nicht nach <BASEDIR>/AllCommmands.csv exportiert werden.");
}
