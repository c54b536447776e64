/*
 * Tests a plain CRC-32 routine and a checksum file that lists installed files with their CRCs in
 * one section and stores its own CRC under one key. The fixture builds a fresh CIniFileCRC over
 * jvx.csf in a temporary folder on each call, so only the file on disk carries state between
 * calls. Writers list the files first and store the file's own CRC last, because that CRC sums the
 * listed lines. An installation passes only when both CheckIniCRC and VerifyChecksums succeed.
 */
#include "app/Core/IniFileCRC.h"

#include "base/IniFile.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(CRCTest, TheBlockRoutineFoldsAndTheCallerPresetsAndComplements) {
    const std::string text = "123456789";
    const CCRC crc;
    // CalcBlockCRC only folds bytes into the running value. The caller presets it to all ones and
    // complements it at the end. Two blocks of 4 and 5 bytes give the same result as one pass over
    // all nine.
    std::uint32_t running = 0xFFFFFFFFu;
    crc.CalcBlockCRC(running, text.data(), 4);
    crc.CalcBlockCRC(running, text.data() + 4, text.size() - 4);
    EXPECT_EQ(~running, 0xCBF43926u) << "the check value of CRC-32";

    testkit::TempDir dir;
    // CalcFileCRC does the preset and the complement itself, so it matches zlib's crc32 started
    // from 0, here also for NUL, 0xFF and line-break bytes.
    EXPECT_EQ(crc.CalcFileCRC(dir.write("digits", text)), 0xCBF43926u);
    const std::string binary("\0\xFF\r\n\x80", 5);
    EXPECT_EQ(crc.CalcFileCRC(dir.write("binary", binary)),
              crc32(0, reinterpret_cast<const Bytef*>(binary.data()), static_cast<uInt>(binary.size())));
    // Empty, missing and a folder all give 0, so a CRC of 0 alone cannot tell an empty file from a
    // missing one.
    EXPECT_EQ(crc.CalcFileCRC(dir.write("empty", "")), 0u);
    EXPECT_EQ(crc.CalcFileCRC(dir.file("missing")), 0u);
    EXPECT_EQ(crc.CalcFileCRC(dir.path()), 0u);
}

class ChecksumFileTest : public ::testing::Test {
protected:
    std::string csf() const { return dir.file("jvx.csf"); }
    // Built anew on each call, with the section and key constants the program uses.
    CIniFileCRC checksums() const { return CIniFileCRC(csf().c_str(), cszChecksumSection, cszChecksumKey); }
    // The CRC of a checksum file with this text.
    std::uint32_t iniCrcOf(const std::string& text) const {
        dir.write("jvx.csf", text);
        return checksums().CalcIniCRC();
    }
    // Lists the files, then stores the checksum file's own CRC.
    void writeChecksums(std::initializer_list<const char*> files) const {
        CIniFileCRC writer = checksums();
        // ASSERT inside the helper ends only the helper; the test goes on and fails later.
        for (const char* file : files) ASSERT_TRUE(writer.WriteFileCRC(dir.file(file))) << file;
        ASSERT_TRUE(writer.WriteIniCRC());
    }
    bool installationPasses() const {
        CIniFileCRC test = checksums();
        // The own CRC is checked first, so a damaged checksum file fails before any listed file is
        // read.
        return test.CheckIniCRC() && test.VerifyChecksums();
    }

    testkit::TempDir dir;
};

TEST_F(ChecksumFileTest, WrittenChecksumsPass) {
    dir.write("a.txt", "alpha");
    dir.write("sub/b.txt", "beta");
    writeChecksums({"a.txt", "sub/b.txt"});

    EXPECT_TRUE(installationPasses());
    cIniFile written(csf(), true);
    ASSERT_NE(written.FindSection("checksum"), nullptr) << "the header in lower case";
    // Listed names are paths relative to the checksum file's folder, with '/' for subfolders, and
    // their values are decimal CRCs.
    EXPECT_EQ(written.GetUnsignedInt("checksum", "sub/b.txt", 0), CCRC().CalcFileCRC(dir.file("sub/b.txt")));
    EXPECT_EQ(checksums().ReadFileCRC(dir.file("a.txt")), CCRC().CalcFileCRC(dir.file("a.txt")));
    EXPECT_NE(checksums().ReadIniCRC(), 0u);
}

TEST_F(ChecksumFileTest, WritingTheOwnChecksumAddsTheKeyFirst) {
    // The section exists but holds no key for the own CRC. ReadIniCRC gives 0, and the check fails
    // until WriteIniCRC adds the key.
    dir.write("jvx.csf", "[checksum]\r\nsomething=1\r\n");
    EXPECT_EQ(checksums().ReadIniCRC(), 0u);
    EXPECT_FALSE(checksums().CheckIniCRC());
    ASSERT_TRUE(checksums().WriteIniCRC());
    EXPECT_TRUE(checksums().CheckIniCRC());
    const std::string text = testkit::readFile(csf());
    // The key is written with a CRLF line end and the CRC in decimal.
    EXPECT_NE(text.find("\r\nUpdateInfo=" + std::to_string(checksums().CalcIniCRC()) + "\r\n"), std::string::npos)
        << text;
}

TEST_F(ChecksumFileTest, WhichLinesTheOwnChecksumSums) {
    // Each case is compared with this base, and equal means the texts differ only in lines that
    // are not summed. The key's line is skipped only inside the checksum section and only when it
    // starts at the first byte, also when the key's name is just a prefix. Empty lines and a
    // missing final break are not summed, but a CR is.
    const std::uint32_t base = iniCrcOf("[checksum]\na=1\n");
    const std::string longLine(4095, 'x');
    const struct {
        const char* what;
        std::string text;
        bool sameAsBase;
    } cases[] = {
        {"the key's line", "[checksum]\nUpdateInfo=5\na=1\n", true},
        {"a key that begins with the key's name", "[checksum]\nUpdateInfoX=5\na=1\n", true},
        {"the key in another section", "[checksum]\na=1\n[other]\nUpdateInfo=7\n", false},
        {"a last line without line break", "[checksum]\na=1\nb=2", true},
        {"empty lines", "[checksum]\n\na=1\n\n", true},
        {"the key's line behind a blank", "[checksum]\n UpdateInfo=5\na=1\n", false},
        {"CRLF line ends", "[checksum]\r\na=1\r\n", false},
        {"another value", "[checksum]\na=2\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(iniCrcOf(c.text) == base, c.sameAsBase);
    }
    // The section header of "other" is summed, its key's line is not.
    EXPECT_EQ(iniCrcOf("[checksum]\na=1\n[other]\nUpdateInfo=7\n"), iniCrcOf("[checksum]\na=1\n[other]\n"));

    // A line of 4096 bytes or more ends the summing before it; 4095 do not.
    const std::uint32_t head = iniCrcOf("[checksum]\n");
    // 4095 x plus one more make a 4096-byte line, so summing stops there, and a=1 or a=2 after it
    // changes nothing.
    EXPECT_EQ(iniCrcOf("[checksum]\n" + longLine + "x\na=1\n"), head);
    EXPECT_EQ(iniCrcOf("[checksum]\n" + std::string(5000, 'x') + "\na=1\n"), head);
    EXPECT_EQ(iniCrcOf("[checksum]\n" + std::string(5000, 'x') + "\na=2\n"), head);
    EXPECT_NE(iniCrcOf("[checksum]\n" + longLine + "\n"), head);
    EXPECT_NE(iniCrcOf("[checksum]\n" + longLine + "\na=1\n"), iniCrcOf("[checksum]\n" + longLine + "\na=2\n"));
}

TEST_F(ChecksumFileTest, TheOwnChecksumFails) {
    static const char kBinary[] = "\0\x01[checksum]\xFF\nUpdateInfo=\x80\0\n\0\n";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        // Every line is skipped, so the computed CRC is 0 as well.
        {"a stored 0", "UpdateInfo=0\n"},
        {"a stored text", "[checksum]\nUpdateInfo=abc\na=1\n"},
        {"a wrong number", "[checksum]\nUpdateInfo=12345\na=1\n"},
        {"no section", "UpdateInfo=12345\n"},
        {"binary bytes", std::string(kBinary, sizeof kBinary - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write("jvx.csf", c.text);
        EXPECT_FALSE(checksums().CheckIniCRC());
        checksums().VerifyChecksums();  // whatever it says, it says it
    }
    // With no section every line is skipped, so the computed CRC is 0 and equals the stored 0.
    // CheckIniCRC still fails, so 0 is never accepted as a match.
    EXPECT_EQ(iniCrcOf("UpdateInfo=0\n"), 0u);

    // Without the file the own check fails, while VerifyChecksums passes because nothing is
    // listed; only CheckIniCRC guards this case.
    std::remove(csf().c_str());
    EXPECT_FALSE(checksums().CheckIniCRC());
    EXPECT_EQ(checksums().CalcIniCRC(), 0u);
    EXPECT_TRUE(checksums().VerifyChecksums()) << "nothing listed";
}

TEST_F(ChecksumFileTest, EveryCutOfTheChecksumFileFails) {
    dir.write("a.txt", "alpha");
    dir.write("sub/b.txt", "beta");
    writeChecksums({"a.txt", "sub/b.txt"});
    const std::string whole = testkit::readFile(csf());
    ASSERT_TRUE(installationPasses());
    // Every proper prefix, from the empty file up to one byte short, must fail the whole test.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        dir.write("jvx.csf", whole.substr(0, length));
        EXPECT_FALSE(installationPasses());
    }
}

TEST_F(ChecksumFileTest, ListedFilesMustMatch) {
    dir.write("a.txt", "alpha");
    dir.write("sub/b.txt", "beta");
    dir.write("empty.txt", "");
    writeChecksums({"a.txt", "sub/b.txt", "empty.txt"});
    ASSERT_TRUE(installationPasses());

    // Changing a listed file leaves the checksum file's own CRC valid; only the file test catches
    // it.
    dir.write("sub/b.txt", "betb");
    EXPECT_TRUE(checksums().CheckIniCRC()) << "the checksum file itself is fine";
    EXPECT_FALSE(checksums().VerifyChecksums());
    EXPECT_FALSE(checksums().CheckFileCRC(dir.file("sub/b.txt")));
    dir.write("sub/b.txt", "beta");
    EXPECT_TRUE(installationPasses());

    // An empty file sums to 0; a missing one is not empty.
    std::remove(dir.file("empty.txt").c_str());
    EXPECT_FALSE(installationPasses());
    EXPECT_FALSE(checksums().CheckFileCRC(dir.file("empty.txt")));
}

TEST_F(ChecksumFileTest, TheSectionIsFoundInAnyCaseAlsoWhenTheFilesAreTested) {
    dir.write("a.txt", "alpha");
    dir.write("jvx.csf", "[Checksum]\r\na.txt=" + std::to_string(CCRC().CalcFileCRC(dir.file("a.txt"))) + "\r\n");
    ASSERT_TRUE(checksums().WriteIniCRC());
    // WriteIniCRC keeps the header as spelled and adds no second, lower-case section.
    EXPECT_EQ(cIniFile(csf(), true).GetSections(), std::vector<std::string>({"Checksum"}));
    EXPECT_TRUE(installationPasses());

    dir.write("a.txt", "alphb");
    EXPECT_TRUE(checksums().CheckIniCRC());
    EXPECT_FALSE(checksums().VerifyChecksums()) << "the listed file is tested";
}

// A section with no listed files passes once its own CRC is stored.
TEST_F(ChecksumFileTest, ASectionWithoutFilesPasses) {
    dir.write("jvx.csf", "[checksum]\r\n");
    ASSERT_TRUE(checksums().WriteIniCRC());
    EXPECT_TRUE(installationPasses());
}

TEST_F(ChecksumFileTest, PathsOutsideTheChecksumFilesFolderAreRefused) {
    testkit::TempDir other;
    const std::string outside = other.write("outside.txt", "x");
    dir.write("a.txt", "alpha");
    dir.write("semi;colon.txt", "x");
    CIniFileCRC writer = checksums();
    const std::string folder = dir.path() + "/";
    // GetValueName gives the name relative to the checksum file's folder. Each path in the loop
    // yields the empty name: outside paths, a way back in through ../, sub/.., ./, a doubled
    // slash, the folder itself, a name with ';' and a relative path. Every writer, check and read
    // then refuses it.
    EXPECT_EQ(writer.GetValueName(folder + "a.txt"), "a.txt");
    for (const std::string& path : {outside, folder + "../" + other.path().substr(other.path().rfind('/') + 1) +
                                                 "/outside.txt",
                                    folder + "sub/../a.txt", folder + "./a.txt", folder + "/a.txt", folder,
                                    folder + "semi;colon.txt", std::string("a.txt")}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(writer.GetValueName(path), "");
        EXPECT_FALSE(writer.WriteFileCRC(path));
        EXPECT_FALSE(writer.CheckFileCRC(path));
        EXPECT_EQ(writer.ReadFileCRC(path), 0u);
    }

    // Listed by hand, such a name fails the test even when its CRC matches.
    dir.write("jvx.csf", "[checksum]\r\n../" + other.path().substr(other.path().rfind('/') + 1) +
                             "/outside.txt=" + std::to_string(CCRC().CalcFileCRC(outside)) + "\r\n");
    ASSERT_TRUE(checksums().WriteIniCRC());
    EXPECT_TRUE(checksums().CheckIniCRC());
    EXPECT_FALSE(checksums().VerifyChecksums());
}

TEST_F(ChecksumFileTest, AChecksumFileThatCannotBeWrittenFailsTheWriters) {
    // A folder in the file's place refuses the write, whoever runs the test.
    fs::create_directories(csf());
    dir.write("a.txt", "alpha");
    CIniFileCRC writer = checksums();
    EXPECT_FALSE(writer.WriteFileCRC(dir.file("a.txt")));
    EXPECT_FALSE(writer.WriteIniCRC());
    EXPECT_FALSE(writer.CheckIniCRC());
}

}  // namespace
