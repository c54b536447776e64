/*
 * Tests the file and folder helpers of CrossPlatformApi on a POSIX file system, with scratch
 * folders from testkit::TempDir. Names inside the program are Windows-1252, as the test names
 * state, while names on disk are UTF-8. Most tests therefore create a file under one encoding and
 * reach it through the other. Covered are the two encoding conversions and their error notes on
 * standard error, wildcard listing, splitpath_s, deleting files and folders, file sizes, and the
 * folders taken from the executable, HOME, the XDG variables and TMPDIR.
 */
#include "services/CrossPlatformApi.h"

#include "services/Encoding.h"
#include "testkit/Environment.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

Names sorted(Names names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// --- Encodings -------------------------------------------------------------------

TEST(CrossPlatformApiEncoding, UmlautNameCrossesToUtf8AndBack) {
    const std::string name = w1252("Müller.txt");
    // Ten bytes for this name pins the umlaut to one byte before conversion, while the UTF-8
    // result holds it as C3 BC.
    ASSERT_EQ(name.size(), 10u);
    const std::string utf8 = CrossPlatformApi::fileSystemEncoding(name);
    EXPECT_EQ(utf8, "M\xC3\xBCller.txt");
    EXPECT_EQ(CrossPlatformApi::internalEncoding(utf8), name);
    // Each of the four high bytes becomes a three-byte UTF-8 sequence, 4 × 3 = 12, so the
    // conversion is more than a byte-for-byte widening.
    EXPECT_EQ(CrossPlatformApi::fileSystemEncoding("\x80\x80\x80\x80").size(), 12u);
}

TEST(CrossPlatformApiEncoding, InvalidInputComesBackUnchangedWithNoteOnStandardError) {
    struct Case {
        std::string input;
        bool toFileSystem;
    };
    // The internalEncoding inputs are malformed or cut UTF-8 sequences, and the fileSystemEncoding
    // inputs hold bytes that conversion rejects. Either way the input comes back unchanged, and
    // standard error gets the function's note followed by the raw input, with no line end.
    const Case cases[] = {
        {"a\xC3\x28", false}, {"\xE2\x82", false}, {"x\x81", true}, {"\x8D", true},
        {"\x8F", true},       {"\x90", true},      {"\x9D y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        testing::internal::CaptureStderr();
        const std::string out = c.toFileSystem ? CrossPlatformApi::fileSystemEncoding(c.input)
                                               : CrossPlatformApi::internalEncoding(c.input);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, c.input);
        EXPECT_EQ(err, std::string(c.toFileSystem ? "Fehler in fileSystemEncoding:"
                                                  : "Fehler in internalEncoding:") +
                           c.input);
    }
}

// --- Folder listing ----------------------------------------------------------------

class DirectoryEntries : public testing::Test {
protected:
    void SetUp() override {
        // Both a.ini and a.INI exist so that matching can show it keeps case, which needs a
        // case-sensitive file system.
        for (const char* name : {"README", "a.ini", "a.INI", "a.ini.bak", "b.txt", ".DS_Store", "x$y.ini"})
            dir.write(name, "");
        fs::create_directory(dir.file("sub"));
        // The dangling link and the dot file are set up so the listings below can show that both
        // are left out.
        fs::create_symlink(dir.file("nowhere"), dir.file("broken.ini"));
    }
    testkit::TempDir dir;
};

TEST_F(DirectoryEntries, WildcardsMatchWholeNamesWithCase) {
    struct Case {
        const char* pattern;
        Names expected;
    };
    // The sub folder is listed like a file, and a pattern must match the whole name, so *.ini
    // skips a.ini.bak. The $ sign is literal, and *.* also matches names without a dot, such as
    // README.
    const Case cases[] = {
        {"*.*", {"README", "a.INI", "a.ini", "a.ini.bak", "b.txt", "sub", "x$y.ini"}},
        {"*", {"README", "a.INI", "a.ini", "a.ini.bak", "b.txt", "sub", "x$y.ini"}},
        {"*.ini", {"a.ini", "x$y.ini"}},
        {"a.ini", {"a.ini"}},
        {"x$y.ini", {"x$y.ini"}},
        {"?.ini", {}},  // "?" is no wildcard
        {"*.none", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(sorted(CrossPlatformApi::getDirectoryEntries(dir.path(), c.pattern)), c.expected);
    }
}

TEST_F(DirectoryEntries, MissingFolderGivesNothing) {
    EXPECT_TRUE(CrossPlatformApi::getDirectoryEntries(dir.file("missing"), "*.*").empty());
}

TEST(CrossPlatformApiFolders, NamesCrossInWindows1252AndUnholdableNamesAreLeftOut) {
    testkit::TempDir dir;
    const std::string folder = dir.path() + "/Ordner \xC3\xA4";  // "Ordner ä" on disk
    fs::create_directory(folder);
    std::ofstream(folder + "/M\xC3\xBCller.ini").put('x');
    std::ofstream(folder + "/\xCE\xA9mega.ini").put('x');  // Greek capital omega

    testing::internal::CaptureStderr();
    // The folder is asked for by its Windows-1252 name. The Müller entry comes back in
    // Windows-1252, while the omega name cannot be held, so it is dropped and named on standard
    // error.
    const Names names =
        CrossPlatformApi::getDirectoryEntries(dir.path() + w1252("/Ordner ä"), "*.ini");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(names, Names{w1252("Müller.ini")});
    EXPECT_NE(err.find("\xCE\xA9mega.ini"), std::string::npos) << err;
}

// --- Path split ------------------------------------------------------------------------

TEST(CrossPlatformApiSplitPath, FillsFolderNameAndExtension) {
    testkit::TempDir dir;
    const std::string missing = dir.path() + "/x";
    struct Case {
        std::string path;
        std::size_t dirSize;
        std::string dir, name, ext;  // ext "KEEP": buffer left as it was
    };
    // Worked cases: a path ending in a slash gives an empty name and a folder with one more slash
    // appended, and a backslash is kept as an ordinary character. Folder buffers of 8, 2 and 1
    // give /abcde/, / and the empty string. A bare file name gets ./ as folder. The last dot
    // starts the extension, so archive.tar.gz splits into archive.tar and .gz, and .profile is all
    // extension.
    const Case cases[] = {
        {"/Users/u/", 64, "/Users/u//", "", "KEEP"},
        {"a\\", 64, "a\\/", "", "KEEP"},
        {missing + "/archive.tar.gz", 64, missing + "/", "archive.tar", ".gz"},
        {"/abcdefghij/f.txt", 8, "/abcde/", "f", ".txt"},
        {"/abcdefghij/f.txt", 2, "/", "f", ".txt"},
        {"/abcdefghij/f.txt", 1, "", "f", ".txt"},
        {"jvx-missing-notes.txt", 64, "./", "jvx-missing-notes", ".txt"},
        {missing + "/.profile", 64, missing + "/", "", ".profile"},
        {missing + "/archive.", 64, missing + "/", "archive", "KEEP"},
        {missing + "/README", 64, missing + "/", "README", "KEEP"},
        {"/f", 64, "//", "f", "KEEP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        char drive[8] = "DRV", folder[64], name[64], ext[64] = "KEEP";
        EXPECT_EQ(CrossPlatformApi::splitpath_s(c.path.c_str(), drive, sizeof drive, folder, c.dirSize,
                                                name, sizeof name, ext, sizeof ext),
                  0);
        EXPECT_EQ(std::string(folder), c.dir);
        EXPECT_EQ(std::string(name), c.name);
        EXPECT_EQ(std::string(ext), c.ext);
        // The drive buffer keeps its DRV text in every case, since these paths carry no drive.
        EXPECT_EQ(std::string(drive), "DRV");
    }
}

TEST(CrossPlatformApiSplitPath, ExistingFileGetsItsCanonicalFolder) {
    testkit::TempDir dir;
    dir.write("real/Ärger.txt", "");
    fs::create_directory_symlink(dir.file("real"), dir.file("link"));
    const std::string canonical = fs::canonical(dir.path()).string();

    char folder[256], name[8], ext[8];
    // The file exists, so its folder comes back resolved through the link to the canonical place.
    // A null drive buffer of size 0 is accepted.
    CrossPlatformApi::splitpath_s((dir.path() + w1252("/link/Ärger.txt")).c_str(), nullptr, 0, folder,
                                  sizeof folder, name, 4, ext, sizeof ext);
    EXPECT_EQ(std::string(folder), canonical + "/real/");
    EXPECT_EQ(std::string(name), w1252("Ärg"));  // cut to fit four bytes
    EXPECT_EQ(std::string(ext), ".txt");
}

// --- Deleting and sizes --------------------------------------------------------------

TEST(CrossPlatformApiFiles, DeleteFileTakesWindows1252Paths) {
    testkit::TempDir dir;
    const std::string onDisk = dir.write("M\xC3\xBCller.txt", "x");
    EXPECT_TRUE(CrossPlatformApi::deleteFile(dir.path() + w1252("/Müller.txt")));
    EXPECT_FALSE(fs::exists(onDisk));
    EXPECT_FALSE(CrossPlatformApi::deleteFile(dir.path() + w1252("/Müller.txt")));
    EXPECT_FALSE(CrossPlatformApi::deleteFile(""));
}

TEST(CrossPlatformApiFiles, DeleteDirectoryRemovesOnlyEmptyFoldersAndReadsRelativeFromRoot) {
    testkit::TempDir dir;
    dir.write("full/file", "x");
    fs::create_directory(dir.file("empty"));

    // A folder that still holds a file is not removed, and its contents stay as well.
    EXPECT_FALSE(CrossPlatformApi::deleteDirectory(dir.file("full")));
    EXPECT_TRUE(fs::exists(dir.file("full/file")));

    // Relative to "/", whatever the current folder is.
    const std::string relative = dir.file("empty").substr(1);
    ASSERT_NE(fs::current_path(), fs::path("/"));
    // Dropping the leading slash made the path relative, and it still resolves from the root. The
    // assertion above ensures the current folder is not the root, so that difference is real.
    EXPECT_TRUE(CrossPlatformApi::deleteDirectory(relative));
    EXPECT_FALSE(fs::exists(dir.file("empty")));
    EXPECT_FALSE(CrossPlatformApi::deleteDirectory(dir.file("missing")));
}

TEST(CrossPlatformApiFiles, FileSize) {
    testkit::TempDir dir;
    dir.write("\xC3\x84.bin", "12345");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    // The on-disk name is UTF-8, yet the Windows-1252 path still finds the five-byte file. Missing
    // files and a null path give 0.
    EXPECT_EQ(CrossPlatformApi::getFileSize((dir.path() + w1252("/Ä.bin")).c_str()), 5u);
    EXPECT_EQ(CrossPlatformApi::getFileSize(dir.file("missing").c_str()), 0u);
    EXPECT_EQ(CrossPlatformApi::getFileSize(nullptr), 0u);
    // A named pipe without a writer must not hold the caller.
    EXPECT_EQ(CrossPlatformApi::getFileSize(dir.file("pipe").c_str()), 0u);
}

// --- Program and system folders ------------------------------------------------------

TEST(CrossPlatformApiFolders, ApplicationFolderIsTheExecutablesFolder) {
    const std::string expected = fs::canonical("/proc/self/exe").parent_path().string();
    EXPECT_EQ(CrossPlatformApi::getApplicationfolder(), expected);
    const auto info = getBundlePathInfo();
    // The first flag follows whether the executable's folder is writable, and the second is false
    // on this platform. getDriveType ignores its argument.
    EXPECT_EQ(info.first, ::access(expected.c_str(), W_OK) == 0);
    EXPECT_FALSE(info.second);
    EXPECT_EQ(CrossPlatformApi::getDriveType("ignored"), DRIVE_UNKNOWN);
}

TEST(CrossPlatformApiFolders, SystemFoldersFollowHomeAndXdg) {
    testkit::TempDir dir;
    const std::string home = dir.path() + "/H\xC3\xB6he";  // "Höhe" on disk
    testkit::ScopedEnvVar h("HOME", home);
    // With XDG_DATA_HOME unset, both data folders fall back to HOME plus .local/share. Setting it
    // further down makes it win for local and common data alike.
    testkit::ScopedEnvVar data("XDG_DATA_HOME", std::nullopt);
    testkit::ScopedEnvVar config("XDG_CONFIG_HOME", dir.path() + "/config");
    fs::create_directory(dir.file("tmp"));
    testkit::ScopedEnvVar tmp("TMPDIR", dir.path() + "/tmp/");
    // Results are in Windows-1252, so the UTF-8 folder under HOME comes back converted.
    const std::string homeW = dir.path() + w1252("/Höhe");

    using S = CrossPlatformApi;
    EXPECT_EQ(S::getSystemFolder(S::SF_PROFILE), homeW);
    EXPECT_EQ(S::getSystemFolder(S::SF_LOCAL_APPDATA), homeW + "/.local/share");
    EXPECT_EQ(S::getSystemFolder(S::SF_COMMON_APPDATA), homeW + "/.local/share");
    EXPECT_EQ(S::getSystemFolder(S::SF_MYDOCUMENTS), homeW + "/Documents");
    // TMPDIR carries a trailing slash, and the result equals the canonical folder, without that
    // slash.
    EXPECT_EQ(S::getSystemFolder(S::SF_TEMP), fs::canonical(dir.file("tmp")).string());
    EXPECT_EQ(S::getSystemFolder(static_cast<S::SysFolder>(7)), "");
    EXPECT_FALSE(fs::exists(home));  // nothing is created

    testkit::ScopedEnvVar data2("XDG_DATA_HOME", dir.path() + "/data");
    EXPECT_EQ(S::getSystemFolder(S::SF_LOCAL_APPDATA), dir.path() + "/data");
    EXPECT_EQ(S::getSystemFolder(S::SF_COMMON_APPDATA), dir.path() + "/data");
}
