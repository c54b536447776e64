/*
 * Tests FilePath, which splits a path into directory, prefix, suffix and name and rebuilds the
 * text after each change. Backslashes become '/' except in setDirectory. Comparison is case
 * sensitive. Width-limited display strings put "..." in place of the cut part. The filesystem
 * tests work in a fresh TempDir: detecting folders, unique names, creating folders, listing files,
 * deleting trees without following links, and the working directory. Tests that change the working
 * directory restore it before checking, so a failure does not leave the process in the temp
 * folder.
 */
#include "base/FilePath.h"

#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class FilePathTest : public ::testing::Test {
protected:
    // The folder with a trailing '/', as the split gives it.
    std::string folder() const { return fs::canonical(dir.path()).string() + "/"; }

    testkit::TempDir dir;
};

TEST(FilePath, BackslashesBecomeSlashesExceptInSetDirectory) {
    FilePath path("..\\data\\x.txt");
    EXPECT_EQ(path.asString(), "../data/x.txt");
    path = std::string("a\\b");
    EXPECT_EQ(path.asString(), "a/b");
    // Comparing with a string converts the string's backslashes too.
    EXPECT_TRUE(path == std::string("a\\b"));
    path.setDirectory("c:\\win\\");
    // setDirectory keeps the text as given and joins it to the name with '/'.
    EXPECT_EQ(path.asString(), "c:\\win\\/b");
}

TEST(FilePath, ComparesCaseSensitively) {
    EXPECT_TRUE(FilePath("/a/B.txt") == FilePath("/a/B.txt"));
    EXPECT_FALSE(FilePath("/a/B.txt") == FilePath("/a/b.txt"));
    EXPECT_FALSE(FilePath("/a/B.txt") == std::string("/A/B.txt"));
    // A const char* operand is converted too, so its backslash matches.
    EXPECT_TRUE(FilePath("/a/B.txt") == "/a\\B.txt");
}

TEST(FilePath, PartsOfMissingPaths) {
    struct Case {
        const char* path;
        const char* directory;
        const char* prefix;
        const char* suffix;
        const char* name;
    } cases[] = {
        {"/nonexistent/x/archive.tar.gz", "/nonexistent/x/", "archive.tar", "gz", "archive.tar.gz"},
        {"/nonexistent/x/README", "/nonexistent/x/", "README", "", "README"},
        {"/nonexistent/x/", "/nonexistent/x/", "", "", ""},
        {"/nonexistent/.profile", "/nonexistent/", "", "profile", ".profile"},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const FilePath path(c.path);
        EXPECT_EQ(path.getDirectory(), c.directory);
        EXPECT_EQ(path.getPath(), c.directory);
        EXPECT_EQ(path.getPrefix(), c.prefix);
        EXPECT_EQ(path.getSuffix(), c.suffix);
        EXPECT_EQ(path.getName(), c.name);
    }
}

TEST(FilePath, LongPartsAreNotCut) {
    const std::string longName(300, 'n');
    const std::string longFolder = "/nonexistent/" + std::string(400, 'd') + "/";
    const FilePath path(longFolder + longName + ".extension_longer_than_nine");
    EXPECT_EQ(path.getDirectory(), longFolder);
    EXPECT_EQ(path.getPrefix(), longName);
    EXPECT_EQ(path.getSuffix(), "extension_longer_than_nine");
}

TEST(FilePath, ChangesRebuildThePath) {
    FilePath path("/nonexistent/dir/file.txt");
    path.setSuffix("ini");
    EXPECT_EQ(path.asString(), "/nonexistent/dir/file.ini");
    // A leading dot on the new suffix is dropped, so "txt" and ".txt" give the same path.
    path.setSuffix(".txt");
    EXPECT_EQ(path.asString(), "/nonexistent/dir/file.txt");
    path.setPrefix("other");
    EXPECT_EQ(path.asString(), "/nonexistent/dir/other.txt");
    path.setName("a.b.c");
    EXPECT_EQ(path.getPrefix(), "a.b");
    EXPECT_EQ(path.getSuffix(), "c");
    path.setName("plain");
    EXPECT_EQ(path.asString(), "/nonexistent/dir/plain");
    path.setName(".hidden");
    EXPECT_EQ(path.asString(), "/nonexistent/dir/.hidden");
    path.setDirectory("/elsewhere");
    EXPECT_EQ(path.asString(), "/elsewhere/.hidden");
    // The added part goes below the current directory, and the slashes at the join are merged.
    path.addPath("/sub/deeper");
    EXPECT_EQ(path.asString(), "/elsewhere/sub/deeper/.hidden");
    // A null name leaves the path unchanged.
    path.setName(static_cast<const char*>(nullptr));
    EXPECT_EQ(path.asString(), "/elsewhere/sub/deeper/.hidden");
}

TEST(FilePath, ParentPath) {
    struct Case {
        const char* path;
        const char* parent;
    } cases[] = {
        {"/Users/", ""}, {"/ab/cd/", ""}, {"/abcd/x/", "/abcd/"}, {"/abcd/x/file.txt", "/abcd/"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FilePath(c.path).getParentPath().asString(), c.parent);
    }
}

TEST(FilePath, DisplayString) {
    const FilePath path("/abcdefghij/klmnopqrst/uvw");
    ASSERT_EQ(path.asString().size(), 26u);
    struct Case {
        int width;
        const char* expected;
    } cases[] = {{10, "...rst/uvw"}, {26, "/abcdefghij/klmnopqrst/uvw"}, {40, "/abcdefghij/klmnopqrst/uvw"},
                 {3, "..."}, {2, ".."}, {0, ""}, {-1, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(path.getDisplayString(c.width), c.expected);
    }
    FilePath withDrive(path);
    withDrive.setDrive('C');
    EXPECT_EQ(withDrive.asString(), "C:/abcdefghij/klmnopqrst/uvw");
    // The drive, its ':' and the first '/' are kept, then the dots, then the file name.
    EXPECT_EQ(withDrive.getDisplayString(10), "C:/.../uvw");
}

TEST_F(FilePathTest, ExistingFolderWithoutSlashSplitsIntoDirectoryOnly) {
    const std::string sub = dir.file("sub.d");
    fs::create_directory(sub);
    // The folder exists, so a name without '/' is still taken as a directory, and the path gains a
    // trailing '/'.
    const FilePath path(sub);
    EXPECT_TRUE(path.isDirectory());
    EXPECT_TRUE(path.exists());
    EXPECT_EQ(path.getPath(), folder() + "sub.d/");
    EXPECT_EQ(path.getPrefix(), "");
    EXPECT_EQ(path.getSuffix(), "");
    EXPECT_TRUE(FilePath(sub + "/").isDirectory());
    // A wildcard name is not a directory, even though its folder exists.
    EXPECT_FALSE(FilePath(sub + "/*").isDirectory());
    EXPECT_FALSE(FilePath(dir.write("f.txt", "x")).isDirectory());
    EXPECT_TRUE(FilePath("/").isDirectory());
    EXPECT_FALSE(FilePath().exists());
}

TEST_F(FilePathTest, UniqueName) {
    const std::string file = dir.write("report.txt", "x");
    // The number goes between prefix and suffix, and the first free number is taken.
    EXPECT_EQ(FilePath(file).getUnique().asString(), folder() + "report_1.txt");
    dir.write("report_1.txt", "x");
    EXPECT_EQ(FilePath(file).getUnique().asString(), folder() + "report_2.txt");
    const std::string missing = dir.file("missing.txt");
    // A name that does not exist yet is already unique and is returned unchanged.
    EXPECT_EQ(FilePath(missing).getUnique().asString(), missing);
}

TEST_F(FilePathTest, MakeDirCreatesMissingFoldersOfTheDirectoryPart) {
    EXPECT_TRUE(FilePath(dir.file("a/b/c/")).makeDir());
    EXPECT_TRUE(fs::is_directory(dir.file("a/b/c")));
    EXPECT_TRUE(FilePath(dir.file("a/b/c/")).makeDir()) << "existing folders are success";

    // Without a trailing '/', the last part is a file name.
    EXPECT_TRUE(FilePath(dir.file("x/y/file")).makeDir());
    EXPECT_TRUE(fs::is_directory(dir.file("x/y")));
    EXPECT_FALSE(fs::exists(dir.file("x/y/file")));

    // Below a file nothing can be created.
    const std::string file = dir.write("plain", "x");
    EXPECT_FALSE(FilePath(file + "/sub/").makeDir());
}

TEST_F(FilePathTest, MakeUniqueDirAndRelativePaths) {
    FilePath path(dir.path() + "/");
    std::string name;
    ASSERT_TRUE(path.makeUniqueDir("tmp_", name));
    // The generated name is the given prefix followed by 38 more characters.
    EXPECT_EQ(name.size(), 4u + 38u);
    EXPECT_EQ(name.compare(0, 4, "tmp_"), 0);
    EXPECT_TRUE(fs::is_directory(dir.file(name)));
    EXPECT_TRUE(path.isDirectory());

    FilePath relative("sub/file.txt");
    // A relative path is placed below the given folder and the call reports success.
    EXPECT_TRUE(relative.makeRelativeTo(FilePath(dir.path() + "/")));
    EXPECT_EQ(relative.asString(), dir.path() + "/sub/file.txt");
    FilePath absolute("/nonexistent/file.txt");
    // An absolute path is left as it is; the return value is not checked here.
    absolute.makeRelativeTo(FilePath(dir.path() + "/"));
    EXPECT_EQ(absolute.asString(), "/nonexistent/file.txt");
}

TEST_F(FilePathTest, FindFiles) {
    dir.write("a.ini", "");
    dir.write("b.txt", "");
    Names names{"untouched"};
    // On a file path the search fails, and the list is left exactly as it was.
    EXPECT_FALSE(FilePath(dir.file("a.ini")).findFiles("*.*", names));
    EXPECT_EQ(names, Names{"untouched"});
    ASSERT_TRUE(FilePath(dir.path()).findFiles("*.ini", names));
    // A successful search replaces the list's contents instead of appending to them.
    EXPECT_EQ(names, Names{"a.ini"});
}

TEST_F(FilePathTest, DeleteTreeRemovesEverythingButFollowsNoLink) {
    const std::string outside = dir.file("outside");
    dir.write("outside/keep.txt", "keep");
    dir.write("tree/.hidden", "h");
    dir.write("tree/sub/.hiddendir/x", "x");
    dir.write("tree/sub/file", "f");
    fs::create_directory_symlink(outside, dir.file("tree/sub/link"));
    // Links are deleted as links; their targets outside the tree stay unchanged.
    fs::create_symlink(outside + "/keep.txt", dir.file("tree/filelink"));

    EXPECT_TRUE(FilePath(dir.file("tree/")).deleteTree());
    EXPECT_FALSE(fs::exists(dir.file("tree")));
    EXPECT_EQ(testkit::readFile(outside + "/keep.txt"), "keep");

    // A missing tree is a failure here, unlike in FileCleaner's deleteTreeLater.
    EXPECT_FALSE(FilePath(dir.file("gone/")).deleteTree());
}

TEST_F(FilePathTest, DeleteTreeRefusesShortDirectoryPart) {
    dir.write("ab/x", "x");
    const std::string saved = FilePath::getCWD();
    ASSERT_TRUE(FilePath(dir.path() + "/").setCWD());
    // The relative name gives only a short directory part, so it is refused; the result is checked
    // after the working directory is restored.
    const bool deleted = FilePath("ab/").deleteTree();
    EXPECT_TRUE(FilePath(saved + "/").setCWD());
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(fs::exists(dir.file("ab/x")));
}

TEST_F(FilePathTest, WorkingDirectory) {
    const std::string saved = FilePath::getCWD();
    ASSERT_FALSE(saved.empty());
    EXPECT_TRUE(FilePath(dir.path() + "/").setCWD());
    // getCWD gives the resolved path without a trailing '/', while setCWD is given one.
    EXPECT_EQ(FilePath::getCWD(), fs::canonical(dir.path()).string());
    EXPECT_TRUE(FilePath(saved + "/").setCWD());
}

}  // namespace
