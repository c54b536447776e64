/*
 * Tests the INI functions of CrossPlatformApi against files written by hand in a TempDir and read
 * back raw with testkit::readFile. Reads treat a missing file as empty without creating it,
 * compare section and key names with case, and return values as written minus the surrounding
 * spaces. Writes create folders, file, section and key on demand, change only the one line
 * concerned and keep the file's line ends. They refuse any section, key or value that would add
 * lines, sections or keys.
 */
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// dir is declared before path, so it is built first and path can take a file name inside it. The
// file itself exists only once a test writes it.
class IniAccess : public ::testing::Test {
protected:
    testkit::TempDir dir;
    std::string path = dir.file("test.ini");
    const char* file() const { return path.c_str(); }
};

TEST_F(IniAccess, MissingFileReadsAsEmptyAndIsNotCreated) {
    EXPECT_EQ(CrossPlatformApi::getIniString("S", "k", "dflt", file()), "dflt");
    // A null default reads as an empty string, and a null file name gives the default.
    EXPECT_EQ(CrossPlatformApi::getIniString("S", "k", nullptr, file()), "");
    EXPECT_EQ(CrossPlatformApi::getIniInt("S", "k", 17, file()), 17);
    EXPECT_TRUE(CrossPlatformApi::getIniSections(file()).empty());
    EXPECT_TRUE(CrossPlatformApi::getIniSectionEntries("S", file()).empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(CrossPlatformApi::getIniString("S", "k", "dflt", nullptr), "dflt");
}

TEST_F(IniAccess, IntegersNeedTheWholeValueToBeANumber) {
    dir.write("test.ini",
              "[N]\nplain=42\nneg=-7\nletters=abc\nmixed=12abc\nempty=\nspaced = 5 \nhuge=99999999999\n");
    // Only a missing key gives the default. A present value that is not wholly an int gives 0, and
    // that includes 12abc, an empty value and 99999999999, which is beyond int. Spaces around the
    // value are trimmed first.
    const struct {
        const char* key;
        int expected;
    } cases[] = {{"plain", 42}, {"neg", -7},   {"letters", 0}, {"mixed", 0},
                 {"empty", 0},  {"spaced", 5}, {"huge", 0},    {"missing", 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(CrossPlatformApi::getIniInt("N", c.key, 99, file()), c.expected);
    }
}

TEST_F(IniAccess, ValuesComeBackAsWritten) {
    // Commas, quotes, '%' and ';' inside a value are ordinary characters.
    dir.write("test.ini", "; comment\r\n[Links]\r\nurl = http://x/?a=%1&b=\"q\", 2;3 \r\n");
    EXPECT_EQ(CrossPlatformApi::getIniString("Links", "url", "", file()), "http://x/?a=%1&b=\"q\", 2;3");

    const std::string value = w1252("a,b \"c\" %HOME% € 100%");
    CrossPlatformApi::writeIniString("Links", "other", value.c_str(), file());
    EXPECT_EQ(CrossPlatformApi::getIniString("Links", "other", "", file()), value);
}

TEST_F(IniAccess, NamesAreCaseSensitive) {
    dir.write("test.ini", "[Sec]\nKey=1\n[sec]\nkey=2\n");
    EXPECT_EQ(CrossPlatformApi::getIniString("Sec", "Key", "-", file()), "1");
    EXPECT_EQ(CrossPlatformApi::getIniString("sec", "key", "-", file()), "2");
    EXPECT_EQ(CrossPlatformApi::getIniString("Sec", "key", "-", file()), "-");
    EXPECT_EQ(CrossPlatformApi::getIniString("SEC", "Key", "-", file()), "-");
}

TEST_F(IniAccess, SectionsAndEntriesListWhatTheFileHolds) {
    // Skipped are lines before the first section, lines without =, an empty key and comment lines.
    // A repeated [A] continues the same section, so d=4 joins it, while the second a= is left out
    // of the list.
    dir.write("test.ini", "top=0\n[A]\na=1\nb=\nnoequals\n=x\n; c=3\n[B]\n[A]\nd=4\na=ignored\n");
    EXPECT_EQ(CrossPlatformApi::getIniSections(file()), (Strings{"A", "B"}));
    EXPECT_EQ(CrossPlatformApi::getIniSectionEntries("A", file()), (Strings{"a=1", "b=", "d=4"}));
    EXPECT_TRUE(CrossPlatformApi::getIniSectionEntries("B", file()).empty());
    EXPECT_TRUE(CrossPlatformApi::getIniSectionEntries("Z", file()).empty());
    // The first of two equal keys wins, for reading as for writing.
    EXPECT_EQ(CrossPlatformApi::getIniString("A", "a", "", file()), "1");
}

TEST_F(IniAccess, WriteCreatesFileSectionAndKeyAndIsOnDiskAtOnce) {
    const std::string nested = dir.file("sub/dir/new.ini");
    CrossPlatformApi::writeIniString("S", "k", "v", nested.c_str());
    EXPECT_EQ(testkit::readFile(nested), "[S]\nk=v\n");
    CrossPlatformApi::writeIniString("T", "x", "", nested.c_str());
    CrossPlatformApi::writeIniString("S", "k2", "w", nested.c_str());
    // A new key goes to the end of its section, and a new section is appended after one blank
    // line.
    EXPECT_EQ(testkit::readFile(nested), "[S]\nk=v\nk2=w\n\n[T]\nx=\n");
    EXPECT_EQ(CrossPlatformApi::getIniSectionEntries("T", nested.c_str()), (Strings{"x="}));
}

TEST_F(IniAccess, WriteChangesOnlyTheKeysLineAndKeepsLineEnds) {
    dir.write("test.ini", "; keep me\r\n[S]\r\nk = old\r\nother=1\r\n\r\n[T]\r\nk=t\r\n");
    CrossPlatformApi::writeIniString("S", "k", "new", file());
    CrossPlatformApi::writeIniString("T", "added", "2", file());
    // The edited line is rewritten as key=value without the spaces around =. The added line takes
    // the file's CRLF.
    EXPECT_EQ(testkit::readFile(path), "; keep me\r\n[S]\r\nk=new\r\nother=1\r\n\r\n[T]\r\nk=t\r\nadded=2\r\n");
}

TEST_F(IniAccess, WriteRefusesTextThatWouldAddLinesOrKeys) {
    dir.write("test.ini", "[S]\nk=1\n");
    // Refused are: a line break in any part, including a lone CR; = in the key or an empty key; ]
    // in a section; and a key starting with [ or ;, which would read back as a section or a
    // comment.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } refused[] = {{"S", "k", "2\n[Evil]\nx=1"}, {"S", "k", "2\r"},   {"S\n[Evil]", "k", "1"},
                   {"S", "a\nb", "1"},           {"S", "a=b", "1"},   {"S", "", "1"},
                   {"S]x", "k", "1"},            {"S", "[Evil]", "1"}, {"S", ";k", "1"}};
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.section) + "|" + c.key + "|" + c.value);
        CrossPlatformApi::writeIniString(c.section, c.key, c.value, file());
        EXPECT_EQ(testkit::readFile(path), "[S]\nk=1\n");
    }
}

TEST_F(IniAccess, PathAndTextsAreWindows1252) {
    const std::string name = w1252("Größe.ini");
    const std::string internalPath = dir.path() + "/" + name;
    CrossPlatformApi::writeIniString(w1252("Übersicht").c_str(), "k", w1252("Bürger").c_str(), internalPath.c_str());
    // On disk the name is UTF-8; the content keeps its Windows-1252 bytes.
    EXPECT_EQ(testkit::readFile(dir.file("Größe.ini")), w1252("[Übersicht]\nk=Bürger\n"));
    EXPECT_EQ(CrossPlatformApi::getIniSections(internalPath.c_str()), (Strings{w1252("Übersicht")}));
}

}  // namespace
