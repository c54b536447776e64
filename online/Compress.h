#pragma once
// The compressors an entry of a container file is stored with: none (the
// bytes themselves) and bzip2, each as one buffer-to-buffer call. They keep
// no state, so one of each serves the whole program.

#include "online/Buffer.h"

#include <cstdint>

class cCompress {
public:
    virtual ~cCompress() = default;
    virtual cBuffer Compress(const cBuffer& input) const = 0;
    // The uncompressed bytes; a buffer without data (null pointer) when the
    // stored bytes do not give exactly `uncompressedSize` bytes.
    virtual cBuffer Decompress(const cBuffer& input, std::uint32_t uncompressedSize) const = 0;
};

// Shares the input's bytes both ways; the size is not looked at.
class cCompressNone : public cCompress {
public:
    cBuffer Compress(const cBuffer& input) const override { return input; }
    cBuffer Decompress(const cBuffer& input, std::uint32_t) const override { return input; }
};

// One bzip2 stream (block size 9). A failed compression gives a buffer
// without data and the length 1.
class cCompressBZ2 : public cCompress {
public:
    cBuffer Compress(const cBuffer& input) const override;
    cBuffer Decompress(const cBuffer& input, std::uint32_t uncompressedSize) const override;

    // The output capacity of Compress for an input length: input × 1.02 +
    // 600, computed as bzip2's documentation asks.
    static unsigned int capacityFor(long inputLength);
};

namespace compression {

// Stored as a 32-bit number in each container entry.
enum compressName : std::int32_t { none = 0, bzip2 = 1 };

// The method's compressor, alive for the whole run; null for a number that
// is no method.
const cCompress* compressFunc(std::int32_t method);

}  // namespace compression
