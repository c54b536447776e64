/*
 * Tests the length-prefixed string format and the little-endian integer helpers. A stored string
 * is a four-byte little-endian count that includes one trailing byte, followed by the text and
 * that byte. readString and readStringFromStream must refuse bad counts and leave their target
 * untouched, and readString must behave the same on a seekable istringstream and on UnseekableBuf.
 * Version-word conversion and bytesLeftInStream are checked as well.
 */
#include "services/BinaryStream.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>

namespace {

using namespace std::string_literals;

// A stream buffer over bytes that cannot seek, like a pipe: the size of what
// is left cannot be known in advance.
class UnseekableBuf : public std::streambuf {
public:
    // Only the get area is set, and seekoff and seekpos keep the std::streambuf defaults, which
    // report failure, so tellg and seeking fail on this stream.
    explicit UnseekableBuf(std::string bytes) : m_bytes(std::move(bytes)) {
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

private:
    std::string m_bytes;
};

std::string written(const std::string& text) {
    std::ostringstream out;
    EXPECT_TRUE(writeString(text, out));
    return out.str();
}

// One readString scenario. When ok is false, text must still equal kUntouched, because a failed
// read may not change the target.
struct ReadCase {
    const char* name;
    std::string bytes;
    bool ok;
    std::string text;  // expected text; the untouched marker when !ok
};

const std::string kUntouched = "untouched";

std::vector<ReadCase> readCases() {
    // Worked example: the bytes 04 00 00 00 give a count of 4, which covers "abc" plus one final
    // byte. That byte is dropped whatever it holds. A count of 0, FFFFFFFF, 2^31, or more than the
    // data holds is refused.
    return {
        {"plain", "\x04\0\0\0abc\0"s, true, "abc"},
        {"last byte dropped whatever it holds", "\x04\0\0\0abcd"s, true, "abc"},
        {"empty", "\x01\0\0\0\0"s, true, ""},
        {"zero byte inside", "\x04\0\0\0a\0b\0"s, true, "a\0b"s},
        {"count 0", "\0\0\0\0abc"s, false, kUntouched},
        {"count FFFFFFFF", "\xFF\xFF\xFF\xFF" "abc"s, false, kUntouched},
        {"count 2^31", "\0\0\0\x80" "abc"s, false, kUntouched},
        {"count beyond the data", "\x05\0\0\0ab"s, false, kUntouched},
        {"huge count beyond the data", "\xFF\xFF\xFF\x7F" "abcdef"s, false, kUntouched},
        {"cut inside the count", "\x04\0\0"s, false, kUntouched},
        {"nothing", ""s, false, kUntouched},
    };
}

}  // namespace

TEST(BinaryStream, WritesStoredStrings) {
    EXPECT_EQ(written(""), "\x01\0\0\0\0"s);
    EXPECT_EQ(written("abc"), "\x04\0\0\0abc\0"s);
    EXPECT_EQ(written("a\0b"s), "\x04\0\0\0a\0b\0"s);
    // The stored size is four count bytes, plus the text, plus the trailing byte: "abc" gives 4 +
    // 3 + 1 = 8, and the empty string gives 5.
    EXPECT_EQ(getBinaryStoreSize(""), 5u);
    EXPECT_EQ(getBinaryStoreSize("abc"), 8u);
    EXPECT_EQ(getBinaryStoreSize("a\0b"s), 8u);
}

TEST(BinaryStream, ReadStringOnSeekableAndUnseekableStreams) {
    for (const ReadCase& c : readCases()) {
        SCOPED_TRACE(c.name);
        {
            std::istringstream in(c.bytes);
            std::string text = kUntouched;
            EXPECT_EQ(readString(text, in), c.ok);
            EXPECT_EQ(text, c.text);
        }
        {
            // The same bytes go through a buffer whose remaining size cannot be queried, and the
            // results must not differ.
            UnseekableBuf buf(c.bytes);
            std::istream in(&buf);
            std::string text = kUntouched;
            EXPECT_EQ(readString(text, in), c.ok);
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(BinaryStream, LongStringsRoundTripAndLeaveTheStreamBehindThem) {
    // Sizes below and above the single-read limit and above one chunk.
    std::string bytes;
    std::vector<std::string> texts;
    for (std::size_t size : {std::size_t{10}, std::size_t{200000}, std::size_t{2500000}}) {
        std::string text(size, 'x');
        // A zero byte in the middle and a high last byte show that reading neither stops at zero
        // nor loses bytes above 0x7F.
        text[size / 2] = '\0';
        text.back() = '\xE4';
        texts.push_back(text);
        bytes += written(text);
    }
    bytes += written("tail");
    for (bool seekable : {true, false}) {
        SCOPED_TRACE(seekable ? "seekable" : "unseekable");
        std::istringstream sin(bytes);
        UnseekableBuf buf(bytes);
        std::istream uin(&buf);
        std::istream& in = seekable ? static_cast<std::istream&>(sin) : uin;
        for (const std::string& expected : texts) {
            std::string text;
            ASSERT_TRUE(readString(text, in));
            EXPECT_EQ(text, expected);
        }
        // Reading the tail right after the long strings shows that each read consumed exactly its
        // own bytes, on both kinds of stream.
        std::string tail;
        EXPECT_TRUE(readString(tail, in));
        EXPECT_EQ(tail, "tail");
    }
}

TEST(BinaryStream, ReadStringFromStreamTakesAtMostTheLimit) {
    {
        std::istringstream in(written("#NDX#"));
        std::string text;
        // The limit covers the count's full text, trailing byte included. "#NDX#" stores a count
        // of 6, which fits a limit of 6, and the call returns that count.
        EXPECT_EQ(readStringFromStream(in, text, 6), 6u);
        EXPECT_EQ(text, "#NDX#");
    }
    {
        std::istringstream in(written("0123456789") + "more");
        std::string text;
        // A count of 11 over a limit of 6 keeps limit minus one characters, "01234", and still
        // returns 11. The stream stops at 4 + 6 = 10, inside the stored string.
        EXPECT_EQ(readStringFromStream(in, text, 6), 11u);
        EXPECT_EQ(text, "01234");
        EXPECT_EQ(in.tellg(), std::streampos(10));
    }
    struct Bad {
        const char* name;
        std::string bytes;
        std::uint32_t limit;
    };
    for (const Bad& c : {Bad{"count 0", "\0\0\0\0abc"s, 6}, Bad{"limit 0", "\x04\0\0\0abc\0"s, 0},
                         Bad{"count FFFFFFFF, huge limit", "\xFF\xFF\xFF\xFF" "abc"s, 0xFFFFFFFF},
                         Bad{"cut inside the text", "\x0B\0\0\0abc"s, 128},
                         Bad{"cut inside the count", "\x0B\0"s, 128}}) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.bytes);
        std::string text = kUntouched;
        // Each bad case returns 0 and keeps the text, including a zero limit and a count promising
        // more bytes than the stream holds.
        EXPECT_EQ(readStringFromStream(in, text, c.limit), 0u);
        EXPECT_EQ(text, kUntouched);
    }
}

TEST(BinaryStream, VersionWords) {
    const std::pair<std::uint16_t, const char*> toText[] = {
        {515, "5.15"}, {300, "3.00"}, {1, "0.01"}, {0, "0.00"}, {65535, "655.35"}};
    // The word is read as hundreds and two decimal places: 515 gives 5.15 and 1 gives 0.01.
    for (const auto& [word, text] : toText) EXPECT_EQ(wordToVersionString(word), text) << word;

    const std::pair<const char*, std::uint16_t> toWord[] = {
        {"5.15", 515}, {"2.5", 205},  {"12", 1200}, {"1.2.3", 102}, {"700.00", 4464},
        {" 3.-1", 299}, {"", 0},      {"x.y", 0},   {"3.", 300},    {"99999999999999999999.1", 65437}};
    // Parsing gives major times 100 plus minor, kept to 16 bits. A single digit after the point
    // counts as hundredths, so "2.5" gives 205. "1.2.3" stops after its second part, and "700.00"
    // wraps to 70000 - 65536 = 4464.
    for (const auto& [text, word] : toWord) EXPECT_EQ(versionStringToWord(text), word) << text;
}

TEST(BinaryStream, IntegersAreLittleEndian) {
    std::ostringstream out;
    writeU8(out, 0xAB);
    writeU16(out, 0x1234);
    writeU32(out, 0x89ABCDEF);
    EXPECT_TRUE(writeI32(out, -2));
    // Every value is written low byte first, and -2 appears as FE FF FF FF, its two's-complement
    // bytes.
    EXPECT_EQ(out.str(), "\xAB\x34\x12\xEF\xCD\xAB\x89\xFE\xFF\xFF\xFF"s);

    std::istringstream in(out.str() + "\x01");
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    EXPECT_TRUE(readU8(in, u8) && readU16(in, u16) && readU32(in, u32) && readI32(in, i32));
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(u32, 0x89ABCDEFu);
    EXPECT_EQ(i32, -2);
    u16 = 7;
    EXPECT_FALSE(readU16(in, u16));  // one byte left
    EXPECT_EQ(u16, 7);
}

TEST(BinaryStream, BytesLeftInStream) {
    std::istringstream in("abcdef");
    in.get();
    // The count starts at the current position, 6 - 1 = 5. A stream that cannot seek gives nullopt
    // instead of a guess.
    EXPECT_EQ(bytesLeftInStream(in), std::optional<std::uint64_t>(5));
    EXPECT_EQ(in.get(), 'b');  // the read position is kept
    UnseekableBuf buf("abc");
    std::istream uin(&buf);
    EXPECT_EQ(bytesLeftInStream(uin), std::nullopt);
}
