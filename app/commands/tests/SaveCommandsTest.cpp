// The commands that save and protect the case, over a recorded case and
// the common dialogs answered by a recording runner.

#include "FakeTaxCase.h"

#include "app/CommandHandler/CommandStateObserver.h"
#include "app/commands/CommandCloseApplication.h"
#include "app/commands/CommandFileSave.h"
#include "app/commands/CommandFileSaveAsBackup.h"
#include "app/commands/CommandFileSaveByName.h"
#include "app/commands/CommandSetPassword.h"
#include "app/commands/FileCommandTexts.h"
#include "app/dialogs/CommonDialogs.h"
#include "datamodel/values/DMContainerRep.h"
#include "testkit/TempDir.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using commandtest::FakeTaxCase;
using testkit::RecordingRunner;
using Steps = std::vector<std::string>;

// Counts state-change notifications so a test can tell whether a command told its observers; the
// name passed in is ignored.
class StateCount : public CommandStateObserver {
public:
    void notifyCommandStateChanged(const std::string&) override { ++count; }
    int count = 0;
};

class SaveCommandsTest : public ::testing::Test {
protected:
    // Each test gets the common dialogs installed and removed again; install does nothing while
    // they are already active, and uninstall puts back what was installed before.
    SaveCommandsTest() { CommonDialogs::install(); }
    ~SaveCommandsTest() override { CommonDialogs::uninstall(); }

    // Builds a save-by-name command as the command framework does, by cloning a prototype with a
    // parameter list of the file name and then the show-dialog flag; the caller owns the returned
    // command.
    static std::unique_ptr<Command> saveByName(const std::string& file, bool showDialog) {
        DMContainerType container(new DMContainerList);
        container += DataType(file);
        container += DataType(showDialog);
        DataType value(container);
        CommandFileSaveByName base;
        return std::unique_ptr<Command>(base.clone("Sichern", &value));
    }

    FakeTaxCase taxCase;
};

// The observer count rises only on a successful save: after the execute with succeeds set to false
// it stays at 1.
TEST_F(SaveCommandsTest, SaveRunsOnlyOnAChangedCaseAndTellsItsButtons) {
    CommandFileSave save;
    StateCount observer;
    save.attach(&observer);
    EXPECT_FALSE(save.isExecutable());
    EXPECT_EQ(save.getWhatsThis(), "ToolbarSaveInaktiv");
    taxCase.modified = true;
    EXPECT_TRUE(save.isExecutable());
    EXPECT_EQ(save.getWhatsThis(), "ToolbarSave");
    taxCase.present = false;
    EXPECT_FALSE(save.isExecutable());

    taxCase.present = true;
    EXPECT_TRUE(save.execute());
    EXPECT_EQ(observer.count, 1);
    taxCase.succeeds = false;
    EXPECT_FALSE(save.execute());
    EXPECT_EQ(observer.count, 1) << "a failed save changes nothing";
    save.detach(&observer);
}

TEST_F(SaveCommandsTest, SaveByNameWithoutDialogSavesUnderTheName) {
    taxCase.fileName = "/alt.stf";
    EXPECT_TRUE(saveByName("/daten/neu.stf", false)->execute());
    // The name is set and saved in its backslashed form, so "/daten/neu.stf" is recorded as
    // "\daten\neu.stf" in both steps.
    EXPECT_EQ(taxCase.steps, (Steps{"setFileName \\daten\\neu.stf", "save \\daten\\neu.stf"}));
}

TEST_F(SaveCommandsTest, SaveByNameKeepsTheOldNameWhenTheDialogIsRefused) {
    testkit::TempDir folder;
    const std::string wanted = folder.path() + "/neu.stf";
    const std::string stored = FileCommandTexts::backslashed(wanted);
    taxCase.fileName = "/daten/alt.stf";
    RecordingRunner runner;
    // cancel makes the runner refuse the next window it is handed, so the save dialog returns
    // without a choice.
    runner.cancel();
    EXPECT_FALSE(saveByName(wanted, true)->execute());
    EXPECT_EQ(taxCase.fileName, "/daten/alt.stf");
    // The new name is set before the dialog runs and the old one is set back once it is refused,
    // with no save step in between.
    EXPECT_EQ(taxCase.steps, (Steps{"setFileName " + stored, "setFileName /daten/alt.stf"})) << "nothing saved";
    ASSERT_EQ(runner.seen.size(), 1u);
    // The dialog was preselected with the forward-slash form of the wanted path, so the
    // backslashed name was turned back before it reached the dialog.
    EXPECT_EQ(runner.seen[0].selected.value(0), QString::fromStdString(wanted)) << "\"\\\" is a separator";
}

TEST_F(SaveCommandsTest, SetPasswordSetsRemovesOrLeavesItAndAlwaysSucceeds) {
    RecordingRunner runner;
    // The three executes consume these answers in order: the first window is cancelled, the second
    // gets the same password typed twice, and the third gets two empty fields, which clears the
    // password.
    runner.cancel().type({"Geheim", "Geheim"}).type({"", ""});
    CommandSetPassword command;
    taxCase.password = "vorher";
    EXPECT_TRUE(command.execute());
    EXPECT_TRUE(taxCase.steps.empty()) << "cancelled: nothing changed";
    EXPECT_TRUE(command.execute());
    EXPECT_EQ(taxCase.password, "Geheim");
    EXPECT_TRUE(command.execute());
    EXPECT_EQ(taxCase.password, "");
    EXPECT_EQ(runner.seen[0].title, "Passwort eingeben");
}

TEST_F(SaveCommandsTest, CloseApplicationClosesTheMainWindow) {
    EXPECT_TRUE(CommandCloseApplication().execute());
    EXPECT_EQ(taxCase.steps, Steps{"closeMainWindow"});
}

// Each case checks only whether confinedFileName returns a non-empty name: absolute names with
// either separator pass, relative names and any ".." folder step fail, while ".." inside a file
// name such as "..Fall.stf" still passes.
TEST(SaveAsBackupTest, OnlyAnAbsoluteNameThatClimbsNoFolderIsWritten) {
    const struct {
        const char* name;
        bool written;
    } cases[] = {
        {"/sicher/Fall.stf", true},     {"\\sicher\\Fall.stf", true}, {"Fall.stf", false},
        {"sicher/Fall.stf", false},     {"/sicher/../etc/Fall.stf", false}, {"\\a\\..\\Fall.stf", false},
        {"/sicher/..Fall.stf", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(!CommandFileSaveAsBackup::confinedFileName(c.name).empty(), c.written) << c.name;
}

}  // namespace
