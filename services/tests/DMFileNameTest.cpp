/*
 * Tests the path value type. It splits text into share, drive, directory, file name and extension,
 * normalises separators and '..' steps, and composes the parts back. Symbol references are
 * expanded while parsing, and relative and parameterised forms are computed against the
 * process-wide environment. The fixture therefore swaps in an empty environment for each test and
 * restores the old one afterwards. A derived fixture adds a temporary folder for checks that touch
 * the disk: existence, writability, modification time and link resolution.
 */
#include "services/DMFileName.h"

#include "services/DMFileEnvironment.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

namespace {

// Every test starts from an empty process-wide environment and leaves it
// as it found it.
class DMFileNameTest : public ::testing::Test {
protected:
    // SetUp copies the global environment before clearing it, and TearDown assigns the copy back,
    // so symbols set in one test never reach another.
    void SetUp() override {
        m_saved = env();
        env() = DMFileEnvironment();
    }
    void TearDown() override { env() = m_saved; }

    static DMFileEnvironment& env() { return DMFileName::getGlobalFileEnvironment(); }

private:
    DMFileEnvironment m_saved;
};

// Expected value of each public part of a parsed path, and its composed text.
struct Parts {
    const char* text;
    const char* share;
    const char* drive;
    const char* directory;
    const char* fileName;
    const char* extension;
    const char* composed;
};

TEST_F(DMFileNameTest, ParseSplitsAndNormalises) {
    // Backslashes become '/', doubled separators collapse and '..' removes the folder before it. A
    // UNC share keeps its backslashes, and a '..' with nothing to remove stays. The split at the
    // last dot gives tar.gz the extension gz, .profile an empty name, and file. no extension.
    const Parts cases[] = {
        {"C:\\Daten\\Briefe\\brief.txt", "", "C:", "/Daten/Briefe/", "brief", "txt", "C:/Daten/Briefe/brief.txt"},
        {"\\\\srv\\data\\x.txt", "\\\\srv\\", "", "data/", "x", "txt", "\\\\srv\\data/x.txt"},
        {"\\\\srv", "\\\\srv", "", "", "", "", "\\\\srv"},
        {" \"/a b/c.txt\"", "", "", "/a b/", "c", "txt", "/a b/c.txt"},
        {"/a//b\\\\/c/", "", "", "/a/b/c/", "", "", "/a/b/c/"},
        {"/x/y/../z", "", "", "/x/", "z", "", "/x/z"},
        {"a/../b", "", "", "", "b", "", "b"},
        {"a/../../b", "", "", "../", "b", "", "../b"},
        {"/../a", "", "", "/../", "a", "", "/../a"},
        {"/a/b/c/../../d", "", "", "/a/", "d", "", "/a/d"},
        {"archive.tar.gz", "", "", "", "archive.tar", "gz", "archive.tar.gz"},
        {".profile", "", "", "", "", "profile", ".profile"},
        {"file.", "", "", "", "file", "", "file"},
        {"/a/b/..", "", "", "/a/b/..", "", "", "/a/b/../"},
        {"", "", "", "", "", "", ""},
        // A "." in front of ".." is the folder itself; the ".." still
        // leaves "a".
        {"/a/./../b", "", "", "/", "b", "", "/b"},
        {"./../b", "", "", "../", "b", "", "../b"},
        // Names that merely start with ".." are folder names.
        {"/a/..b/../c", "", "", "/a/", "c", "", "/a/c"},
        {"/a/..b/c", "", "", "/a/..b/", "c", "", "/a/..b/c"},
        // A colon behind a separator is part of a name on this platform.
        {"/tmp/Steuer: 2023.tax", "", "", "/tmp/", "Steuer: 2023", "tax", "/tmp/Steuer: 2023.tax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DMFileName name(c.text);
        EXPECT_EQ(name.m_share, c.share);
        EXPECT_EQ(name.m_drive, c.drive);
        EXPECT_EQ(name.m_directory, c.directory);
        EXPECT_EQ(name.m_fileName, c.fileName);
        EXPECT_EQ(name.m_extension, c.extension);
        EXPECT_EQ(name.compose(), c.composed);
    }
    // A null pointer parses as an empty path.
    EXPECT_EQ(DMFileName(static_cast<const char*>(nullptr)).compose(), "");
}

TEST_F(DMFileNameTest, ParseKeepsPartsItDoesNotFind) {
    DMFileName name("C:/a/b.txt");
    // parse() overwrites only the parts present in the new text, so the old drive and folder
    // remain until clear().
    name.parse("c.doc");
    EXPECT_EQ(name.compose(), "C:/a/c.doc");
    name.clear();
    name.parse("c.doc");
    EXPECT_EQ(name.compose(), "c.doc");
}

TEST_F(DMFileNameTest, KeepsLongPartsWhole) {
    std::string directory = "/";
    // Forty 30-byte folders and a 300-byte name pass 1500 bytes; every part must come back
    // unshortened.
    for (int i = 0; i < 40; ++i) directory += std::string(30, static_cast<char>('a' + i % 26)) + "/";
    const std::string fileName(300, 'n');
    const DMFileName name(directory + fileName + ".extension");
    EXPECT_EQ(name.m_directory, directory);
    EXPECT_EQ(name.m_fileName, fileName);
    EXPECT_EQ(name.compose(), directory + fileName + ".extension");
}

TEST_F(DMFileNameTest, FormTests) {
    struct Case {
        const char* text;
        bool abs, unc, drive, driveRel, valid;
    };
    // A drive path counts as absolute even when it is drive-relative; a name with only an
    // extension is not valid.
    const Case cases[] = {
        {"C:\\Daten\\x.txt", true, false, true, false, true},
        {"C:Daten\\x.txt", true, false, true, true, true},
        {"\\\\srv\\d\\x", true, true, false, false, true},
        {"/a/b", true, false, false, false, true},
        {"a/b", false, false, false, false, true},
        {".profile", false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DMFileName name(c.text);
        EXPECT_EQ(name.isAbsPath(), c.abs);
        EXPECT_EQ(name.isUNCPath(), c.unc);
        EXPECT_EQ(name.isDrivePath(), c.drive);
        EXPECT_EQ(name.isDriveRelPath(), c.driveRel);
        EXPECT_EQ(name.isValid(), c.valid);
    }
    DMFileName both("C:/x");
    both.m_share = "\\\\srv\\";
    // A path that carries both a share and a drive is not valid.
    EXPECT_FALSE(both.isValid());
}

TEST_F(DMFileNameTest, FolderAndFileNameSetters) {
    DMFileName name;
    // setFullPath treats the whole text as a folder and adds the trailing separator.
    name.setFullPath("/a/b");
    EXPECT_EQ(name.m_directory, "/a/b/");
    EXPECT_EQ(name.compose(), "/a/b/");
    // Quotes around a folder go as they do for a parsed path.
    name.setFullPath(" \"/a b\" ");
    EXPECT_EQ(name.compose(), "/a b/");

    name.setFullPath("/a/");
    // A folder part in setFileName is appended to the directory, so the later g.doc also lands in
    // /a/sub/.
    name.setFileName("sub\\f.txt");
    EXPECT_EQ(name.compose(), "/a/sub/f.txt");
    name.setFileName("g.doc");
    EXPECT_EQ(name.compose(), "/a/sub/g.doc");

    DMFileName folder("/a/");
    // add() appends a relative path to a folder-only name. It fails once a file name is present or
    // the added path is absolute, and it then leaves the target unchanged.
    EXPECT_TRUE(folder.add(DMFileName("b/c.txt")));
    EXPECT_EQ(folder.compose(), "/a/b/c.txt");
    EXPECT_FALSE(folder.add(DMFileName("d.txt")));  // already has a file name
    DMFileName other("/a/");
    EXPECT_FALSE(other.add(DMFileName("/b/c.txt")));
    EXPECT_EQ(other.compose(), "/a/");
}

TEST_F(DMFileNameTest, TextForms) {
    EXPECT_EQ(DMFileName("/a/b/c.txt").asString('\\'), "\\a\\b\\c.txt");
    // A trailing '..' kept in the directory still ends with the chosen separator.
    EXPECT_EQ(DMFileName("C:/a/b/..").asString('\\'), "C:\\a\\b\\..\\");
    EXPECT_EQ(DMFileName("/a/b/c.txt").asString('/'), "/a/b/c.txt");
    // normalizedString turns the UNC backslashes into '/' as well.
    EXPECT_EQ(DMFileName("\\\\srv\\d\\x.txt").normalizedString(), "//srv/d/x.txt");

    // Equality compares parsed forms, so doubled separators do not matter but letter case does.
    EXPECT_EQ(DMFileName("/a//b.txt"), DMFileName("/a/b.txt"));
    EXPECT_NE(DMFileName("/A/b.txt"), DMFileName("/a/b.txt"));
}

TEST_F(DMFileNameTest, TextHelpers) {
    std::string text;
    DMFileName::addTrailingDirSeparator(text);
    EXPECT_EQ(text, "/");
    text = "/a\\";
    DMFileName::addTrailingDirSeparator(text);
    EXPECT_EQ(text, "/a\\");
    text = "/a//\\";
    DMFileName::removeTrailingDirSeparator(text);
    EXPECT_EQ(text, "/a");
    // Letters are uppercased and separators turned to '/'; the byte above ASCII is left as it is.
    EXPECT_EQ(DMFileName::getNormalizedString("c:\\Ab/x\xE4"), "C:/AB/X\xE4");

    // Traced: in /a/b/.. the element just before position 4 is /b, and in a/.. the element before
    // 1 is a. A '..' element or position 0 gives nothing, and a position past the end is clamped.
    EXPECT_EQ(DMFileName::getLeftDir("/a/b/..", 4), "/b");
    EXPECT_EQ(DMFileName::getLeftDir("a/..", 1), "a");
    EXPECT_EQ(DMFileName::getLeftDir("../..", 2), "");
    EXPECT_EQ(DMFileName::getLeftDir("/a/..", 0), "");
    EXPECT_EQ(DMFileName::getLeftDir("/a", 99), "/a");

    text = "x/../../y/";
    // x cancels against the first '..', and the second has nothing left to cancel, so it stays.
    DMFileName::removeRedundantPathElements(text);
    EXPECT_EQ(text, "../y/");
    text = "a\\\\b//./";
    // Only separators are collapsed and converted; the '.' element is kept.
    DMFileName::removeRedundantDirSeperators(text);
    EXPECT_EQ(text, "a/b/./");
}

TEST_F(DMFileNameTest, RelativeAndAbsoluteAgainstTheBaseDirectory) {
    env().setBaseDir("/Users/x/app");

    DMFileName name("/Users/x/data/f.txt");
    EXPECT_TRUE(name.makeRelPath());
    // Trace: the shared prefix is /Users/x/, one step up leaves app, then data/f.txt follows.
    EXPECT_EQ(name.compose(), "../data/f.txt");
    EXPECT_TRUE(name.makeAbsPath(true));
    EXPECT_EQ(name.compose(), "/Users/x/data/f.txt");

    DMFileName inside("/Users/x/app/sub/g.txt");
    EXPECT_EQ(inside.asRelPathString(), "sub/g.txt");

    // Paths differ by case here: a folder spelt otherwise is another one.
    DMFileName otherCase("/users/x/app/f.txt");
    EXPECT_TRUE(otherCase.makeRelPath());
    // Only the root is shared, so all three base folders are climbed.
    EXPECT_EQ(otherCase.compose(), "../../../users/x/app/f.txt");

    DMFileName relative("a/b.txt");
    EXPECT_TRUE(relative.makeRelPath());
    // An already relative path counts as success and is left as it is.
    EXPECT_EQ(relative.compose(), "a/b.txt");

    // A path on another drive or share cannot be made relative: the call fails and both the path
    // and its relative string stay as given.
    for (const char* elsewhere : {"D:/x/f.txt", "\\\\srv\\d\\f.txt"}) {
        SCOPED_TRACE(elsewhere);
        DMFileName name2(elsewhere);
        const std::string before = name2.compose();
        EXPECT_FALSE(name2.makeRelPath());
        EXPECT_EQ(name2.compose(), before);
        EXPECT_EQ(name2.asRelPathString(), before);
    }
}

TEST_F(DMFileNameTest, SymbolsExpandWhenParsed) {
    env().m_symbols["A"] = "<B>/x";
    env().m_symbols["B"] = "/root";
    // A expands to <B>/x and then to /root/x before the text is split.
    const DMFileName name("<A>/y.txt");
    EXPECT_EQ(name.m_directory, "/root/x/");
    EXPECT_EQ(name.compose(), "/root/x/y.txt");

    env().m_symbols["LOOP"] = "<LOOP>/x";
    // The self-reference and the undefined NOPE both expand to nothing.
    EXPECT_EQ(DMFileName("<LOOP>/y").compose(), "/x/y");
    EXPECT_EQ(DMFileName("a<NOPE>b").compose(), "ab");
}

TEST_F(DMFileNameTest, ParameterisedString) {
    env().setBaseDir("/Users/x");
    env().m_symbols["DATA"] = "/Users/x/data";
    env().m_symbols["REL"] = "data";
    struct Case {
        const char* path;
        const char* symbol;
        const char* expected;
    };
    // The symbol's folder becomes <NAME> only when the path starts with it at a folder boundary,
    // so database does not match data, and an undefined symbol leaves the text as it is. Relative
    // paths and values are first resolved against /Users/x.
    const Case cases[] = {
        {"/Users/x/data/f.txt", "DATA", "<DATA>/f.txt"},
        {"/Users/x/data/sub/", "DATA", "<DATA>/sub/"},
        // Another case is another folder on this platform.
        {"/users/X/Data/f.txt", "DATA", "/users/X/Data/f.txt"},
        {"/Users/x/database/f.txt", "DATA", "/Users/x/database/f.txt"},
        {"/Users/x/data/f.txt", "UNDEFINED", "/Users/x/data/f.txt"},
        // A relative symbol folder is taken from the base directory.
        {"/Users/x/data/f.txt", "REL", "<REL>/f.txt"},
        {"data/f.txt", "DATA", "<DATA>/f.txt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.symbol);
        EXPECT_EQ(DMFileName(c.path).asParmeterisedString(c.symbol), c.expected);
    }
}

class DMFileNameDiskTest : public DMFileNameTest {
protected:
    testkit::TempDir m_dir;
    // The temporary folder as an internal (Windows-1252) path; it is ASCII.
    std::string internal(const std::string& name) const { return m_dir.file(name); }
};

TEST_F(DMFileNameDiskTest, Exists) {
    m_dir.write("f.txt", "x");
    m_dir.write(".hidden", "x");
    m_dir.write("sub/g.txt", "x");
    struct Case {
        std::string path;
        bool exists;
    };
    // A folder exists with or without its trailing separator; the empty name does not exist.
    const Case cases[] = {
        {"/", true},
        {"", false},
        {internal("f.txt"), true},
        {internal("missing.txt"), false},
        {internal("sub/"), true},
        {internal("sub"), true},
        {internal("nosub/"), false},
        // A hidden file is a file, not its folder.
        {internal(".hidden"), true},
        {internal(".missing"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DMFileName(c.path).exists(), c.exists);
    }
    // A zero byte would cut the path down to the existing file.
    DMFileName cut(internal("f.txt"));
    // The explicit length keeps the embedded zero, and both checks must then report false.
    cut.m_extension = std::string("txt\0.missing", 12);
    EXPECT_FALSE(cut.exists());
    EXPECT_FALSE(cut.isWritable());
}

TEST_F(DMFileNameDiskTest, NamesReachTheDiskInTheFileSystemEncoding) {
    const std::string utf8Name = "M\xC3\xBCller \xE2\x82\xAC.txt";
    m_dir.write(utf8Name, "x");
    // The file is created under its UTF-8 name, and the same name given in Windows-1252 must reach
    // it.
    const DMFileName name(m_dir.path() + "/" + w1252("Müller €.txt"));
    EXPECT_TRUE(name.exists());
    EXPECT_TRUE(name.isWritable());
    EXPECT_NE(name.getFileTime().get_time_t(), 0);
}

TEST_F(DMFileNameDiskTest, FileTimeAndWritability) {
    const std::string path = m_dir.write("f.txt", "x");
    // Fixed access and modification times let getFileTime be compared exactly.
    const utimbuf times{1700000000, 1700000000};
    ASSERT_EQ(::utime(path.c_str(), &times), 0);
    EXPECT_EQ(DMFileName(path).getFileTime().get_time_t(), 1700000000);
    // A missing file yields time 0 and hash 0.
    EXPECT_EQ(DMFileName(internal("missing.txt")).getFileTime().get_time_t(), 0);
    EXPECT_EQ(DMFileName(internal("missing.txt")).getFileTime().Hash(), 0u);

    EXPECT_TRUE(DMFileName(path).isWritable());
    EXPECT_FALSE(DMFileName(internal("missing.txt")).isWritable());
    EXPECT_FALSE(DMFileName(m_dir.path() + "/").isWritable());  // a folder name
}

TEST_F(DMFileNameDiskTest, MakeAbsPathResolvesOnDisk) {
    m_dir.write("real/f.txt", "x");
    // The expected folder comes from realpath, so that links above the temporary folder are
    // resolved as well.
    ASSERT_EQ(::symlink(m_dir.file("real").c_str(), m_dir.file("link").c_str()), 0);
    char* resolved = ::realpath(m_dir.file("real").c_str(), nullptr);
    ASSERT_NE(resolved, nullptr);
    const std::string real(resolved);
    std::free(resolved);

    DMFileName file(internal("link/./f.txt"));
    // With false, the link and the '.' are resolved on disk.
    EXPECT_TRUE(file.makeAbsPath(false));
    EXPECT_EQ(file.compose(), real + "/f.txt");

    // A folder stays a folder.
    DMFileName folder;
    folder.setFullPath(internal("link"));
    EXPECT_TRUE(folder.makeAbsPath(false));
    EXPECT_EQ(folder.compose(), real + "/");
    EXPECT_EQ(folder.m_fileName, "");

    DMFileName missing(internal("link/missing.txt"));
    const std::string before = missing.compose();
    // A missing file under an existing absolute folder still succeeds and is left unchanged; a
    // relative path that resolves nowhere fails.
    EXPECT_TRUE(missing.makeAbsPath(false));
    EXPECT_EQ(missing.compose(), before);
    DMFileName relativeMissing("no/such/place.txt");
    EXPECT_FALSE(relativeMissing.makeAbsPath(false));
    EXPECT_EQ(relativeMissing.compose(), "no/such/place.txt");
}

}  // namespace
