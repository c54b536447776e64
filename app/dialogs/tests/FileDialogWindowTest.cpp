/*
 * Tests the Qt file window behind JVX_FileDialog. It covers the title, accept mode, file mode and
 * start folder for each operation, and how a given folder and a preselected path pick the start
 * folder. It also covers separator cleaning, the default suffix, the refusal of names the program
 * cannot hold, and the fallback without a runner. The fixture installs the window's chooser and
 * points the settings' work and previous-year folders at temporary folders. RecordingRunner stands
 * in for the modal run and records the folder each window opened in.
 */
#include "app/Core/FileDialog.h"
#include "app/dialogs/FileDialogWindow.h"
#include "app/dialogs/tests/DialogTestSettings.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"
#include "testkit/TempDir.h"
#include "testkit/dialogs/RecordingRunner.h"

#include <QDir>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using testkit::RecordingRunner;

QString canonical(const std::string& folder) { return QDir(QString::fromStdString(folder)).canonicalPath(); }

// The file window answers JVX_FileDialog; the settings' folders point into
// folders of the test's own.
class FileDialogWindowTest : public ::testing::Test {
protected:
    // Installs the window's chooser and keeps the previous one for the destructor to put back.
    FileDialogWindowTest() : m_previous(JVX_FileDialog::setChooser(&m_chooser)) {
        dialogtest::settings().Write("Files", "LastWorkDir", (m_work.path() + "/").c_str());
        dialogtest::settings().Write("Files", "WorkDirVorjahr", (m_lastYear.path() + "/").c_str());
    }
    ~FileDialogWindowTest() override { JVX_FileDialog::setChooser(m_previous); }

    testkit::TempDir m_work;
    testkit::TempDir m_lastYear;
    FileDialogChooser m_chooser;
    FileChooser* m_previous;
};

TEST_F(FileDialogWindowTest, TheOperationGivesTitleModesAndStartFolder) {
    const struct {
        JVX_FilesAndPaths::eFileOperation operation;
        QString title;
        QFileDialog::AcceptMode accept;
        QFileDialog::FileMode mode;
        bool lastYear;
    } cases[] = {
        {JVX_FilesAndPaths::Open, Encoding::toQString(JVX_FileDialog::defaultCaption(JVX_FilesAndPaths::Open)),
         QFileDialog::AcceptOpen, QFileDialog::ExistingFile, false},
        {JVX_FilesAndPaths::Save, Encoding::toQString(JVX_FileDialog::defaultCaption(JVX_FilesAndPaths::Save)),
         QFileDialog::AcceptSave, QFileDialog::AnyFile, false},
        {JVX_FilesAndPaths::Convert, QString::fromUtf8("Datenübernahme"), QFileDialog::AcceptOpen,
         QFileDialog::ExistingFile, true},
    };
    for (const auto& c : cases) {
        JVX_FileDialog_Qt dialog(nullptr, c.operation, "");
        EXPECT_EQ(dialog.windowTitle(), c.title);
        EXPECT_EQ(dialog.acceptMode(), c.accept);
        EXPECT_EQ(dialog.fileMode(), c.mode);
        EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
        // Convert starts in the previous year's folder and the other operations in the work
        // folder; canonical paths keep the comparison independent of links and trailing
        // separators.
        EXPECT_EQ(dialog.directory().canonicalPath(), canonical(c.lastYear ? m_lastYear.path() : m_work.path()))
            << c.title.toStdString();
    }
    // A given title replaces the operation's default caption.
    JVX_FileDialog_Qt titled(nullptr, JVX_FilesAndPaths::Open, "Eigene Frage");
    EXPECT_EQ(titled.windowTitle(), "Eigene Frage");
}

TEST_F(FileDialogWindowTest, AGivenStartFolderWinsAndAPreselectedFullPathWinsOverIt) {
    testkit::TempDir other;
    testkit::TempDir third;
    RecordingRunner runner;
    JVX_FileDialog fromFolder(nullptr, JVX_FilesAndPaths::Open, "");
    std::string backslashed = other.path() + "/";
    // Backslashes must be read as separators, so the start folder is given in that form.
    std::replace(backslashed.begin(), backslashed.end(), '/', '\\');
    fromFolder.setInitialDir(backslashed);
    // Nothing is chosen, so exec reports 0; only the recorded folder is checked.
    EXPECT_EQ(fromFolder.exec(6), 0);

    JVX_FileDialog preselected(nullptr, JVX_FilesAndPaths::Save, "");
    preselected.setInitialDir(other.path());
    // The preselected file's folder, even with a doubled separator, overrides setInitialDir.
    preselected.setSelection(third.path() + "//Fall.stf");
    EXPECT_EQ(preselected.exec(6), 0);

    ASSERT_EQ(runner.seen.size(), 2u);
    EXPECT_EQ(QDir(runner.seen[0].directory).canonicalPath(), canonical(other.path())) << "\"\\\" is a separator";
    EXPECT_EQ(QDir(runner.seen[1].directory).canonicalPath(), canonical(third.path()));
}

TEST(FileDialogCleaning, DoubledSeparatorsCollapseButANetworkPathKeepsItsLeadingPair) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"//srv//a//b", "//srv/a/b"}, {"/a//b///c", "/a/b/c"}, {"//", "//"}, {"ab", "ab"}, {"a//", "a/"},
    };
    // A leading pair survives only at the very start; e.g. "//srv//a//b" keeps its first two
    // slashes and collapses the rest to "//srv/a/b".
    for (const auto& c : cases) EXPECT_EQ(JVX_FileDialog_Qt::cleanSelection(c.in), c.out) << c.in;
}

TEST_F(FileDialogWindowTest, OnlyASaveAddsTheDefaultSuffixToANameWithoutOne) {
    const std::string existing = m_work.write("Vorhanden", "");
    const struct {
        JVX_FilesAndPaths::eFileOperation operation;
        std::string typed;
        std::string chosen;
    } cases[] = {
        {JVX_FilesAndPaths::Save, m_work.path() + "/Steuer", m_work.path() + "/Steuer.stf"},
        {JVX_FilesAndPaths::Save, m_work.path() + "/Steuer.2023", m_work.path() + "/Steuer.2023"},
        {JVX_FilesAndPaths::Open, existing, existing},
    };
    // A Save of "Steuer" gets ".stf" appended; "Steuer.2023" already has a suffix and is kept; an
    // Open returns the existing file as chosen.
    for (const auto& c : cases) {
        RecordingRunner runner;
        runner.choose(QString::fromStdString(c.typed));
        JVX_FileDialog dialog(nullptr, c.operation, "");
        dialog.setOverrideFilterAndSuffix("Steuerfall (*.stf)|*.stf", "stf");
        EXPECT_EQ(dialog.exec(0), 1) << c.typed;
        EXPECT_EQ(dialog.selectedFile(), c.chosen);
    }
}

TEST_F(FileDialogWindowTest, ANameTheProgramCannotHoldIsRefusedAndTheDialogStaysOpen) {
    testkit::RecordingResponder responder;
    RecordingRunner runner;
    bool stayedOpen = false;
    // The lambda accepts a name containing U+0142, which Windows-1252 cannot hold; the window must
    // refuse it and stay open, and it is then rejected so that exec returns 0.
    runner.then([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.selectFile(QString::fromStdString(m_work.path()) + QString::fromUtf8("/Fall_\u0142.stf"));
        static_cast<QDialog&>(files).accept();
        stayedOpen = dialog.result() != QDialog::Accepted;
        dialog.reject();
        return dialog.result();
    });
    JVX_FileDialog dialog(nullptr, JVX_FilesAndPaths::Save, "");
    EXPECT_EQ(dialog.exec(0), 0);
    EXPECT_TRUE(stayedOpen);
    // The refusal is reported once, through the services' responder, with the unsupported-name
    // text.
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text, w1252(JVX_FileDialog_Qt::cUnsupportedName));
}

// No runner is installed here, so exec cancels at once.
TEST_F(FileDialogWindowTest, WithoutRunnerOrScreenTheQuestionIsCancelled) {
    JVX_FileDialog dialog(nullptr, JVX_FilesAndPaths::Open, "");
    EXPECT_EQ(dialog.exec(0), 0);
}

}  // namespace
