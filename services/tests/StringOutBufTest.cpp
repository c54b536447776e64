#include "services/StringOutBuf.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// Single characters, short writes and one write larger than the block,
// so the buffer grows several times; what comes out is what went in.
TEST(StringOutBuf, KeepsEveryByteAcrossGrowthAndStartsAgainAfterTaking) {
    StringOutBuf buffer(8);
    std::ostream out(&buffer);
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        out.put(static_cast<char>(i));
        expected += static_cast<char>(i);
        if (i % 7 == 0) {
            out.write("seven", 5);
            expected += "seven";
        }
    }
    const std::string large(100000, 'L');
    out.write(large.data(), static_cast<std::streamsize>(large.size()));
    expected += large;
    ASSERT_TRUE(out.good());
    EXPECT_EQ(buffer.size(), expected.size());

    const std::string taken = buffer.take();
    EXPECT_EQ(taken, expected);
    EXPECT_EQ(buffer.size(), 0u);

    out << "again";
    EXPECT_EQ(buffer.take(), "again");
    EXPECT_EQ(buffer.take(), "");
}

TEST(StringOutBuf, TakenBytesKeepTheRoomAskedFor) {
    StringOutBuf buffer(64);
    std::ostream out(&buffer);
    out << "short";
    const std::string taken = buffer.take();
    EXPECT_EQ(taken, "short");
    EXPECT_GE(taken.capacity(), 64u);
}

}  // namespace
