// The system-wide info block: publishing, reading back, the key of a path,
// and segments of the same key that something else wrote.

#include "app/QtExtensions/JVXSystemWideInfo.h"

#include "base/ValidatedBuffer.h"
#include "services/Encoding.h"
#include "testkit/TempDir.h"

#include <QSharedMemory>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

ValidatedBuffer bytes(const std::string& text) {
    ValidatedBuffer buffer(static_cast<unsigned>(text.size()), '\0');
    buffer.set(text.data(), static_cast<unsigned>(text.size()));
    return buffer;
}

std::string text(const ValidatedBuffer& buffer) { return std::string(buffer.getConst(), buffer.getSize()); }

class SystemWideInfoTest : public testing::Test {
protected:
    // Keys below the test's own folder do not meet those of parallel runs.
    std::string path(const std::string& name) const { return folder.file(name); }
    testkit::TempDir folder;
};

TEST_F(SystemWideInfoTest, APublishedBlockReadsBackAndBlocksASecondUntilItGoes) {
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
    JVXSystemWideInfo none("");
    ValidatedBuffer read(3, 'x');
    EXPECT_FALSE(none.exists());
    EXPECT_FALSE(none.create(bytes("abc")));
    EXPECT_FALSE(none.readInfo(read));

    JVXSystemWideInfo empty(path("leer.stf"));
    ASSERT_TRUE(empty.create(ValidatedBuffer(0, '\0')));
    JVXSystemWideInfo reader(path("leer.stf"));
    ASSERT_TRUE(reader.readInfo(read));
    EXPECT_EQ(read.getSize(), 0u);
}

TEST_F(SystemWideInfoTest, SeparatorsMeetInTheKeyLetterCaseDoesNot) {
    EXPECT_EQ(JVXSystemWideInfo::getUnifiedFileName("/tmp/Case1.txt"), "_tmp_Case1.txt");
    EXPECT_EQ(JVXSystemWideInfo::getUnifiedFileName("C:\\Faelle/a.stf"), "C:_Faelle_a.stf");

    JVXSystemWideInfo slashes(folder.path() + "/Faelle/a.stf");
    ASSERT_TRUE(slashes.create(bytes("1")));
    EXPECT_TRUE(JVXSystemWideInfo(folder.path() + "\\Faelle\\a.stf").exists());
    EXPECT_FALSE(JVXSystemWideInfo(folder.path() + "/FAELLE/A.STF").exists())
        << "paths that differ in case are different files";
}

TEST_F(SystemWideInfoTest, ALengthFieldBeyondTheSegmentIsRefused) {
    const std::string key = JVXSystemWideInfo::getUnifiedFileName(path("fremd.stf"));
    QSharedMemory foreign(Encoding::toQString(key));
    ASSERT_TRUE(foreign.create(8));
    foreign.lock();
    const std::int32_t tooLong = 100;
    std::memcpy(foreign.data(), &tooLong, sizeof tooLong);
    foreign.unlock();

    JVXSystemWideInfo reader(path("fremd.stf"));
    ValidatedBuffer read(2, 'x');
    EXPECT_TRUE(reader.exists());
    EXPECT_FALSE(reader.readInfo(read));
    EXPECT_EQ(read.getSize(), 2u) << "the buffer stays as it was";
}

}  // namespace
