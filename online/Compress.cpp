#include "online/Compress.h"

#include <bzlib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const int kBlockSize100k = 9;
const int kWorkFactor = 30;
// Decompression grows its output in steps of at least this many bytes, so
// a forged size costs memory only as far as the stream really goes.
const std::uint32_t kFirstOutputStep = 1u << 16;

}  // namespace

unsigned int cCompressBZ2::capacityFor(long inputLength) {
    const float length = static_cast<float>(inputLength);
    return static_cast<unsigned int>(static_cast<double>(length) * 1.02 + 600.0);
}

cBuffer cCompressBZ2::Compress(const cBuffer& input) const {
    unsigned int outputLength = capacityFor(input.GetBufferLength());
    std::unique_ptr<char[]> output(new char[outputLength]);
    // libbz2 refuses a null source even for no bytes.
    char nothing = 0;
    char* source = input.GetBuffer() ? input.GetBuffer() : &nothing;
    const int result = BZ2_bzBuffToBuffCompress(output.get(), &outputLength, source,
                                                static_cast<unsigned int>(input.GetBufferLength()), kBlockSize100k,
                                                0, kWorkFactor);
    if (result != BZ_OK) return cBuffer(nullptr, 1);
    return cBuffer(output.release(), static_cast<long>(outputLength));
}

// Streamed, so that a stream that ends early or runs long never costs the
// announced size in memory: the output array grows with what the stream
// gives, and is exactly the announced size when it succeeds.
cBuffer cCompressBZ2::Decompress(const cBuffer& input, std::uint32_t uncompressedSize) const {
    bz_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (BZ2_bzDecompressInit(&stream, 0, 0) != BZ_OK) return cBuffer();
    stream.next_in = input.GetBuffer();
    stream.avail_in = static_cast<unsigned int>(std::max(0L, input.GetBufferLength()));

    std::uint32_t capacity = static_cast<std::uint32_t>(std::min<std::uint64_t>(
        uncompressedSize, std::max<std::uint64_t>(kFirstOutputStep, std::uint64_t(stream.avail_in) * 4)));
    std::unique_ptr<char[]> output(new char[capacity]);
    std::uint32_t produced = 0;
    char spare = 0;
    int result = BZ_OK;
    while (result == BZ_OK) {
        if (produced == capacity && capacity < uncompressedSize) {
            const std::uint32_t grown =
                static_cast<std::uint32_t>(std::min<std::uint64_t>(uncompressedSize, std::uint64_t(capacity) * 2));
            std::unique_ptr<char[]> larger(new char[grown]);
            std::memcpy(larger.get(), output.get(), produced);
            output = std::move(larger);
            capacity = grown;
        }
        // At the announced size one spare byte catches a stream that runs on.
        const bool full = produced == capacity;
        stream.next_out = full ? &spare : output.get() + produced;
        stream.avail_out = full ? 1u : capacity - produced;
        const unsigned int before = stream.avail_out;
        result = BZ2_bzDecompress(&stream);
        if (full) {
            if (stream.avail_out != before) result = BZ_DATA_ERROR;
        } else {
            produced += before - stream.avail_out;
        }
        // No progress and no input left: the stream is cut short.
        if (result == BZ_OK && stream.avail_in == 0 && stream.avail_out == before) result = BZ_UNEXPECTED_EOF;
    }
    BZ2_bzDecompressEnd(&stream);
    if (result != BZ_STREAM_END || produced != uncompressedSize) return cBuffer();
    return cBuffer(output.release(), static_cast<long>(produced));
}

namespace compression {

const cCompress* compressFunc(std::int32_t method) {
    static const cCompressNone noCompression;
    static const cCompressBZ2 bzip2Compression;
    switch (method) {
    case none:
        return &noCompression;
    case bzip2:
        return &bzip2Compression;
    default:
        return nullptr;
    }
}

}  // namespace compression
