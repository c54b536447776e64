/*
 * Checks DMStringRes, a table of texts addressed by IDs from 1, and its stored block. The block is
 * a 5-byte magic with its zero byte, a 16-bit version, a 16-bit count, each text as written by
 * writeString, and the magic again. A new table puts the empty text at ID 1, while a table read
 * with readAndPrepareForAddString gives ID 1 to the first text added. getStringID finds read texts
 * only after a preparing read. The helpers build blocks and read or write tables through string
 * streams.
 */
#include "datamodel/model/DMStringRes.h"

#include "services/BinaryStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// The s suffix keeps the terminating zero byte, so the magic is five bytes long.
const std::string kMagic = "DMSR\0"s;

// A block as a writer stores it, with the given version and texts.
std::string block(const std::vector<std::string>& texts, std::uint16_t version = 256) {
    std::ostringstream out;
    out << kMagic;
    // The default version 256 is stored as 00 01, low byte first, as are the other 16-bit fields.
    writeU16(out, version);
    writeU16(out, static_cast<std::uint16_t>(texts.size()));
    for (const std::string& text : texts) writeString(text, out);
    out << kMagic;
    return out.str();
}

// Turns a missing ID into the text "(null)" so that absent entries can be compared as strings.
std::string text(const DMStringRes& table, std::uint16_t id) {
    const char* found = table.getString(id);
    return found ? found : "(null)";
}

bool readInto(DMStringRes& table, const std::string& bytes) {
    std::istringstream in(bytes);
    return table.read(in);
}

std::string written(const DMStringRes& table) {
    std::ostringstream out;
    EXPECT_TRUE(table.write(out));
    return out.str();
}

}  // namespace

TEST(DMStringRes, BlockLayout) {
    // Each entry is a 4-byte length that counts the zero byte, then the text and its zero byte: 5
    // + 2 + 2 + 6 + 6 + 5 gives 26.
    const std::string ab = "DMSR\0\x00\x01\x02\x00\x02\0\0\0A\0\x02\0\0\0B\0DMSR\0"s;
    ASSERT_EQ(ab.size(), 26u);

    DMStringRes table;
    std::istringstream empty(block({}));
    ASSERT_TRUE(table.readAndPrepareForAddString(empty));
    EXPECT_EQ(table.addString("A"), 1);  // no empty text in front of a read table
    EXPECT_EQ(table.addString("B"), 2);
    EXPECT_EQ(written(table), ab);

    DMStringRes read;
    // Bytes after the closing magic are left unread and do not make the read fail.
    ASSERT_TRUE(readInto(read, ab + "rest"));
    EXPECT_EQ(read.size(), 2);
    EXPECT_EQ(text(read, 1), "A");
    EXPECT_EQ(text(read, 2), "B");
    // getStringResSize sums the stored lengths, 2 for A plus 2 for B.
    EXPECT_EQ(read.getStringResSize(), 4);
    EXPECT_EQ(written(read), ab);
}

TEST(DMStringRes, EmptyBlock) {
    DMStringRes table;
    EXPECT_EQ(written(table), "DMSR\0\x00\x01\0\0DMSR\0"s);
    ASSERT_TRUE(readInto(table, written(table)));
    EXPECT_EQ(table.size(), 0);
    // An empty table has no ID 0 or 1 and hashes to 0.
    EXPECT_EQ(table.getString(0), nullptr);
    EXPECT_EQ(table.getString(1), nullptr);
    EXPECT_EQ(table.getHashValue(), 0u);
}

TEST(DMStringRes, NewTableStartsWithTheEmptyText) {
    DMStringRes table;
    // The first addString puts the empty text at ID 1, so x gets 2.
    EXPECT_EQ(table.addString("x"), 2);
    EXPECT_EQ(text(table, 1), "");
    EXPECT_EQ(table.getStringID(""), 1);
    EXPECT_EQ(table.addString("x"), 2);
    EXPECT_EQ(table.addString("y\0ignored"s), 3);  // a text ends at its first zero byte
    EXPECT_EQ(table.addString("y"), 3);
    EXPECT_EQ(table.size(), 3);
    EXPECT_EQ(written(table), block({"", "x", "y"}));
    // The stored lengths 1 + 2 + 2 give 5.
    EXPECT_EQ(table.getStringResSize(), 5);

    // Valid IDs run from 1 up to the size.
    EXPECT_FALSE(table.isValidStringResID(0));
    EXPECT_TRUE(table.isValidStringResID(3));
    EXPECT_FALSE(table.isValidStringResID(4));

    // The empty text alone hashes to 1 rotated once; "x" adds its byte.
    DMStringRes onlyEmpty;
    onlyEmpty.addString("");
    EXPECT_EQ(onlyEmpty.getHashValue(), 2u);
    onlyEmpty.addString("x");
    EXPECT_EQ(onlyEmpty.getHashValue(), 0x70u);

    // clear empties the table and its lookup; the next addString again puts the empty text first,
    // so z gets 2.
    table.clear();
    EXPECT_EQ(table.size(), 0);
    EXPECT_EQ(table.getStringID("x"), 0);
    EXPECT_EQ(table.addString("z"), 2);
}

TEST(DMStringRes, MapAfterReading) {
    const std::string bytes = block({"a", "b", "same", "c", "same"});
    DMStringRes plain;
    ASSERT_TRUE(readInto(plain, bytes));
    // A plain read builds no lookup, so getStringID finds nothing.
    EXPECT_EQ(plain.getStringID("same"), 0);

    DMStringRes prepared;
    std::istringstream in(bytes);
    ASSERT_TRUE(prepared.readAndPrepareForAddString(in));
    // The preparing read maps a repeated text to its later ID, 5, while ID 3 still reads back as
    // same.
    EXPECT_EQ(prepared.getStringID("same"), 5);
    EXPECT_EQ(prepared.addString("new"), 6);
    EXPECT_EQ(text(prepared, 3), "same");

    // Adding to a plainly read table keeps what was read.
    EXPECT_EQ(plain.addString("b"), 2);
    // The new text goes after the five read texts, at ID 6.
    EXPECT_EQ(plain.addString("new"), 6);
    EXPECT_EQ(text(plain, 1), "a");
    EXPECT_EQ(plain.size(), 6);
}

TEST(DMStringRes, RefusedBlocks) {
    const std::string good = block({"A", "B"});
    std::string zeroLength = good;
    // Offset 9 is the length of the first entry, after 5 magic, 2 version and 2 count bytes.
    // Offset 14 is the zero byte after the A at offset 13.
    zeroLength.replace(9, 4, "\0\0\0\0"s);
    std::string unterminated = good;
    unterminated[14] = 'x';  // the zero byte of "A"
    std::string hugeLength = good;
    hugeLength.replace(9, 4, "\xF0\xFF\xFF\xFF"s);
    struct Case {
        const char* what;
        std::string bytes;
        bool keepsOldContent;
    };
    // Failures met before any entry is read leave the old content; failures met later leave the
    // table empty.
    const Case cases[] = {
        {"empty stream", "", true},
        {"other leading magic", "DMSX" + good.substr(4), true},
        {"version 255", block({"A"}, 255), true},
        {"no closing magic", good.substr(0, good.size() - 5) + "DMSX\0"s, false},
        {"cut inside an entry", good.substr(0, 16), false},
        {"count 65535", kMagic + "\x00\x01\xFF\xFF"s + kMagic, false},
        {"absurd count", kMagic + "\x00\x01\xF0\xFF\x02\0\0\0A\0"s + kMagic, false},
        {"entry of length 0", zeroLength, false},
        {"entry without its zero byte", unterminated, false},
        {"entry longer than the stream", hugeLength, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DMStringRes table;
        ASSERT_TRUE(readInto(table, block({"old"})));
        EXPECT_FALSE(readInto(table, c.bytes));
        EXPECT_EQ(text(table, 1), c.keepsOldContent ? "old" : "(null)");
        EXPECT_EQ(table.size(), c.keepsOldContent ? 1 : 0);

        // The preparing read leaves nothing behind on any failure.
        std::istringstream in(c.bytes);
        EXPECT_FALSE(table.readAndPrepareForAddString(in));
        EXPECT_EQ(table.size(), 0);
    }
}

TEST(DMStringRes, FullTableRefusesFurtherTexts) {
    DMStringRes table;
    // IDs run up to 65534 and ID 1 is held by the empty text, so 65533 added texts fill the table.
    for (unsigned i = 2; i <= 65534; ++i) ASSERT_EQ(table.addString(std::to_string(i)), static_cast<std::uint16_t>(i));
    EXPECT_EQ(table.size(), 65534);
    EXPECT_EQ(table.addString("65534"), 65534);  // a held text is still found

    testing::internal::CaptureStderr();
    // A further text gets ID 0 and a message on stderr, and no entry is added.
    EXPECT_EQ(table.addString("one too many"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "*** DMStringResTemplate::addString() failed. ***\n");
    EXPECT_EQ(table.size(), 65534);
    EXPECT_EQ(table.getStringID("one too many"), 0);
    EXPECT_EQ(text(table, 65534), "65534");

    // The full table still stores and reads back completely.
    DMStringRes read;
    // The full table, including its count of 65534, is written and read back.
    ASSERT_TRUE(readInto(read, written(table)));
    EXPECT_EQ(read.size(), 65534);
    EXPECT_EQ(text(read, 4096), "4096");
    EXPECT_EQ(read.getHashValue(), table.getHashValue());
}
