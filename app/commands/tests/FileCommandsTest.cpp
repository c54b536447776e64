// The commands that change which case is open, over a recorded case and
// the common dialogs answered by a recording runner.

#include "FakeTaxCase.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "app/commands/CommandFileClose.h"
#include "app/commands/CommandFileNew.h"
#include "app/commands/CommandFileOpen.h"
#include "app/commands/CommandFileOpenFromDir.h"
#include "app/commands/CommandOpenRecentFileQT.h"
#include "app/dialogs/CommonDialogs.h"
#include "datamodel/values/DataType.h"
#include "testkit/TempDir.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using commandtest::FakeTaxCase;
using testkit::RecordingRunner;
using Steps = std::vector<std::string>;

class FileCommandsTest : public ::testing::Test {
protected:
    // taxCase, a member, is built before this body runs and destroyed after the destructor, so the
    // fake instance spans the dialogs' whole installation.
    FileCommandsTest() { CommonDialogs::install(); }
    ~FileCommandsTest() override { CommonDialogs::uninstall(); }

    FakeTaxCase taxCase;
};

// A refused prepareForClose must be the only step and make execute return false; when allowed, the
// creating or opening action follows.
TEST_F(FileCommandsTest, NewAndOpenAskBeforeAnythingElseAndStopWhenRefused) {
    const struct {
        const char* what;
        std::function<bool()> run;
        bool mayClose;
        bool result;
        Steps steps;
    } cases[] = {
        {"new, refused", [] { return CommandFileNew().execute(); }, false, false, {"prepareForClose"}},
        {"new", [] { return CommandFileNew().execute(); }, true, true, {"prepareForClose", "newCase"}},
        {"open chosen, refused", [] { return CommandFileOpen().execute(); }, false, false, {"prepareForClose"}},
        {"open chosen", [] { return CommandFileOpen().execute(); }, true, true, {"prepareForClose", "openChosenCase"}},
        {"open named",
         [] {
             CommandFileOpen base;
             DataType file("/daten/Fall.stf");
             return std::unique_ptr<Command>(base.clone("Fall", &file))->execute();
         },
         true, true, {"prepareForClose", "openCase /daten/Fall.stf"}},
    };
    for (const auto& c : cases) {
        // The fake is shared across cases, so steps are cleared and mayClose is set per case.
        taxCase.steps.clear();
        taxCase.mayClose = c.mayClose;
        EXPECT_EQ(c.run(), c.result) << c.what;
        EXPECT_EQ(taxCase.steps, c.steps) << c.what;
    }
}

// The first run rejects the dialog and checks the busy state from inside it; the second run
// chooses a file while opening is set to fail.
TEST_F(FileCommandsTest, OpenFromDirStartsInItsFolderIsBusyMeanwhileAndAsksOnlyForAChosenFile) {
    testkit::TempDir folder;
    const std::string file = folder.write("Fall.stf", "");
    CommandFileOpenFromDir base;
    DataType where(folder.path());
    const std::unique_ptr<Command> command(base.clone("AusOrdner", &where));

    RecordingRunner runner;
    bool busy = false;
    // Runs inside the modal dialog, so it sees the command mid-execute: state 0 and not
    // executable.
    runner.then([&](QDialog& dialog) {
        busy = command->getState() == 0 && !command->isExecutable();
        dialog.reject();
        return dialog.result();
    });
    runner.choose(QString::fromStdString(file));
    EXPECT_FALSE(command->execute()) << "cancelled";
    EXPECT_TRUE(busy);
    EXPECT_TRUE(taxCase.steps.empty()) << "nothing asked before a file was chosen";
    // Once the dialog is closed the busy flag is reset, so the state is back to 1.
    EXPECT_EQ(command->getState(), 1);

    taxCase.succeeds = false;
    // openCase fails here, yet execute still reports success.
    EXPECT_TRUE(command->execute()) << "a chosen file is success, whether or not it opened";
    EXPECT_EQ(taxCase.steps, (Steps{"prepareForClose", "openCase " + file}));
    ASSERT_EQ(runner.seen.size(), 2u);
    // canonicalPath makes the same folder compare equal however its path is written.
    EXPECT_EQ(QDir(runner.seen[0].directory).canonicalPath(), QDir(QString::fromStdString(folder.path())).canonicalPath());
}

// A missing folder fails before any dialog opens and does not leave the command busy.
TEST_F(FileCommandsTest, OpenFromAMissingFolderShowsNothing) {
    CommandFileOpenFromDir base;
    DataType where("/gibt/es/nicht");
    const std::unique_ptr<Command> command(base.clone("AusOrdner", &where));
    RecordingRunner runner;
    EXPECT_FALSE(command->execute());
    EXPECT_TRUE(runner.seen.empty());
    EXPECT_TRUE(command->isExecutable());
}

TEST_F(FileCommandsTest, RecentFilesByNumber) {
    // The second entry has no "/", so its caption shows the whole entry.
    taxCase.recent = {"/daten/2023/Meier.stf", "Schulze.stf"};
    const auto clone = [](int number) {
        CommandOpenRecentFileQT base;
        DataType value(number);
        return std::unique_ptr<Command>(base.clone("Zuletzt", &value));
    };
    EXPECT_EQ(clone(1)->getCaption(), "&1 Meier.stf");
    EXPECT_EQ(clone(2)->getCaption(), "&2 Schulze.stf") << "an entry without \"/\" is shown whole";
    EXPECT_TRUE(clone(2)->isVisible());

    // Number 3 is past a two-entry list: invisible, empty caption, and execute fails without
    // asking.
    const auto third = clone(3);
    EXPECT_FALSE(third->isVisible());
    EXPECT_EQ(third->getCaption(), "");
    EXPECT_FALSE(third->execute());
    EXPECT_TRUE(taxCase.steps.empty()) << "nothing asked";
    // The unparametrized base has number 0, which is never visible.
    EXPECT_FALSE(CommandOpenRecentFileQT().isVisible());

    EXPECT_TRUE(clone(1)->execute());
    EXPECT_EQ(taxCase.steps, (Steps{"prepareForClose", "openCase /daten/2023/Meier.stf"}));

    taxCase.partnerEdition = true;
    EXPECT_FALSE(clone(1)->isVisible());
}

// Close returns true even when closing is refused. In the partner edition it runs a registered
// "PMVBackToPlatform" command instead of FileNew; here that is a FileOpen, which records
// openChosenCase.
TEST_F(FileCommandsTest, CloseHandsOverToTheNewCaseOrThePartnersPlatformAndAlwaysSucceeds) {
    CommandRegistry& registry = *CommandRegistry::theInstance();
    // The registry is shared, so both commands are removed at the end.
    registry.addCommand(new CommandFileNew);
    taxCase.mayClose = false;
    EXPECT_TRUE(CommandFileClose().execute());
    EXPECT_EQ(taxCase.steps, Steps{"prepareForClose"});

    taxCase.steps.clear();
    taxCase.mayClose = true;
    taxCase.partnerEdition = true;
    EXPECT_TRUE(CommandFileClose().execute()) << "without the platform's command the case closes as usual";
    EXPECT_EQ(taxCase.steps, (Steps{"prepareForClose", "newCase"}));

    taxCase.steps.clear();
    registry.addCommand(new CommandFileOpen("PMVBackToPlatform"));
    EXPECT_TRUE(CommandFileClose().execute());
    EXPECT_EQ(taxCase.steps, (Steps{"prepareForClose", "openChosenCase"})) << "the platform's command ran";
    registry.removeCommand("PMVBackToPlatform");
    registry.removeCommand("FileNew");
}

}  // namespace
