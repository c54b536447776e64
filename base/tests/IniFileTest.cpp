/*
 * Tests cIniFile, which reads an INI file into sections of key maps, answers lookups with
 * defaults, and writes the whole content back when a value changes. Each case writes its text to
 * test.ini through the fixture and opens a fresh cIniFile. The two constructor flags select
 * case-sensitive names and whether a semicolon in a value is plain text. Further tests cover the
 * form of the written file, refused input, rereading when the file's time moves forward, objects
 * with no path, SaveAs and copies, and a write that fails under a tiny file size limit.
 */
#include "base/IniFile.h"

#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

using Names = std::vector<std::string>;

class IniFileTest : public ::testing::Test {
protected:
    // Always writes test.ini, so a second call in the same test overwrites the first.
    std::string write(const std::string& text) { return dir.write("test.ini", text); }

    // Moves the file's modification time, as a later change would.
    static void touch(const std::string& path, time_t offset) {
        struct stat st;
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        // Keeps the access time and shifts only the modification time by `offset` seconds; a
        // negative offset moves it back.
        utimbuf times{st.st_atime, st.st_mtime + offset};
        ASSERT_EQ(utime(path.c_str(), &times), 0);
    }

    testkit::TempDir dir;
};

TEST_F(IniFileTest, ReadsValues) {
    struct Case {
        const char* name;
        const char* content;
        bool caseSensitive, plainSemicolons;
        const char* section;
        const char* key;
        const char* expected;
    } cases[] = {
        {"semicolon starts a comment", "[s]\nk=a;b\n", false, false, "s", "k", "a"},
        {"plain semicolons", "[s]\nk=a;b\n", false, true, "s", "k", "a;b"},
        {"names fold, last key wins", "[Main]\nSize=1\n[other]\nx=1\n[MAIN]\nSIZE=2\n", false, false, "MAIN", "Size", "2"},
        {"case sensitive misses other case", "[Main]\nSize=1\n", true, false, "main", "size", "<default>"},
        {"case sensitive finds same case", "[Main]\nSize=1\n", true, false, "Main", "Size", "1"},
        {"spaces in header belong to name", "[ sp ]\nk=v\n", false, false, "sp", "k", "<default>"},
        {"spaces in header found with spaces", "[ sp ]\nk=v\n", false, false, " sp ", "k", "v"},
        {"empty value gives default", "[s]\nk=\n", false, false, "s", "k", "<default>"},
        {"further '=' in value", "[s]\nk=x=y\n", false, false, "s", "k", "x=y"},
        {"CR LF and blanks around", "[s]\r\n  k  =  v  \r\n", false, false, "s", "k", "v"},
        {"tab inside value stays", "[s]\nk=a\tb\t\n", false, false, "s", "k", "a\tb"},
        {"keys before first header", "k=top\n[s]\nk=v\n", false, false, "", "k", "top"},
        {"text after ']' ignored", "[s] trailing\nk=v\n", false, false, "s", "k", "v"},
        {"'[' without ']' is a key line", "[s]\n[x=1\n", false, false, "s", "[x", "1"},
        {"missing key", "[s]\nk=v\n", false, false, "s", "other", "<default>"},
    };
    // For example, "names fold, last key wins": with folding, [Main] and [MAIN] are one section,
    // so SIZE=2, read later, replaces Size=1, and "MAIN"/"Size" gives "2". An expected "<default>"
    // means the lookup must fall back to the default.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cIniFile ini(write(c.content), c.caseSensitive, c.plainSemicolons);
        EXPECT_EQ(ini.GetString(c.section, c.key, "<default>"), c.expected);
    }
}

TEST_F(IniFileTest, IgnoredLinesAndContains) {
    // "=nokey", "noequals", the comment and the blank lines are all dropped, leaving only "empty"
    // and "k", hence the two keys.
    cIniFile ini(write("; comment\n\n[s]\n=nokey\nnoequals\nempty=\n   \nk=v\n"));
    EXPECT_EQ(ini.GetSections(), Names{"s"});
    const cIniFile::KeyMap* keys = ini.FindSection("s");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->size(), 2u);
    EXPECT_TRUE(ini.Contains("S", "EMPTY")) << "a key with an empty value counts";
    EXPECT_FALSE(ini.Contains("s", "noequals"));
    EXPECT_FALSE(ini.Contains("s", ""));
    // A null section finds nothing, and a null default makes a failed lookup return an empty
    // string.
    EXPECT_FALSE(ini.Contains(nullptr, "k"));
    EXPECT_EQ(ini.GetString("s", "missing", nullptr), "");
}

TEST_F(IniFileTest, ReadsNumbers) {
    cIniFile ini(write("[n]\nplain=42\nneg= -7\ntrail=12abc\nletters=abc\nempty=\nhuge=99999999999\n"));
    struct Case {
        const char* key;
        std::int32_t expected;
    } cases[] = {{"plain", 42}, {"neg", -7}, {"trail", 12}, {"letters", 5}, {"empty", 5}, {"huge", 5}, {"missing", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ini.GetInt("n", c.key, 5), c.expected);
    }
    EXPECT_EQ(ini.GetUnsignedInt("n", "plain", 1u), 42u);
    // 99999999999 is too large for 32-bit unsigned as well, so the default 1 comes back.
    EXPECT_EQ(ini.GetUnsignedInt("n", "huge", 1u), 1u);
}

TEST_F(IniFileTest, LineLongerThan4095CharactersDoesNotEndReading) {
    const std::string longValue(10000, 'x');
    // The 10000-character value is far past 4095 characters. The keys after it must still be read,
    // and must survive the full rewrite that WriteString does.
    const std::string path = write("[s]\nlong=" + longValue + "\nafter=1\n[t]\nk=v\n");
    {
        cIniFile ini(path);
        EXPECT_EQ(ini.GetString("s", "long", ""), longValue);
        EXPECT_EQ(ini.GetString("t", "k", ""), "v");
        ASSERT_TRUE(ini.WriteString("s", "new", "n"));
    }
    cIniFile reread(path);
    EXPECT_EQ(reread.GetString("s", "after", ""), "1") << "the write kept the rest of the file";
    EXPECT_EQ(reread.GetString("t", "k", ""), "v");
}

TEST_F(IniFileTest, WritesWholeFileInStoredForm) {
    const std::string path = dir.file("new.ini");
    cIniFile ini(path);
    ASSERT_TRUE(ini.WriteString("Sec", "k", "v"));
    // The stored form writes section names in lower case, ends lines with CR LF and puts a blank
    // line after each section.
    EXPECT_EQ(testkit::readFile(path), "[sec]\r\nk=v\r\n\r\n");

    // Comments, order and case of names are not kept; keys before the first
    // header go under "[]".
    const std::string other = write("; note\n top=1\n[B]\nZ=2\nA=1 ; c\n[a]\nx=y\n");
    cIniFile rewritten(other);
    ASSERT_TRUE(rewritten.WriteInt("b", "n", -3));
    // Sections come out sorted "", "a", "b", and keys within [b] come out sorted a, n, z. "A=1 ;
    // c" is stored as "a=1" without its comment, and " top=1" lands under "[]".
    EXPECT_EQ(testkit::readFile(other), "[]\r\ntop=1\r\n\r\n[a]\r\nx=y\r\n\r\n[b]\r\na=1\r\nn=-3\r\nz=2\r\n\r\n");
    EXPECT_EQ(cIniFile(other).GetString("", "top", ""), "1");
}

TEST_F(IniFileTest, NullKeyEmptiesSectionButKeepsIt) {
    const std::string path = write("[sec]\na=1\nb=2\n[z]\nk=v\n");
    cIniFile ini(path);
    // A null key with a differently cased section name empties [sec] but still writes its header,
    // so the section stays listed.
    ASSERT_TRUE(ini.WriteString("SEC", nullptr, ""));
    EXPECT_EQ(testkit::readFile(path), "[sec]\r\n\r\n[z]\r\nk=v\r\n\r\n");
    EXPECT_EQ(ini.GetSections(), (Names{"sec", "z"}));
    // Emptying a section that does not exist succeeds and creates nothing.
    EXPECT_TRUE(ini.WriteString("missing", nullptr, ""));
    EXPECT_EQ(ini.FindSection("missing"), nullptr);
}

TEST_F(IniFileTest, ValueWithSemicolonComesBackCut) {
    const std::string path = dir.file("semi.ini");
    {
        cIniFile ini(path);
        ASSERT_TRUE(ini.WriteString("s", "k", "a;b"));
        // In memory the value keeps its semicolon. Reading the file back with default flags cuts
        // it at ';', while the plain-semicolons flag keeps it whole.
        EXPECT_TRUE(ini.FindKey("s", "k") && ini.FindKey("s", "k")->second == "a;b");
    }
    EXPECT_EQ(cIniFile(path).GetString("s", "k", ""), "a");
    EXPECT_EQ(cIniFile(path, false, true).GetString("s", "k", ""), "a;b");
}

TEST_F(IniFileTest, LineBreaksAndKeyEqualsAreRefused) {
    const std::string path = write("[s]\nk=v\n");
    cIniFile ini(path);
    // Line breaks in a value or section name, '=' in a key and a null value are all refused.
    // Neither the in-memory value nor the file changes.
    EXPECT_FALSE(ini.WriteString("s", "k", "x\n[evil]\nk=1"));
    EXPECT_FALSE(ini.WriteString("s\r\nk", "k", "x"));
    EXPECT_FALSE(ini.WriteString("s", "a=b", "x"));
    EXPECT_FALSE(ini.WriteString("s", "k", nullptr));
    EXPECT_EQ(ini.GetString("s", "k", ""), "v");
    EXPECT_EQ(testkit::readFile(path), "[s]\nk=v\n") << "nothing was written";
}

TEST_F(IniFileTest, RereadsFileWhenItsTimeMovesOn) {
    const std::string path = dir.file("late.ini");
    cIniFile ini(path);
    // The file does not exist yet, so the lookup gives the default.
    EXPECT_EQ(ini.GetString("s", "k", "none"), "none");

    write("");  // created later: read by the next lookup
    dir.write("late.ini", "[s]\nk=1\n");
    // The file now exists, and the next lookup reads it.
    EXPECT_EQ(ini.GetString("s", "k", "none"), "1");

    dir.write("late.ini", "[s]\nk=2\n");
    touch(path, -100);  // an older time is not a change
    // The new content carries an older time, so the object keeps its earlier value "1".
    EXPECT_EQ(ini.GetString("s", "k", "none"), "1");
    touch(path, 200);
    // A time 200 seconds later triggers a reread, seen by both GetString and GetInt.
    EXPECT_EQ(ini.GetString("s", "k", "none"), "2");
    EXPECT_EQ(ini.GetInt("s", "k", 0), 2);
}

TEST_F(IniFileTest, PathlessObjectKeepsWritesInMemory) {
    cIniFile ini;
    // With no path, writes succeed and stay in memory, and Flush has nothing to fail on.
    EXPECT_TRUE(ini.WriteString("s", "k", "v"));
    EXPECT_EQ(ini.GetString("s", "k", ""), "v");
    EXPECT_TRUE(ini.Flush());
}

TEST_F(IniFileTest, SaveAsWritesWholeContentToNewPath) {
    const std::string source = write("[s]\nk=v\n");
    cIniFile ini(source);
    const std::string target = dir.file("copy.ini");
    // SaveAs moves the object to the new path and writes the full content in stored form there,
    // leaving the source file unchanged.
    ASSERT_TRUE(ini.SaveAs(target));
    EXPECT_EQ(ini.GetPath(), target);
    EXPECT_EQ(testkit::readFile(target), "[s]\r\nk=v\r\n\r\n");
    EXPECT_EQ(testkit::readFile(source), "[s]\nk=v\n");

    // A copy keeps the new path and the loaded content.
    cIniFile copy(ini);
    EXPECT_EQ(copy.GetPath(), target);
    EXPECT_EQ(copy.GetString("s", "k", ""), "v");
}

TEST_F(IniFileTest, FailedWriteIsReportedKeptPendingAndLeavesFile) {
    const std::string path = write("[s]\nold=1\n");
    cIniFile ini(path);
    {
        // A full disk: the process may write no more than a few bytes.
        rlimit saved;
        getrlimit(RLIMIT_FSIZE, &saved);
        auto handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        tiny.rlim_cur = 4;
        // A soft limit of 4 bytes, with SIGXFSZ ignored, makes the 5000-byte rewrite fail without
        // ending the process. Limit and handler are restored right after the call, before any
        // check runs.
        setrlimit(RLIMIT_FSIZE, &tiny);
        const bool written = ini.WriteString("s", "new", std::string(5000, 'x').c_str());
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, handler);
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(testkit::readFile(path), "[s]\nold=1\n") << "the previous file stays";
    // Once the limit is lifted, Flush writes the change that failed before, and a fresh reader
    // finds the 5000-character value.
    EXPECT_TRUE(ini.Flush()) << "the change was still pending";
    EXPECT_EQ(cIniFile(path).GetString("s", "new", "").size(), 5000u);

    // The path lies below a regular file, so both the write and a later Flush fail.
    cIniFile unwritable(path + "/below.ini");
    EXPECT_FALSE(unwritable.WriteString("s", "k", "v"));
    EXPECT_FALSE(unwritable.Flush());
}

}  // namespace
