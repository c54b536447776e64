/*
 * Checks that an istream over MemoryReadBuf, which reads a block of bytes where it lies, behaves
 * like an istringstream holding a copy of the same bytes. A table of steps runs in order on both
 * streams. Each step continues from where the previous one left both streams. After every step,
 * the values read and the stream's state, position and next byte must agree. A second test covers
 * a block of zero bytes.
 */
#include "services/MemoryReadBuf.h"

#include "services/BinaryStream.h"

#include <gtest/gtest.h>

#include <istream>
#include <sstream>
#include <string>

namespace {

// The explicit length of 11 keeps the zero bytes inside the literal; built from the pointer alone,
// the string would stop at the first zero byte.
const std::string kBytes("\x05\x00\x00\x00" "abcd\0" "\x07\x01", 11);

// What a stream reports after a step: its state bits, its position and the
// next byte.
std::string after(std::istream& in) {
    // The state is taken before clear() so the step's failure bits are recorded; tellg() on a
    // failed stream gives -1, so a failed step shows as "@-1" on both sides.
    std::string text = std::to_string(in.rdstate()) + " @" + std::to_string(static_cast<long long>(in.tellg()));
    // Cleared so peek() can look ahead; at the end peek() returns eof() as an int, which is
    // compared like any byte.
    in.clear();
    return text + " next " + std::to_string(in.peek());
}

}  // namespace

TEST(MemoryReadBuf, ReadsAndSeeksLikeAStringStream) {
    // Each step is done on both streams; their states, positions and the
    // bytes read must agree.
    using Step = void (*)(std::istream&, std::string&);
    const struct {
        const char* what;
        Step step;
    } steps[] = {
        {"a stored string", [](std::istream& in, std::string& out) { readString(out, in); }},
        {"a u16", [](std::istream& in, std::string& out) {
             std::uint16_t v = 0;
             readU16(in, v);
             out = std::to_string(v);
         }},
        {"past the end", [](std::istream& in, std::string& out) {
             std::uint32_t v = 0;
             out = readU32(in, v) ? "read" : "failed";
         }},
        {"back to the start", [](std::istream& in, std::string&) { in.seekg(0); }},
        {"to the end", [](std::istream& in, std::string&) { in.seekg(0, std::ios::end); }},
        {"before the start", [](std::istream& in, std::string&) { in.seekg(-1, std::ios::beg); }},
        {"beyond the end", [](std::istream& in, std::string&) { in.seekg(1, std::ios::end); }},
        {"back from the end", [](std::istream& in, std::string&) { in.seekg(-2, std::ios::end); }},
        {"forward from here", [](std::istream& in, std::string&) { in.seekg(1, std::ios::cur); }},
        {"what is left", [](std::istream& in, std::string& out) {
             const std::optional<std::uint64_t> left = bytesLeftInStream(in);
             out = left ? std::to_string(*left) : "unknown";
         }},
        {"more than is left", [](std::istream& in, std::string& out) {
             char bytes[4] = {};
             in.read(bytes, sizeof bytes);
             // gcount() tells how many of the 4 bytes arrived, so a short read at the end compares
             // only the bytes actually read.
             out = std::string(bytes, static_cast<std::size_t>(in.gcount()));
         }},
    };
    MemoryReadBuf view(kBytes.data(), kBytes.size());
    std::istream viewed(&view);
    std::istringstream copied(kBytes);
    // The steps share one stream per side, so their order is part of the test: reads, failed reads
    // and seeks all start at the position the previous step left.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        std::string fromView, fromCopy;
        s.step(viewed, fromView);
        s.step(copied, fromCopy);
        EXPECT_EQ(fromView, fromCopy);
        EXPECT_EQ(after(viewed), after(copied));
    }
}

TEST(MemoryReadBuf, AnEmptyBlockEndsAtOnce) {
    MemoryReadBuf view("", 0);
    std::istream in(&view);
    // Even with nothing to read, the position starts at 0; the first get() reaches the end.
    EXPECT_EQ(in.tellg(), std::streampos(0));
    EXPECT_EQ(in.get(), std::char_traits<char>::eof());
    EXPECT_TRUE(in.eof());
    in.clear();
    // Position 1 lies beyond a block of zero bytes, so this seek must fail.
    EXPECT_FALSE(in.seekg(1));
}
