/*
 * Tests cArchive against container files built by the test kit. Each entry is a little-endian
 * int32 method (0 stored, 1 bzip2), an int32 name length, the name with its terminator, the
 * unpacked size, the stored size and the stored bytes. Several tests patch the file after a first
 * lookup to show what an archive remembers: where passed entries start, where the search stopped,
 * whether data is kept, and whether the end was reached. Other tests cover listing, names that
 * ignore case, refusal of damaged fields, and AddFile writing entries that the plain bzip2 tool
 * can unpack.
 */
#include "online/Archive.h"

#include "testkit/ContainerWriter.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QProcess>

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

namespace {

std::string textOf(const cBuffer& buffer) {
    return buffer.GetBuffer() ? std::string(buffer.GetBuffer(), static_cast<std::size_t>(buffer.GetBufferLength()))
                              : std::string("<none>");
}

std::string randomBytes(std::size_t size) {
    // A fixed seed gives the same noise on every run.
    std::mt19937 generator(11);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator());
    return bytes;
}

// Overwrites bytes of a file in place.
void patch(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::int32_t int32At(const std::string& bytes, std::size_t at) {
    // Assembles the four bytes at the offset low byte first, matching how the header fields are
    // laid out.
    return static_cast<std::int32_t>(std::uint32_t(std::uint8_t(bytes[at])) | std::uint32_t(std::uint8_t(bytes[at + 1])) << 8 |
                                     std::uint32_t(std::uint8_t(bytes[at + 2])) << 16 |
                                     std::uint32_t(std::uint8_t(bytes[at + 3])) << 24);
}

class ArchiveTest : public ::testing::Test {
protected:
    std::string write(const std::string& bytes) { return folder.write("test.cnt", bytes); }

    testkit::TempDir folder;
    // Entry a starts at 0, its data at kDataOfA; b and c follow.
    const std::string a = testkit::storedContainerEntry("a", "alpha");
    const std::string b = testkit::bzip2ContainerEntry("B", "bravo bravo bravo");
    const std::string c = testkit::storedContainerEntry("c", "charlie");
    // Method 4, name length 4, the name "a" with its terminator 2, unpacked size 4 and stored size
    // 4 make 18 bytes.
    static constexpr std::size_t kDataOfA = 4 + 4 + 2 + 4 + 4;
};

TEST_F(ArchiveTest, TheSearchPassesEntriesOnceAndSeeksBackToThem) {
    const std::string path = write(a + b + c);
    cArchive archive(path, false);
    // Looking up B passes a on the way; a's start is remembered and the search stops behind b.
    EXPECT_EQ(textOf(archive.GetFile("B")), "bravo bravo bravo");

    // Entry a's header is damaged now: c is still found because the search
    // resumes behind b, and a is read again where it was seen.
    patch(path, kDataOfA, "ALPHA");
    // Offset 4 is a's name-length field, so a's header is no longer believable.
    patch(path, 4, std::string("\xff\xff\xff\x7f", 4));
    EXPECT_EQ(textOf(archive.GetFile("c")), "charlie");
    // a was not kept, so it is read again from its remembered start, where the damaged name length
    // makes it unreadable.
    EXPECT_EQ(textOf(archive.GetFile("a")), "<none>");
}

TEST_F(ArchiveTest, EntriesPassedOnTheWayAreReadFromTheirPosition) {
    const std::string path = write(a + b + c);
    cArchive archive(path, false);
    // Lookup ignores case: "b" finds the entry written as "B".
    EXPECT_EQ(textOf(archive.GetFile("b")), "bravo bravo bravo");
    patch(path, kDataOfA, "ALPHA");
    // The patched bytes come back, so a was read from its remembered position in the file as it is
    // now, not from a kept copy.
    EXPECT_EQ(textOf(archive.GetFile("A")), "ALPHA");
}

TEST_F(ArchiveTest, AMissingNameReadsTheRestOnceAndIsThenKnownMissing) {
    const std::string path = write(a + b);
    cArchive archive(path, false);
    // Not found: the search ran to the end of the file and records that.
    EXPECT_EQ(textOf(archive.GetFile("zulu")), "<none>");
    // Appended later: the end was reached, the file is not opened again.
    std::ofstream(path, std::ios::binary | std::ios::app) << testkit::storedContainerEntry("zulu", "late");
    EXPECT_EQ(textOf(archive.GetFile("zulu")), "<none>");
    // What was passed stays reachable.
    EXPECT_EQ(textOf(archive.GetFile("a")), "alpha");
}

TEST_F(ArchiveTest, WithoutKeepingEachAskReadsTheFileAgain) {
    const std::string path = write(a + b);
    cArchive forgetting(path, false);
    cArchive keeping(path, true);
    EXPECT_EQ(textOf(forgetting.GetFile("a")), "alpha");
    EXPECT_EQ(textOf(keeping.GetFile("a")), "alpha");
    // After the patch, the keeping archive still answers from its copy, while the forgetting one
    // reads the file again.
    patch(path, kDataOfA, "ALPHA");
    EXPECT_EQ(textOf(forgetting.GetFile("a")), "ALPHA");
    EXPECT_EQ(textOf(keeping.GetFile("a")), "alpha");
}

TEST_F(ArchiveTest, ReadAllKeepsTheLaterOfTwoEqualNamesWhileASearchStopsAtTheFirst) {
    const std::string path = write(testkit::storedContainerEntry("x", "first") + b +
                                   testkit::bzip2ContainerEntry("X", "second"));
    cArchive all(path, true);
    // readAll fills the table entry by entry, so the later X overwrites the earlier x, since names
    // compare without case.
    all.readAll();
    EXPECT_EQ(textOf(all.GetFile("x")), "second");
    EXPECT_EQ(textOf(all.GetFile("b")), "bravo bravo bravo");

    cArchive searching(path, true);
    // A search returns the first matching entry and stops there.
    EXPECT_EQ(textOf(searching.GetFile("x")), "first");
}

TEST_F(ArchiveTest, ReadAllDataIsHandedOutOnceWithoutKeeping) {
    const std::string path = write(a + b);
    cArchive archive(path, false);
    archive.readAll();
    // With the file gone, the first answer can only come from what readAll held; without keeping,
    // it is handed out once and then dropped.
    std::remove(path.c_str());
    EXPECT_EQ(textOf(archive.GetFile("b")), "bravo bravo bravo");
    EXPECT_EQ(textOf(archive.GetFile("b")), "<none>");
}

TEST_F(ArchiveTest, NamesAreListedInFileOrderWithBzip2Marked) {
    // A name length of 0 ends its entry after 8 bytes: d follows directly.
    const std::string nameless = testkit::rawContainerEntry(0, 0, "", 0, 0, "").substr(0, 8);
    const std::string path = write(a + b + c + nameless + testkit::storedContainerEntry("d", "delta"));
    cArchive archive(path, false);
    // With true, bzip2 entries are marked with "*"; the nameless entry is listed as "#ERROR" and
    // the listing continues with d.
    EXPECT_EQ(archive.GetFilenames(true), (std::list<std::string>{"a", "b*", "c", "#ERROR", "d"}));
    EXPECT_EQ(archive.GetFilenames(false), (std::list<std::string>{"a", "b", "c", "#ERROR", "d"}));
}

// Every field read from the file is held against the bytes behind it.
TEST_F(ArchiveTest, DamagedEntriesAreLeftOutAndNothingBeyondTheFileIsBelieved) {
    const std::string good = testkit::storedContainerEntry("good", "fine");
    const std::string truncated = testkit::storedContainerEntry("cut", "0123456789");
    const std::string stream = testkit::bzip2Stream("packed");
    std::string damaged = stream;
    // Flips one bit three bytes before the end of an otherwise valid stream.
    damaged[damaged.size() - 3] ^= 0x40;
    // When the damaged field comes before good (stored size beyond the end), reading stops there,
    // so nothing after it is listed or read. Damaged entries behind good leave good intact.
    // Entries with a sound header but unusable data are still listed yet give no data: damaged
    // bzip2, an unpacked size over 256 MB, or stored size 0 with unpacked size 100. An unknown
    // method is left out of the listing, and good behind it is still found.
    const struct {
        const char* what;
        std::string bytes;
        std::list<std::string> names;
        const char* goodData;
    } cases[] = {
        {"truncated last entry", good + truncated.substr(0, truncated.size() - 3), {"good"}, "fine"},
        {"name longer than the file", good + testkit::rawContainerEntry(0, 1 << 30, "x", 1, 1, "y"), {"good"}, "fine"},
        {"negative name length", good + testkit::rawContainerEntry(0, -5, "x", 1, 1, "y"), {"good"}, "fine"},
        {"stored size beyond the end", testkit::rawContainerEntry(0, 2, std::string("x\0", 2), 4, 1 << 30, "abcd") + good,
         {}, "<none>"},
        {"unknown method", testkit::rawContainerEntry(2, 2, std::string("m\0", 2), 4, 4, "abcd") + good, {"good"}, "fine"},
        {"damaged bzip2", testkit::rawContainerEntry(1, 2, std::string("z\0", 2), 6, static_cast<std::int32_t>(damaged.size()), damaged) + good,
         {"z", "good"}, "fine"},
        {"over 256 MB", testkit::rawContainerEntry(1, 2, std::string("h\0", 2), (256 << 20) + 1, static_cast<std::int32_t>(stream.size()), stream) + good,
         {"h", "good"}, "fine"},
        {"stored size 0", testkit::rawContainerEntry(0, 2, std::string("e\0", 2), 100, 0, "") + good, {"e", "good"}, "fine"},
    };
    // Each case uses fresh archives for listing, readAll and searching, so none of them starts
    // from what another has already read.
    for (const auto& c : cases) {
        const std::string path = write(c.bytes);
        cArchive listing(path, false);
        EXPECT_EQ(listing.GetFilenames(false), c.names) << c.what;
        cArchive reading(path, false);
        reading.readAll();
        EXPECT_EQ(textOf(reading.GetFile("good")), c.goodData) << c.what;
        cArchive searching(path, false);
        // None of the damaged names gives data; names that a case does not contain are simply not
        // found.
        for (const char* name : {"cut", "x", "m", "z", "h", "e"})
            EXPECT_EQ(textOf(searching.GetFile(name)), "<none>") << c.what << ": " << name;
    }
}

TEST_F(ArchiveTest, AMissingArchiveHasNoEntries) {
    // A file that does not exist behaves like an empty container.
    cArchive archive(folder.file("none.cnt"), false);
    EXPECT_EQ(textOf(archive.GetFile("a")), "<none>");
    EXPECT_TRUE(archive.GetFilenames(false).empty());
}

TEST_F(ArchiveTest, AddFileStoresRawOnlyWhenAskedAndBzip2CannotShrink) {
    const std::string noise = randomBytes(3000);
    const std::string input = folder.write("noise.bin", noise);
    const std::string packed = folder.file("packed.cnt");
    const std::string raw = folder.file("raw.cnt");
    // The last argument asks for raw storage when bzip2 does not shrink the data; 3000 bytes of
    // this noise do not shrink.
    ASSERT_TRUE(cArchive(packed, packed).AddFile(input, "Noise.PNG", compression::bzip2, false));
    ASSERT_TRUE(cArchive(raw, raw).AddFile(input, "Noise.PNG", compression::bzip2, true));

    const std::string rawBytes = testkit::readFile(raw);
    // The stored name is lowercased: Noise.PNG becomes noise.png.
    EXPECT_EQ(rawBytes, testkit::storedContainerEntry("noise.png", noise));
    const std::string packedBytes = testkit::readFile(packed);
    // The 10-byte name noise.png with its terminator puts the unpacked size at 4 + 4 + 10 = 18 and
    // the stored size at 22. The stored size exceeds 3000 because bzip2 made the noise larger.
    EXPECT_EQ(int32At(packedBytes, 0), 1);
    EXPECT_EQ(int32At(packedBytes, 18), 3000);
    EXPECT_GT(int32At(packedBytes, 22), 3000);

    cArchive reader(packed, false);
    EXPECT_EQ(textOf(reader.GetFile("NOISE.png")), noise);
}

// The stored stream is plain bzip2: the command-line tool unpacks it.
TEST_F(ArchiveTest, AddedBzip2EntriesUnpackWithTheBzip2Tool) {
    // 20000 equal bytes compress well, so the entry stays bzip2 even with raw storage allowed, as
    // the method check confirms.
    const std::string text(20000, 'w');
    const std::string input = folder.write("text.txt", text);
    const std::string container = folder.file("out.cnt");
    ASSERT_TRUE(cArchive(container, container).AddFile(input, "text", compression::bzip2, true));
    const std::string bytes = testkit::readFile(container);
    // Method, name length, "text" with its terminator (5), unpacked size and stored size: 21 bytes
    // come before the stream.
    const std::size_t header = 4 + 4 + 5 + 4 + 4;
    ASSERT_EQ(int32At(bytes, 0), 1);
    const std::string streamFile = folder.write("stream.bz2", bytes.substr(header));
    QProcess bzip2;
    bzip2.start("bzip2", {"-d", "-c", QString::fromStdString(streamFile)});
    // If the bzip2 tool cannot be started or does not finish within 30 seconds, this assertion
    // fails.
    ASSERT_TRUE(bzip2.waitForFinished(30000));
    EXPECT_EQ(bzip2.exitCode(), 0);
    EXPECT_EQ(bzip2.readAllStandardOutput().toStdString(), text);
}

TEST_F(ArchiveTest, AddFileWritesNothingWithoutOutputOrInput) {
    const std::string input = folder.write("in.txt", "data");
    const std::string container = write(a);
    cArchive readOnly(container, false);
    // Built with false instead of an output path, this archive has nowhere to write.
    EXPECT_FALSE(readOnly.AddFile(input, "in", compression::none, false));
    cArchive appending(container, container);
    EXPECT_FALSE(appending.AddFile(folder.file("missing.txt"), "in", compression::none, false));
    // Both failed adds leave the container exactly as it was written.
    EXPECT_EQ(testkit::readFile(container), a);
    cArchive unwritable(container, folder.file("no/such/folder.cnt"));
    // An output folder that does not exist makes the add fail.
    EXPECT_FALSE(unwritable.AddFile(input, "in", compression::none, false));
    // An empty file is an entry of its own.
    const std::string empty = folder.write("empty.txt", "");
    EXPECT_TRUE(appending.AddFile(empty, "Empty", compression::bzip2, false));
}

}  // namespace
