/*
 * Tests the mode choice dialog against a temporary installation whose ini lists the valid modes,
 * names one of them and gives hints. The fixture remembers the application folder and restores it
 * afterwards, so install() can point cApplicationInfo at the temporary folder. getOverrideMode()
 * is checked in several cases: with no mode or one mode it answers without a window; with two it
 * lists them; scripted runner answers pick a mode; a mode started from outside closes the choice;
 * and with no runner or screen it gives none.
 */
#include "app/Core/SelectModeInterface.h"
#include "app/dialogs/ModusAuswahlDlg.h"
#include "base/ApplicationInfo.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testkit::RecordingRunner;

// An installation of the test's own with the given mode lines.
class ModusAuswahlDlgTest : public ::testing::Test {
protected:
    // Taken before any install() call changes the folder, so the destructor can put the real one
    // back for later tests.
    ModusAuswahlDlgTest() : m_previousAppDir(cApplicationInfo::theInstance().getAppDir()) {}
    ~ModusAuswahlDlgTest() override { cApplicationInfo::theInstance().setAppDir(m_previousAppDir); }

    void install(const std::string& modes) {
        // "vorweg" gets a hint but no entry under ModeNames; the second test expects its hint to
        // be left out anyway. The hint goes through w1252 because the program's texts are
        // Windows-1252.
        m_installation.write("JVXKonf.ini", "[Modes]\r\nValidModes=" + modes +
                                                "\r\n[ModeNames]\r\nnormal=Einkommensteuer\r\n"
                                                "[ModeHints]\r\nnormal=" +
                                                w1252("Die Erklärung für das Jahr") + "\r\nvorweg=Ohne Namen\r\n");
        cApplicationInfo::theInstance().setAppDir(m_installation.path() + "/");
    }

    // The destructor body runs before the members are destroyed, so the application folder is
    // restored while this folder still exists.
    testkit::TempDir m_installation;
    std::string m_previousAppDir;
};

TEST_F(ModusAuswahlDlgTest, NoneOrOneModeIsAnsweredWithoutAWindow) {
    RecordingRunner runner;
    // An empty ValidModes line gives "", and a single mode is returned as it stands; runner.seen
    // staying empty shows that no dialog ran.
    install("");
    EXPECT_EQ(ModusAuswahlDlg::getOverrideMode(), "");
    install("normal");
    EXPECT_EQ(ModusAuswahlDlg::getOverrideMode(), "normal");
    EXPECT_TRUE(runner.seen.empty());
}

// "vorweg" has no name, so its entry reads "Standardmodus". The first row starts as current, so
// getMode() and the label follow "normal" before anything is clicked.
TEST_F(ModusAuswahlDlgTest, TwoModesAreListedInOrderTheFirstCurrentAndAModeWithoutNameIsTheStandardMode) {
    install("normal,vorweg");
    ModusAuswahlDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("Programmfunktion auswählen"));
    ASSERT_EQ(dialog.modeList()->count(), 2);
    EXPECT_EQ(dialog.modeList()->item(0)->text(), "Einkommensteuer");
    EXPECT_EQ(dialog.modeList()->item(1)->text(), "Standardmodus");
    EXPECT_EQ(dialog.modeList()->currentRow(), 0);
    EXPECT_EQ(dialog.getMode(), "normal");
    EXPECT_EQ(dialog.descriptionLabel()->text(), QString::fromUtf8("Die Erklärung für das Jahr"));
    EXPECT_EQ(dialog.modeList()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_GE(dialog.modeList()->minimumWidth(), 120);

    // Changing the current row alone has to update both getMode() and the description label.
    dialog.modeList()->setCurrentRow(1);
    EXPECT_EQ(dialog.getMode(), "vorweg");
    EXPECT_EQ(dialog.descriptionLabel()->text(), "") << "no name, no hint";
}

// Each getOverrideMode() call takes the next scripted step in order: OK keeps row 0 ("normal");
// the double-click on row 1 gives "vorweg", and the lambda returns the result that click set;
// cancel gives "".
TEST_F(ModusAuswahlDlgTest, OkTakesTheCurrentModeADoubleClickItsEntryCancelNone) {
    install("normal,vorweg");
    RecordingRunner runner;
    runner.press("OK");
    runner.then([](QDialog& dialog) {
        auto& choice = dynamic_cast<ModusAuswahlDlg&>(dialog);
        QListWidget* list = choice.modeList();
        emit list->itemDoubleClicked(list->item(1));
        return dialog.result();
    });
    runner.cancel();
    EXPECT_EQ(ModusAuswahlDlg::getOverrideMode(), "normal");
    EXPECT_EQ(ModusAuswahlDlg::getOverrideMode(), "vorweg");
    EXPECT_EQ(ModusAuswahlDlg::getOverrideMode(), "");
}

// While the choice is open, a mode started with a file ends it: the call reports success, the
// dialog returns that mode and the path is appended to files. Once the window is gone, the same
// call reports false.
TEST_F(ModusAuswahlDlgTest, AFileTheDesktopNamesClosesTheChoiceWithItsModeAndIsOpenedLater) {
    install("normal,vorweg");
    RecordingRunner runner;
    runner.then([](QDialog& dialog) {
        EXPECT_TRUE(SelectModeInterface::startModeOnActiveInstance("vorweg", "/daten/Fall.VST"));
        return dialog.result();
    });
    QStringList files;
    EXPECT_EQ(ModusAuswahlDlg::getOverrideMode(&files), "vorweg");
    EXPECT_EQ(files, QStringList{"/daten/Fall.VST"});
    EXPECT_FALSE(SelectModeInterface::startModeOnActiveInstance("normal", "")) << "gone with its window";
}

TEST_F(ModusAuswahlDlgTest, WithoutRunnerOrScreenTwoModesGiveNone) {
    install("normal,vorweg");
    EXPECT_EQ(ModusAuswahlDlg::getOverrideMode(), "");
}

}  // namespace
