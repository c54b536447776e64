// The system-wide info block: publishing, reading back, the key of a path,
// and segments of the same key that something else wrote.

#include "app/QtExtensions/JVXSystemWideInfo.h"

#include "app/QtExtensions/SystemWideMarker.h"
#include "base/ValidatedBuffer.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>
#include <string>

namespace {

// Copies the string's bytes, zero bytes included, into a buffer of the same size.
ValidatedBuffer bytes(const std::string& text) {
    ValidatedBuffer buffer(static_cast<unsigned>(text.size()), '\0');
    buffer.set(text.data(), static_cast<unsigned>(text.size()));
    return buffer;
}

// Uses the buffer's size rather than a terminator, so zero bytes in a block survive the
// comparison.
std::string text(const ValidatedBuffer& buffer) { return std::string(buffer.getConst(), buffer.getSize()); }

class SystemWideInfoTest : public testing::Test {
protected:
    // Keys below the test's own folder do not meet those of parallel runs.
    std::string path(const std::string& name) const { return folder.file(name); }
    testkit::TempDir folder;
};

// A created block is seen by every other instance with the same path; a second create is refused,
// both instances read the same bytes, and once the publisher leaves its scope the block is gone
// and can be created anew.
TEST_F(SystemWideInfoTest, APublishedBlockReadsBackAndBlocksASecondUntilItGoes) {
    // Filled beforehand with one byte, so a successful read visibly replaces the contents.
    ValidatedBuffer read(1, 'x');
    {
        JVXSystemWideInfo first(path("Fall.stf"));
        EXPECT_FALSE(first.exists());
        ASSERT_TRUE(first.create(bytes("\x01\x02\x03\x04")));
        EXPECT_TRUE(first.exists());

        JVXSystemWideInfo second(path("Fall.stf"));
        EXPECT_TRUE(second.exists());
        EXPECT_FALSE(second.create(bytes("anders"))) << "the first publisher keeps the block";
        ASSERT_TRUE(second.readInfo(read));
        EXPECT_EQ(text(read), "\x01\x02\x03\x04");
        ASSERT_TRUE(first.readInfo(read)) << "the publisher reads its own block";
        EXPECT_EQ(text(read), "\x01\x02\x03\x04");
    }
    JVXSystemWideInfo later(path("Fall.stf"));
    EXPECT_FALSE(later.exists()) << "the block went with its publisher";
    EXPECT_FALSE(later.readInfo(read));
    EXPECT_TRUE(later.create(bytes("neu")));
}

TEST_F(SystemWideInfoTest, AnEmptyPathPublishesNothingAndAnEmptyBlockReadsEmpty) {
    // An empty path makes every call fail: nothing exists, and create and read both return false.
    JVXSystemWideInfo none("");
    ValidatedBuffer read(3, 'x');
    EXPECT_FALSE(none.exists());
    EXPECT_FALSE(none.create(bytes("abc")));
    EXPECT_FALSE(none.readInfo(read));

    JVXSystemWideInfo empty(path("leer.stf"));
    // A zero-length block is still a published block and reads back with size 0.
    ASSERT_TRUE(empty.create(ValidatedBuffer(0, '\0')));
    JVXSystemWideInfo reader(path("leer.stf"));
    ASSERT_TRUE(reader.readInfo(read));
    EXPECT_EQ(read.getSize(), 0u);
}

TEST_F(SystemWideInfoTest, SeparatorsMeetInTheKeyLetterCaseDoesNot) {
    // Both kinds of slash become underscores, while the drive colon and the letter case stay.
    EXPECT_EQ(JVXSystemWideInfo::getUnifiedFileName("/tmp/Case1.txt"), "_tmp_Case1.txt");
    EXPECT_EQ(JVXSystemWideInfo::getUnifiedFileName("C:\\Faelle/a.stf"), "C:_Faelle_a.stf");

    JVXSystemWideInfo slashes(folder.path() + "/Faelle/a.stf");
    ASSERT_TRUE(slashes.create(bytes("1")));
    // Backslashes give the same key as slashes, so this instance sees the block created above;
    // upper case gives another key and sees nothing.
    EXPECT_TRUE(JVXSystemWideInfo(folder.path() + "\\Faelle\\a.stf").exists());
    EXPECT_FALSE(JVXSystemWideInfo(folder.path() + "/FAELLE/A.STF").exists())
        << "paths that differ in case are different files";
}

TEST_F(SystemWideInfoTest, AMarkerFileNobodyHoldsDoesNotCount) {
    // What a holder that ended abnormally leaves behind: the file, unlocked.
    SystemWideMarker probe("JVXSystemWideInfo:" + JVXSystemWideInfo::getUnifiedFileName(path("alt.stf")));
    {
        std::ofstream leftOver(probe.path(), std::ios::binary);
        leftOver << std::string("\x03\0\0\0alt", 7);
    }
    JVXSystemWideInfo stale(path("alt.stf"));
    ValidatedBuffer read(1, 'x');
    // With no process holding the marker, its content does not count: read fails, exists is false,
    // and a new create succeeds over the leftover file.
    EXPECT_FALSE(stale.readInfo(read));
    EXPECT_FALSE(stale.exists());
    EXPECT_TRUE(stale.create(bytes("neu")));
}

TEST(SystemWideMarkerTest, ManyNamesNeverShareAMarker) {
    // Keys made from 16 bits of an inode met now and then under parallel
    // runs; hashed names must not.
    testkit::TempDir folder;
    std::vector<std::unique_ptr<SystemWideMarker>> markers;
    // 300 markers in one folder each hold their own payload; reading every one back checks that no
    // two names landed on the same marker.
    for (int i = 0; i < 300; ++i) {
        markers.push_back(std::make_unique<SystemWideMarker>(folder.file("Fall" + std::to_string(i) + ".stf")));
        ASSERT_TRUE(markers.back()->hold(std::to_string(i))) << i;
    }
    for (int i = 0; i < 300; ++i) {
        std::string payload;
        ASSERT_TRUE(markers[static_cast<std::size_t>(i)]->read(payload));
        EXPECT_EQ(payload, std::to_string(i));
    }
    // A new marker on a held name sees it as held and cannot take it.
    SystemWideMarker again(folder.file("Fall7.stf"));
    EXPECT_TRUE(again.held());
    EXPECT_FALSE(again.hold("anders")) << "a second holder in the same process is refused too";
}

TEST_F(SystemWideInfoTest, ALengthFieldBeyondTheSegmentIsRefused) {
    const std::string key = JVXSystemWideInfo::getUnifiedFileName(path("fremd.stf"));
    SystemWideMarker foreign("JVXSystemWideInfo:" + key);
    // The first four bytes of the 8-byte block claim 100 bytes, more than the block carries.
    const std::int32_t tooLong = 100;
    std::string block(8, '\0');
    std::memcpy(&block[0], &tooLong, sizeof tooLong);
    ASSERT_TRUE(foreign.hold(block));

    JVXSystemWideInfo reader(path("fremd.stf"));
    ValidatedBuffer read(2, 'x');
    EXPECT_TRUE(reader.exists());
    // The reader sees that the block exists but refuses the length it claims, and the caller's
    // 2-byte buffer keeps its size.
    EXPECT_FALSE(reader.readInfo(read));
    EXPECT_EQ(read.getSize(), 2u) << "the buffer stays as it was";
}

}  // namespace
