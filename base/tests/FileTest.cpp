/*
 * Exercises cFile on real files in a per-test temporary folder: existence checks, length and
 * modification time, string and buffer round trips, failing writes, writes through links and to
 * devices, and trimming the beginning of a file. Each test makes its files through the TempDir
 * fixture. It checks the outcome both through cFile and directly on disk with stat,
 * std::filesystem or testkit::readFile. FileSizeLimit makes a write fail partway through, and it
 * must go out of scope before the file is read back.
 */
#include "base/File.h"

#include "base/ValidatedBuffer.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

// Lets the process write at most `bytes` bytes into any file, as a full disk
// would: further writes fail instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    // Saves the current limit and the SIGXFSZ handler first so the destructor can put both back.
    // Ignoring SIGXFSZ turns an oversized write into a failed call instead of ending the process.
    // Only the soft limit changes; the hard limit is copied from m_saved.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts back the limit saved by the constructor before the handler, so the limit is restored by
    // the time SIGXFSZ would again end the process.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
};

class FileTest : public ::testing::Test {
protected:
    testkit::TempDir dir;
};

TEST_F(FileTest, PathInDoubleQuotesNamesThePathWithout) {
    const std::string path = dir.write("a.txt", "abc");
    // The quoted form must name the same file, so Exists has to look past the surrounding double
    // quotes.
    EXPECT_TRUE(cFile("\"" + path + "\"").Exists());
    EXPECT_FALSE(cFile(dir.file("missing")).Exists());
}

TEST_F(FileTest, LengthTimeAndRemove) {
    const std::string path = dir.write("a.txt", "hello");
    cFile file(path);
    EXPECT_EQ(file.GetFilelength(), 5);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The timestamp is compared with st_mtime narrowed to std::int32_t.
    EXPECT_EQ(file.GetModificationTimestamp(), static_cast<std::int32_t>(st.st_mtime));
    EXPECT_TRUE(file.Remove());
    EXPECT_FALSE(file.Exists());
    // A second Remove reports false, and after removal both length and timestamp fall back to 0.
    EXPECT_FALSE(file.Remove());
    EXPECT_EQ(file.GetFilelength(), 0);
    EXPECT_EQ(file.GetModificationTimestamp(), 0);
    EXPECT_EQ(cFile(dir.path()).GetFilelength(), 0) << "a folder has no length to read";
}

TEST_F(FileTest, ReadIntoStringStopsAtZeroByteAndLeavesStringAloneWhenNothingRead) {
    std::string text = "unchanged";
    EXPECT_EQ(cFile(dir.file("missing")).ReadIntoString(text), 0);
    EXPECT_EQ(cFile(dir.write("empty", "")).ReadIntoString(text), 0);
    EXPECT_EQ(text, "unchanged");

    // The 7-byte content has a zero byte after "abc". The return value counts all 7 bytes read,
    // but the string receives only the text before the zero.
    EXPECT_EQ(cFile(dir.write("zero", std::string("abc\0def", 7))).ReadIntoString(text), 7);
    EXPECT_EQ(text, "abc");
}

TEST_F(FileTest, WritesAndReadsStringsAndBuffers) {
    cFile file(dir.file("data.bin"));
    ASSERT_TRUE(file.WriteFromString("first"));
    // The second write replaces the first rather than appending, so reading back gives 3 bytes,
    // "2nd".
    ASSERT_TRUE(file.WriteFromString("2nd"));
    std::string text;
    EXPECT_EQ(file.ReadIntoString(text), 3);
    EXPECT_EQ(text, "2nd");

    ValidatedBuffer out(4, 'x');
    // The four bytes include a zero byte, unlike the string case above. All four must come back,
    // and the read must grow `in` from its size of 1 to 4.
    out.set("\x01\x00\x02\x03", 4);
    ASSERT_TRUE(file.writeFromBuffer(out));
    ValidatedBuffer in(1, 'y');
    EXPECT_EQ(file.readIntoBuffer(in), 4);
    ASSERT_EQ(in.getSize(), 4u);
    EXPECT_EQ(std::string(in.getConst(), 4), std::string("\x01\x00\x02\x03", 4));
    EXPECT_TRUE(in.isValid());
}

TEST_F(FileTest, WriteFailuresAreReportedAndKeepThePreviousFile) {
    const std::string path = dir.write("keep.txt", "good old content");
    {
        // An 8-byte limit against a 100000-byte write guarantees the write cannot complete.
        FileSizeLimit diskFull(8);
        EXPECT_FALSE(cFile(path).WriteFromString(std::string(100000, 'n')));
    }
    // The old content is intact and the folder holds only the one file, so the failed write left
    // neither a partial file nor a leftover.
    EXPECT_EQ(testkit::readFile(path), "good old content");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";

    // A path below a file cannot be created.
    EXPECT_FALSE(cFile(path + "/below.txt").WriteFromString("x"));
    // An empty path is expected to fail like any other path that cannot be created.
    EXPECT_FALSE(cFile("").WriteFromString("x"));
}

TEST_F(FileTest, SaveKeepsLinkAndPermissionsOfTheFile) {
    const std::string target = dir.write("target.ini", "old");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    const std::string link = dir.file("link.ini");
    // The link is relative and points at a file in the same folder.
    fs::create_symlink("target.ini", link);
    // The write goes through the link. The link stays a link, the target receives "new", and the
    // target keeps mode 0640; only the permission bits are compared, through the 07777 mask.
    ASSERT_TRUE(cFile(link).WriteFromString("new"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(testkit::readFile(target), "new");
    struct stat st;
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(FileTest, DeviceIsWrittenInPlaceNotReplaced) {
    // /dev/full rejects every write with a full-disk error, so the write fails, and afterwards the
    // path must still be a character device rather than a regular file.
    if (!fs::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(cFile("/dev/full").WriteFromString("x"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(FileTest, TruncateFileBeginningKeepsTheTail) {
    std::string lines;
    // Numbers below 10 get a leading "0", so every line is "line NN\n", 8 bytes long, and each cut
    // position maps directly to a line.
    for (int i = 0; i < 50; ++i) lines += "line " + std::string(i < 10 ? "0" : "") + std::to_string(i) + "\n";
    ASSERT_EQ(lines.size(), 400u);  // 50 lines of 8 bytes

    struct Case {
        const char* name;
        std::size_t size;
        std::int32_t max, kept;
        bool mark;
        std::string expected;
    } cases[] = {
        {"shorter than maximum", 60, 100, 0, false, lines.substr(0, 60)},
        {"kept 0 keeps the maximum", 400, 100, 0, false, lines.substr(300)},
        {"kept above maximum keeps the maximum", 400, 100, 500, false, lines.substr(300)},
        {"kept below maximum", 400, 100, 20, false, lines.substr(380)},
        // 100 from the end starts in the middle of a line: the mark drops
        // that part and the tail starts at the next whole line.
        {"mark", 400, 100, 100, true, "[...]\n" + lines.substr(304)},
        {"negative maximum", 400, -5, 0, false, lines},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.write("log.txt", lines.substr(0, c.size));
        cFile file(path);
        EXPECT_EQ(file.truncateFileBeginning(c.max, c.kept, c.mark), static_cast<std::int32_t>(c.expected.size()));
        EXPECT_EQ(testkit::readFile(path), c.expected);
    }
    cFile missing(dir.file("missing.log"));
    // Trimming a missing file returns 0 and does not create it.
    EXPECT_EQ(missing.truncateFileBeginning(10, 0, true), 0);
    EXPECT_FALSE(missing.Exists());
}

}  // namespace
