/*
 * Tests cBuffer sharing and the compression functions. Copies of a buffer point at the same bytes.
 * compressFunc maps method numbers to the none and bzip2 compressors. bzip2 Decompress accepts
 * only one whole stream whose unpacked size matches the announced one. bunzip checks the produced
 * streams with libbz2 directly, and streams from the test kit check the decompressor against input
 * made independently.
 */
#include "online/Buffer.h"
#include "online/Compress.h"

#include "testkit/ContainerWriter.h"

#include <gtest/gtest.h>

#include <bzlib.h>

#include <cstring>
#include <random>
#include <string>

namespace {

cBuffer bufferOf(const std::string& bytes) {
    // The new[] array is not freed here; the cBuffer holds it from then on.
    char* data = new char[bytes.size()];
    std::memcpy(data, bytes.data(), bytes.size());
    return cBuffer(data, static_cast<long>(bytes.size()));
}

std::string textOf(const cBuffer& buffer) {
    return buffer.GetBuffer() ? std::string(buffer.GetBuffer(), static_cast<std::size_t>(buffer.GetBufferLength()))
                              : std::string();
}

std::string randomBytes(std::size_t size) {
    std::mt19937 generator(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(generator());
    return bytes;
}

// What libbz2 itself gives back for a stream of `size` bytes.
std::string bunzip(const cBuffer& stream, unsigned int size) {
    // One byte more than expected: a stream that unpacks to more than size bytes fails with an
    // output-full error instead of appearing to match.
    std::string out(size + 1, '\0');
    unsigned int length = size + 1;
    if (BZ2_bzBuffToBuffDecompress(&out[0], &length, stream.GetBuffer(),
                                   static_cast<unsigned int>(stream.GetBufferLength()), 0, 0) != BZ_OK)
        return "<error>";
    out.resize(length);
    return out;
}

TEST(Buffer, CopiesShareTheBytesAndTheLastCopyKeepsThem) {
    cBuffer copy;
    {
        cBuffer original = bufferOf("abc");
        copy = original;
        cBuffer second(original);
        EXPECT_EQ(copy.GetBuffer(), original.GetBuffer());
        EXPECT_EQ(second.GetBuffer(), original.GetBuffer());
        original.GetBuffer()[0] = 'x';
        // Self-assignment must not let go of the bytes.
        copy = copy;
        copy = second;
    }
    // The original and the second copy are gone: the bytes live on in the
    // last copy (the sanitizer build sees a use after free here).
    EXPECT_EQ(textOf(copy), "xbc");
    EXPECT_EQ(cBuffer().GetBuffer(), nullptr);
    EXPECT_EQ(cBuffer().GetBufferLength(), 0);
}

TEST(Compress, NoneSharesTheInputWhateverTheSize) {
    const cCompress* none = compression::compressFunc(compression::none);
    const cBuffer input = bufferOf("plain");
    // The none compressor hands back the input's own bytes and ignores the announced size 4711.
    EXPECT_EQ(none->Compress(input).GetBuffer(), input.GetBuffer());
    EXPECT_EQ(none->Decompress(input, 4711).GetBuffer(), input.GetBuffer());
    // Method numbers above or below the two known ones give no compressor.
    EXPECT_EQ(compression::compressFunc(2), nullptr);
    EXPECT_EQ(compression::compressFunc(-1), nullptr);
}

TEST(Compress, Bzip2StreamsAreValidForEmptyAndIncompressibleInput) {
    const cCompress* bz2 = compression::compressFunc(compression::bzip2);
    const cBuffer empty = bz2->Compress(cBuffer());
    ASSERT_NE(empty.GetBuffer(), nullptr);
    EXPECT_EQ(bunzip(empty, 0), "");
    // capacityFor gives 600 for empty input, and the empty stream above is still a real, non-null
    // stream.
    EXPECT_EQ(cCompressBZ2::capacityFor(0), 600u);

    const std::string noise = randomBytes(100000);
    const cBuffer packed = bz2->Compress(bufferOf(noise));
    ASSERT_NE(packed.GetBuffer(), nullptr);
    // Random bytes do not compress, so the stream is longer than its input but still within
    // capacityFor.
    EXPECT_GT(packed.GetBufferLength(), static_cast<long>(noise.size()));
    EXPECT_LE(packed.GetBufferLength(), static_cast<long>(cCompressBZ2::capacityFor(100000)));
    EXPECT_EQ(bunzip(packed, 100000), noise);
    EXPECT_EQ(textOf(bz2->Decompress(packed, 100000)), noise);
}

// Anything but one whole stream of exactly the announced size gives no
// data at all.
TEST(Compress, Bzip2DecompressGivesNoDataUnlessTheStreamHasTheAnnouncedSize) {
    const cCompress* bz2 = compression::compressFunc(compression::bzip2);
    const std::string text(5000, 'q');
    const cBuffer stream = bufferOf(testkit::bzip2Stream(text));
    EXPECT_EQ(textOf(bz2->Decompress(stream, 5000)), text);

    const cBuffer emptyStream = bufferOf(testkit::bzip2Stream(""));
    // An empty stream announced as 0 gives a non-null buffer of length 0, which tells it apart
    // from the null pointer of a failure.
    const cBuffer nothing = bz2->Decompress(emptyStream, 0);
    EXPECT_NE(nothing.GetBuffer(), nullptr);
    EXPECT_EQ(nothing.GetBufferLength(), 0);

    std::string damaged = testkit::bzip2Stream(text);
    damaged[damaged.size() / 2] ^= 0x55;
    const struct {
        const char* what;
        cBuffer stored;
        std::uint32_t size;
    } cases[] = {
        {"announced too small", stream, 4999},
        {"announced too large", stream, 5001},
        {"size 0 for a stream with data", stream, 0},
        {"cut short", bufferOf(testkit::bzip2Stream(text).substr(0, 20)), 5000},
        {"damaged", bufferOf(damaged), 5000},
        {"no stream", bufferOf("not bzip2 at all"), 16},
        {"empty input", cBuffer(), 10},
        {"forged huge size", stream, 200u << 20},
    };
    // Every case must give a null buffer, even a correct stream announced off by one or as 0, and
    // the forged size of 200 MB.
    for (const auto& c : cases) EXPECT_EQ(bz2->Decompress(c.stored, c.size).GetBuffer(), nullptr) << c.what;
}

}  // namespace
