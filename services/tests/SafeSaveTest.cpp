#include "services/SafeSave.h"

#include "testkit/ChildProcess.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Step = SafeSave::Step;

namespace {

const std::vector<Step> kStepsBeforeTheRename = {Step::Open, Step::Write, Step::Sync, Step::Close, Step::Backup,
                                                Step::Rename};

// Installs a step hook for one test and removes it again.
class ScopedStepHook {
public:
    explicit ScopedStepHook(SafeSave::StepHook hook) { SafeSave::setStepHook(std::move(hook)); }
    ~ScopedStepHook() { SafeSave::setStepHook(nullptr); }
};

class SafeSaveTest : public ::testing::Test {
protected:
    std::string path(const std::string& name = "Fall.xyz") const { return dir.file(name); }
    std::string content(const std::string& name = "Fall.xyz") const { return testkit::readFile(path(name)); }
    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : fs::directory_iterator(dir.path())) result.push_back(entry.path().filename());
        std::sort(result.begin(), result.end());
        return result;
    }
    static mode_t mode(const std::string& file) {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_mode & 07777;
    }
    bool save(const std::string& bytes, const std::string& tempAppendix = "_Temp",
              const std::string& backupAppendix = "_Backup") {
        SafeSave file(path(), tempAppendix);
        file.stream() << bytes;
        return file.commit(backupAppendix);
    }

    testkit::TempDir dir;
};

TEST_F(SafeSaveTest, ReplacesTheFileKeepsABackupAndLeavesNothingElse) {
    ASSERT_TRUE(save("eins"));
    EXPECT_EQ(names(), (std::vector<std::string>{"Fall.xyz"}));  // a new file has no predecessor to keep
    ASSERT_TRUE(save("zwei"));
    ASSERT_TRUE(save("drei"));
    EXPECT_EQ(content(), "drei");
    EXPECT_EQ(content("Fall.xyz_Backup"), "zwei");
    EXPECT_EQ(names(), (std::vector<std::string>{"Fall.xyz", "Fall.xyz_Backup"}));

    // A fresh temporary name, for files that have no fixed one.
    SafeSave unnamed(path());
    ASSERT_TRUE(unnamed.write("vier") && unnamed.commit());
    EXPECT_EQ(content(), "vier");
    EXPECT_EQ(names(), (std::vector<std::string>{"Fall.xyz", "Fall.xyz_Backup"}));
}

TEST_F(SafeSaveTest, KeepsThePermissionsOfTheFile) {
    for (mode_t kept : {0600, 0640, 0664}) {
        SCOPED_TRACE(kept);
        dir.write("Fall.xyz", "alt");
        ASSERT_EQ(::chmod(path().c_str(), kept), 0);
        ASSERT_TRUE(save("neu"));
        EXPECT_EQ(mode(path()), kept);
        EXPECT_EQ(mode(path("Fall.xyz_Backup")), kept);
    }
    // A new file gets what the user's mask allows, as any created file.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    SafeSave fresh(path("Neu.xyz"));
    ASSERT_TRUE(fresh.write("x") && fresh.commit());
    EXPECT_EQ(mode(path("Neu.xyz")), 0666 & ~mask);
}

TEST_F(SafeSaveTest, ALinkStaysALinkAndTheFileItPointsAtIsReplaced) {
    dir.write("daten/echt.xyz", "alt");
    fs::create_symlink("daten/echt.xyz", path());
    ASSERT_TRUE(save("neu"));
    EXPECT_TRUE(fs::is_symlink(path()));
    EXPECT_EQ(testkit::readFile(dir.file("daten/echt.xyz")), "neu");
    EXPECT_EQ(testkit::readFile(dir.file("daten/echt.xyz_Backup")), "alt");

    // A link whose file does not exist yet gets that file.
    fs::create_symlink("daten/spaeter.xyz", path("Verweis.xyz"));
    SafeSave later(path("Verweis.xyz"));
    ASSERT_TRUE(later.write("da") && later.commit());
    EXPECT_TRUE(fs::is_symlink(path("Verweis.xyz")));
    EXPECT_EQ(testkit::readFile(dir.file("daten/spaeter.xyz")), "da");
}

TEST_F(SafeSaveTest, TheTemporaryNameIsNeverFollowed) {
    dir.write("Fall.xyz", "alt");
    dir.write("fremd", "fremde Daten");
    fs::create_symlink(path("fremd"), path("Fall.xyz_Temp"));
    EXPECT_FALSE(save("neu"));
    EXPECT_EQ(content(), "alt");
    EXPECT_EQ(content("fremd"), "fremde Daten");
    EXPECT_TRUE(fs::is_symlink(path("Fall.xyz_Temp")));

    // A regular file there is what an interrupted save left: it goes.
    fs::remove(path("Fall.xyz_Temp"));
    dir.write("Fall.xyz_Temp", "halb geschrie");
    ASSERT_TRUE(save("neu"));
    EXPECT_EQ(content(), "neu");
    EXPECT_FALSE(fs::exists(path("Fall.xyz_Temp")));
}

TEST_F(SafeSaveTest, AFailedStepLeavesThePreviousFileAndNoTemporaryFile) {
    for (Step failing : kStepsBeforeTheRename) {
        SCOPED_TRACE(static_cast<int>(failing));
        dir.write("Fall.xyz", "alt");
        ScopedStepHook hook([failing](Step step) { return step != failing; });
        SafeSave file(path(), "_Temp");
        file.stream() << "neu";
        EXPECT_FALSE(file.commit("_Backup"));
        EXPECT_EQ(file.failedStep(), failing);
        EXPECT_EQ(content(), "alt");
        EXPECT_FALSE(fs::exists(path("Fall.xyz_Temp")));
    }
    // The folder's sync comes after the rename: the new file is in place,
    // but the save says it is not sure to last.
    ScopedStepHook hook([](Step step) { return step != Step::SyncFolder; });
    EXPECT_FALSE(save("neu"));
    EXPECT_EQ(content(), "neu");
}

TEST_F(SafeSaveTest, AFullDiskAtAnyByteFailsTheWriteAndKeepsTheFile) {
    const std::string big(200000, 'x');
    for (unsigned long limit : {0ul, 1ul, 4096ul, 65536ul, 65537ul, 199999ul}) {
        SCOPED_TRACE(limit);
        dir.write("Fall.xyz", "alt");
        const testkit::ChildEnd end = testkit::runInChild([&] {
            testkit::limitFileSize(limit);
            SafeSave file(path(), "_Temp");
            file.stream() << big;
            return !file.commit("_Backup") && file.failedStep() == Step::Write ? 0 : 1;
        });
        EXPECT_TRUE(end.exited && end.exitCode == 0);
        EXPECT_EQ(content(), "alt");
        EXPECT_FALSE(fs::exists(path("Fall.xyz_Temp")));
    }
}

// A kill at any moment of a save leaves the name on a complete file: the
// old one up to the rename, the new one from there on. The next save
// clears what the killed one left.
TEST_F(SafeSaveTest, AKillAtAnyStepLeavesTheOldOrTheNewFile) {
    const std::vector<Step> steps = {Step::Open, Step::Write,  Step::Sync,      Step::Close,
                                     Step::Backup, Step::Rename, Step::SyncFolder};
    const std::string before(100000, 'a');
    const std::string after(150000, 'b');
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(static_cast<int>(steps[i]));
        dir.write("Fall.xyz", before);
        const testkit::ChildEnd end = testkit::runInChild([&] {
            // Killed at the step's second occurrence when it has one (in the
            // middle of the writes).
            int seen = 0;
            SafeSave::setStepHook([&](Step step) {
                if (step == steps[i] && (++seen == 2 || step != Step::Write)) testkit::killSelf();
                return true;
            });
            SafeSave file(path(), "_Temp");
            file.stream() << after;
            file.commit("_Backup");
            return 3;
        });
        EXPECT_EQ(end.signal, SIGKILL);
        const bool renamed = i + 1 == steps.size();
        EXPECT_EQ(content(), renamed ? after : before);
        ASSERT_TRUE(save("danach"));
        EXPECT_EQ(content(), "danach");
        EXPECT_FALSE(fs::exists(path("Fall.xyz_Temp")));
    }
}

}  // namespace
