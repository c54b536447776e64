/*
 * Checks that FixedSizeMemoryBuf serves one fixed block as both put and get area: writes fill it
 * up to its size and then fail, reads return what was written and then end of file, and tellg
 * reports -1. Both the caller-block and owned-block constructors are covered.
 */
#include "services/FixedSizeMemoryBuf.h"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>

TEST(FixedSizeMemoryBuf, CallersBlockTakesItsSizeAndNoMore) {
    char block[4] = {};
    FixedSizeMemoryBuf buf(block, sizeof block);
    std::ostream out(&buf);
    EXPECT_TRUE(out.write("abcd", 4));
    EXPECT_EQ(std::string(block, 4), "abcd");
    EXPECT_FALSE(out.put('e'));

    std::istream in(&buf);
    char read[5] = {};
    EXPECT_TRUE(in.read(read, 4));
    EXPECT_EQ(std::string(read, 4), "abcd");
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    EXPECT_TRUE(in.eof());
}

TEST(FixedSizeMemoryBuf, OwnedBlockAndNoPositioning) {
    FixedSizeMemoryBuf buf(3);
    std::iostream io(&buf);
    EXPECT_TRUE(io.write("xyz", 3));
    EXPECT_FALSE(io.put('!'));
    io.clear();
    EXPECT_EQ(io.tellg(), std::streampos(-1));
    char read[3] = {};
    EXPECT_TRUE(io.read(read, 3));
    EXPECT_EQ(std::string(read, 3), "xyz");
}
