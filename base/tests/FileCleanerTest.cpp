/*
 * Tests FileCleaner, which deletes files and folders at once or queues them for a later cleanup().
 * cleanup() returns how many queued entries remain. A name ending in '/' is a folder, and a folder
 * that still holds files stays queued. Whole trees can be deleted now or later, and some tree
 * names are refused. Relative names are resolved against the global base folder in DMFileName's
 * environment. ScopedBaseFolder changes that folder for one scope and restores it afterwards.
 */
#include "base/FileCleaner.h"

#include "services/DMFileEnvironment.h"
#include "services/DMFileName.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A cleaner of its own per test, with empty lists.
class TestCleaner : public FileCleaner {};

std::vector<std::string> composed(const FileCleaner::FileList& list) {
    std::vector<std::string> result;
    // The names are composed into strings so whole lists can be compared with EXPECT_EQ.
    for (const DMFileName& name : list) result.push_back(name.compose());
    return result;
}

// Points the global base folder, against which relative names are taken, at
// a folder for one scope.
class ScopedBaseFolder {
public:
    // The old base folder and the SYS_BASEDIR symbol are both saved before setBaseDir changes the
    // environment.
    explicit ScopedBaseFolder(const std::string& folder)
        : m_environment(DMFileName::getGlobalFileEnvironment()),
          m_oldBase(m_environment.m_baseDir.compose()),
          m_oldSymbol(m_environment.getSymbol("SYS_BASEDIR")) {
        m_environment.setBaseDir(folder);
    }
    ~ScopedBaseFolder() {
        m_environment.setBaseDir(m_oldBase);
        // An empty saved symbol is treated as absent, so it is erased rather than stored as an
        // empty value.
        if (m_oldSymbol.empty())
            m_environment.m_symbols.erase("SYS_BASEDIR");
        else
            m_environment.m_symbols["SYS_BASEDIR"] = m_oldSymbol;
    }

private:
    // This refers to the single global environment; no copy is made.
    DMFileEnvironment& m_environment;
    const std::string m_oldBase;
    const std::string m_oldSymbol;
};

class FileCleanerTest : public ::testing::Test {
protected:
    testkit::TempDir dir;
    TestCleaner cleaner;
    std::string folder(const std::string& name) const {
        fs::create_directories(dir.file(name));
        // The trailing '/' makes the cleaner treat the name as a folder.
        return dir.file(name) + "/";
    }
};

TEST_F(FileCleanerTest, DeleteNowDeletesOrQueues) {
    const std::string file = dir.write("a.txt", "x");
    const std::string empty = folder("empty");
    const std::string full = folder("full");
    const std::string inside = dir.write("full/b.txt", "y");

    // A file that is already missing counts as deleted.
    EXPECT_TRUE(cleaner.deleteNow(DMFileName(dir.file("missing.txt"))));
    EXPECT_TRUE(cleaner.deleteNow(DMFileName(file)));
    EXPECT_TRUE(cleaner.deleteNow(DMFileName(empty)));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(fs::exists(empty));
    EXPECT_TRUE(cleaner.getFilenameList().empty());

    // A folder that still holds a file waits for a later cleanup.
    EXPECT_TRUE(cleaner.deleteNow(DMFileName(full)));
    EXPECT_TRUE(fs::exists(full));
    // The folder still holds a file, so it is queued while the call still reports success.
    EXPECT_EQ(composed(cleaner.getFilenameList()), std::vector<std::string>{full});
    fs::remove(inside);
    // Once the file is gone the folder can be removed, and 0 entries are left.
    EXPECT_EQ(cleaner.cleanup(), 0);
    EXPECT_FALSE(fs::exists(full));
}

TEST_F(FileCleanerTest, LaterPutsFilesBeforeFoldersSoCleanupEmptiesThem) {
    const std::string sub = folder("sub");
    const std::string first = dir.write("sub/1.txt", "1");
    const std::string second = dir.write("sub/2.txt", "2");

    cleaner.deleteLater(DMFileName(first));
    cleaner.deleteLater(DMFileName(sub));
    cleaner.deleteLater(DMFileName(second));
    // Files go ahead of the folder and the latest file comes first. This way cleanup empties sub
    // before trying to remove it.
    EXPECT_EQ(composed(cleaner.getFilenameList()), (std::vector<std::string>{second, first, sub}));
    EXPECT_TRUE(fs::exists(first));  // nothing is deleted before cleanup

    EXPECT_EQ(cleaner.cleanup(), 0);
    EXPECT_FALSE(fs::exists(sub));
    EXPECT_TRUE(cleaner.getFilenameList().empty());
    // Running cleanup on an empty list is harmless and returns 0.
    EXPECT_EQ(cleaner.cleanup(), 0);
}

TEST_F(FileCleanerTest, CleanupKeepsWhatStillCannotBeDeleted) {
    // Named without a trailing '/', a folder counts as a file, and a file
    // deletion cannot remove it.
    folder("notAFile");
    dir.write("notAFile/x", "x");
    cleaner.deleteLater(DMFileName(dir.file("notAFile")));
    // The count stays 1 on every run, because the entry is never removed from the list.
    EXPECT_EQ(cleaner.cleanup(), 1);
    EXPECT_EQ(cleaner.cleanup(), 1);
    EXPECT_EQ(cleaner.getFilenameList().size(), 1u);
    EXPECT_TRUE(fs::exists(dir.file("notAFile/x")));
}

TEST_F(FileCleanerTest, TreesAreDeletedWithEverythingInThem) {
    folder("tree/a/b");
    dir.write("tree/a/b/f.txt", "f");
    dir.write("tree/.hidden", "h");
    // Hidden files and nested folders go along with the tree.
    EXPECT_TRUE(cleaner.deleteTreeNow(DMFileName(dir.file("tree/"))));
    EXPECT_FALSE(fs::exists(dir.file("tree")));

    folder("later/x");
    EXPECT_TRUE(cleaner.deleteTreeLater(DMFileName(dir.file("later/"))));
    // A tree that is already gone is accepted.
    EXPECT_TRUE(cleaner.deleteTreeLater(DMFileName(dir.file("gone-already/"))));
    EXPECT_TRUE(fs::exists(dir.file("later/x")));
    EXPECT_TRUE(cleaner.getFilenameList().empty());  // trees are not listed
    // A tree queued for later is still removed by cleanup, although it never appears in the list.
    EXPECT_EQ(cleaner.cleanup(), 0);
    EXPECT_FALSE(fs::exists(dir.file("later")));
}

TEST_F(FileCleanerTest, RefusedTreeNamesDeleteNothing) {
    // With the base folder set, an empty name must not become that folder.
    ScopedBaseFolder base(dir.file("keep"));
    const std::string file = dir.write("keep/f.txt", "f");
    // Refused names: a short folder, a plain file, a hidden file, an empty name and the root.
    const std::string refused[] = {"/ab/", file, dir.file("keep/.profile"), "", "/"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(cleaner.deleteTreeNow(DMFileName(name)));
        EXPECT_FALSE(cleaner.deleteTreeLater(DMFileName(name)));
    }
    // Deleting the empty name must not touch the base folder or the file inside it.
    cleaner.deleteNow(DMFileName(""));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(cleaner.cleanup(), 0);
}

TEST_F(FileCleanerTest, RelativeNamesAreTakenAgainstTheBaseFolder) {
    bool treeAccepted = false;
    const std::string file = dir.write("rel/f.txt", "f");
    folder("reltree/x");
    {
        ScopedBaseFolder base(dir.path());
        cleaner.deleteNow(DMFileName("rel/f.txt"));
        // The result is stored because it is checked only after the base folder has been restored.
        treeAccepted = cleaner.deleteTreeNow(DMFileName("reltree/"));
    }
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(treeAccepted);
    EXPECT_FALSE(fs::exists(dir.file("reltree")));
}

}  // namespace
