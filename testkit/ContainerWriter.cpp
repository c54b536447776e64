/*
 * Builds the bytes of container entries: a method, a name length, the name field, the uncompressed
 * size, the stored size, then the data. The stored and bzip2 helpers derive the lengths and sizes,
 * and rawContainerEntry takes them as given.
 */
#include "testkit/ContainerWriter.h"

#include <bzlib.h>

#include <vector>

namespace testkit {

namespace {

// Lowest byte first: 0x01020304 becomes the bytes 04 03 02 01. Negative values go out as their
// two's-complement bits.
void putInt32(std::string& out, std::int32_t value) {
    const std::uint32_t bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((bits >> shift) & 0xff);
}

}  // namespace

std::string rawContainerEntry(std::int32_t method, std::int32_t nameLength, const std::string& nameField,
                              std::int32_t uncompressedSize, std::int32_t storedSize, const std::string& data) {
    std::string bytes;
    putInt32(bytes, method);
    putInt32(bytes, nameLength);
    bytes += nameField;
    putInt32(bytes, uncompressedSize);
    putInt32(bytes, storedSize);
    bytes += data;
    return bytes;
}

std::string storedContainerEntry(const std::string& name, const std::string& data) {
    // The name length counts the added terminating zero: the name "ab" gives 3 and the field
    // "ab\0".
    return rawContainerEntry(0, static_cast<std::int32_t>(name.size() + 1), name + std::string(1, '\0'),
                             static_cast<std::int32_t>(data.size()), static_cast<std::int32_t>(data.size()), data);
}

std::string bzip2ContainerEntry(const std::string& name, const std::string& data) {
    // The uncompressed size is the plain data's length, and the stored size is the compressed
    // stream's length.
    const std::string stream = bzip2Stream(data);
    return rawContainerEntry(1, static_cast<std::int32_t>(name.size() + 1), name + std::string(1, '\0'),
                             static_cast<std::int32_t>(data.size()), static_cast<std::int32_t>(stream.size()), stream);
}

std::string bzip2Stream(const std::string& plain) {
    // Room for the plain size plus 2% plus 700 bytes: 1000 bytes of input get a buffer of 1720.
    std::vector<char> out(plain.size() + plain.size() / 50 + 700);
    unsigned int length = static_cast<unsigned int>(out.size());
    // `length` goes in as the buffer's capacity and comes back as the compressed size. The
    // arguments after the input are block size 9, verbosity 0 and work factor 30. Any failure
    // gives an empty string.
    if (BZ2_bzBuffToBuffCompress(out.data(), &length, const_cast<char*>(plain.data()),
                                 static_cast<unsigned int>(plain.size()), 9, 0, 30) != BZ_OK)
        return std::string();
    return std::string(out.data(), length);
}

}  // namespace testkit
