// Saving a tax file so that nothing is lost: whatever fails or however the
// program ends in the middle of a save, the case's name points at a
// complete file (the old or the new case), the file keeps its permissions,
// no half-written temporary file stays behind, and a failure says which
// step failed.

#include "datamodel/model/tests/DataFileFixture.h"

#include "services/DMDate.h"
#include "services/SafeSave.h"
#include "testkit/ChildProcess.h"

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iostream>

using datafiletest::DataFileFixture;
using testkit::readFile;
using Step = SafeSave::Step;
namespace fs = std::filesystem;

namespace {

mode_t modeOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

}  // namespace

class DataFileSaveTest : public DataFileFixture {
protected:
    void TearDown() override {
        SafeSave::setStepHook(nullptr);
        DataFileFixture::TearDown();
    }

    // A case saved twice (Zahl 1, then 2), so that both the file and its
    // backup exist; then Zahl 3, not yet saved.
    void savedTwiceThenChanged() {
        ASSERT_TRUE(set("/.Daten.Zahl", DataType(1)));
        ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();
        ASSERT_TRUE(set("/.Daten.Zahl", DataType(2)));
        ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();
        ASSERT_TRUE(set("/.Daten.Zahl", DataType(3)));
        m_saved = readFile(onDisk());
        m_backup = readFile(onDisk("Fall.xyz_Backup"));
    }

    // The case under the name as another reader finds it: the value of
    // Zahl, or -1 when the file does not load.
    int zahlOnDisk(const std::string& name = "Fall.xyz") {
        auto reader = makeContext("schema.ddb");
        if (!reader->getDataFile().read(caseName(name))) return -1;
        return reader->m_root->getNode(NDX("/.Daten.Zahl"))->get().getInt();
    }

    // The file as it was before the failed save, the backup as given, and
    // no temporary file.
    void expectNothingLost(const std::string& backup) {
        EXPECT_EQ(readFile(onDisk()), m_saved);
        EXPECT_EQ(readFile(onDisk("Fall.xyz_Backup")), backup);
        EXPECT_FALSE(existsOnDisk("Fall.xyz_Temp"));
        EXPECT_EQ(file().getDataState(), DataFile::DataChanged);
    }

    std::string m_saved;
    std::string m_backup;
};

// Every failure of a save, injected at its step, says which step failed
// and loses nothing; so does a failed read of the quick-view block. Each
// runs in a child process, so that a file-size limit (a disk full at that
// byte) holds for that case only.
TEST_F(DataFileSaveTest, EachFailureNamesItsStepAndLosesNothing) {
    savedTwiceThenChanged();
    const std::size_t headerBytes = 12;
    const std::size_t headBytes = m_saved.find("COCNT");
    ASSERT_NE(headBytes, std::string::npos);
    const std::string temp = caseName("Fall.xyz_Temp").compose();
    const std::string name = caseName().compose();
    auto failingStep = [](Step failing) {
        return [failing] { SafeSave::setStepHook([failing](Step step) { return step != failing; }); };
    };
    auto fullAt = [](std::size_t byte) { return [byte] { testkit::limitFileSize(byte); }; };
    auto save = [this] { return file().write(caseName()); };

    // A quick-view block whose item count promises more than it holds.
    std::string shortBlock = m_saved.substr(0, headerBytes) + std::string("FIIF\0", 5) + std::string("\x01\x00\x05\x00", 4);
    m_dir.write("F\xC3\xA4lle/Kurz.xyz", shortBlock);

    struct Injected {
        const char* what;
        std::function<void()> inject;
        std::function<bool()> operation;
        std::string message;
        // Failures after the backup step find the saved file as its backup.
        bool backupRenewed = false;
    } cases[] = {
        {"rename", failingStep(Step::Rename), save,
         w1252("Die temporäre Datei >") + temp + "< konnte nicht in >" + name + "< umbenannt werden.", true},
        {"temporary file not created", failingStep(Step::Open), save,
         w1252("Die Temporärdatei >") + temp + "< kann nicht geschrieben werden."},
        {"temporary file not synced", failingStep(Step::Sync), save,
         w1252("Die Temporärdatei >") + temp + "< kann nicht geschrieben werden."},
        {"temporary file not closed", failingStep(Step::Close), save,
         w1252("Die Temporärdatei >") + temp + "< kann nicht geschrieben werden."},
        {"backup", failingStep(Step::Backup), save,
         w1252("Die Sicherungsdatei >") + caseName("Fall.xyz_Backup").compose() + "< konnte nicht angelegt werden."},
        {"header", fullAt(0), save, "Dateiheader konnte nicht geschrieben werden."},
        {"quick view", fullAt(headerBytes), save, w1252("Daten für Schnellansicht konnten nicht geschrieben werden.")},
        {"container", fullAt(headBytes), save, "Fehler beim Schreiben von Daten."},
        {"DEFAULTDATA",
         [this] { set("/.Daten.Datum", DataType(DMDate(1u, 1u, 70000u))); }, save,
         "Fehler beim Schreiben des internen Datenpuffers DEFAULTDATA."},
        {"quick view not read", [] {}, [this] { return file().read(caseName("Kurz.xyz")); },
         "QuickViewInfo konnte nicht gelesen werden."},
    };
    for (const Injected& c : cases) {
        SCOPED_TRACE(c.what);
        const testkit::ChildEnd end = testkit::runInChild([&] {
            c.inject();
            if (c.operation()) return 2;
            if (file().getErrorMsg() == c.message) return 0;
            std::cerr << "message: " << file().getErrorMsg() << "\n";
            return 1;
        });
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.exitCode, 0);
        expectNothingLost(c.backupRenewed ? m_saved : m_backup);
        // The next case starts from the same backup (a file of its own, not
        // a second name of the case).
        fs::remove(onDisk("Fall.xyz_Backup"));
        m_dir.write("F\xC3\xA4lle/Fall.xyz_Backup", m_backup);
    }
}

// A disk that fills up at any byte of the new file fails the save with a
// message and leaves the case and its backup as they were.
TEST_F(DataFileSaveTest, AFullDiskAtAnyByteLosesNothing) {
    savedTwiceThenChanged();
    for (std::size_t limit = 0; limit <= m_saved.size() + 16; limit += limit < 64 ? 1 : 13) {
        SCOPED_TRACE(limit);
        const testkit::ChildEnd end = testkit::runInChild([&] {
            testkit::limitFileSize(limit);
            return !file().write(caseName()) && !file().getErrorMsg().empty() ? 0 : 1;
        });
        // A limit beyond the file's size lets the save succeed.
        if (end.exitCode == 1 && limit >= m_saved.size()) break;
        EXPECT_EQ(end.exitCode, 0);
        expectNothingLost(m_backup);
    }
}

// The program killed at any step of a save: the name always opens, with the
// old case up to the rename and the new one from there on, and the next
// save clears what the killed one left.
TEST_F(DataFileSaveTest, AKillAtAnyStepLeavesTheOldOrTheNewCase) {
    savedTwiceThenChanged();
    const Step steps[] = {Step::Open,   Step::Write,  Step::Sync,      Step::Close,
                          Step::Backup, Step::Rename, Step::SyncFolder};
    for (Step killedAt : steps) {
        SCOPED_TRACE(static_cast<int>(killedAt));
        const testkit::ChildEnd end = testkit::runInChild([&] {
            SafeSave::setStepHook([killedAt](Step step) {
                if (step == killedAt) testkit::killSelf();
                return true;
            });
            file().write(caseName());
            return 0;
        });
        EXPECT_EQ(end.signal, SIGKILL);
        const bool renamed = killedAt == Step::SyncFolder;
        const bool backedUp = renamed || killedAt == Step::Rename;
        EXPECT_EQ(zahlOnDisk(), renamed ? 3 : 2);
        EXPECT_EQ(zahlOnDisk("Fall.xyz_Backup"), backedUp ? 2 : 1);
        ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();
        EXPECT_FALSE(existsOnDisk("Fall.xyz_Temp"));
        EXPECT_EQ(zahlOnDisk(), 3);
        // Back to the state before the kill for the next step.
        ASSERT_TRUE(set("/.Daten.Zahl", DataType(1)));
        ASSERT_TRUE(file().write(caseName()));
        ASSERT_TRUE(set("/.Daten.Zahl", DataType(2)));
        ASSERT_TRUE(file().write(caseName()));
        ASSERT_TRUE(set("/.Daten.Zahl", DataType(3)));
    }
}

TEST_F(DataFileSaveTest, ASaveKeepsThePermissionsAndALinkedCase) {
    ASSERT_TRUE(file().write(caseName()));
    ASSERT_EQ(::chmod(onDisk().c_str(), 0600), 0);
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(4)));
    ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();
    EXPECT_EQ(modeOf(onDisk()), 0600u);
    EXPECT_EQ(modeOf(onDisk("Fall.xyz_Backup")), 0600u);

    // A case kept elsewhere and reached through a link stays linked; the
    // case there is saved.
    fs::create_directories(onDisk("Archiv"));
    fs::rename(onDisk(), onDisk("Archiv/Fall.xyz"));
    fs::create_symlink("Archiv/Fall.xyz", onDisk());
    ASSERT_TRUE(set("/.Daten.Zahl", DataType(5)));
    ASSERT_TRUE(file().write(caseName())) << file().getErrorMsg();
    EXPECT_TRUE(fs::is_symlink(onDisk()));
    EXPECT_EQ(zahlOnDisk("Archiv/Fall.xyz"), 5);
    EXPECT_EQ(modeOf(onDisk("Archiv/Fall.xyz")), 0600u);
}

TEST_F(DataFileSaveTest, ALinkUnderTheTemporaryNameIsNotFollowed) {
    savedTwiceThenChanged();
    const std::string foreign = "fremde Daten";
    m_dir.write("fremd.txt", foreign);
    fs::create_symlink(m_dir.file("fremd.txt"), onDisk("Fall.xyz_Temp"));
    EXPECT_FALSE(file().write(caseName()));
    EXPECT_EQ(file().getErrorMsg(),
              w1252("Die Temporärdatei >") + caseName("Fall.xyz_Temp").compose() + "< kann nicht geschrieben werden.");
    EXPECT_EQ(readFile(m_dir.file("fremd.txt")), foreign);
    EXPECT_EQ(readFile(onDisk()), m_saved);
    EXPECT_FALSE(fs::is_symlink(onDisk()));
    EXPECT_TRUE(fs::is_symlink(onDisk("Fall.xyz_Temp")));
    // A copy (autosave) does not follow it either.
    EXPECT_FALSE(file().autoSave(caseName().compose()));
    EXPECT_EQ(readFile(m_dir.file("fremd.txt")), foreign);
}
