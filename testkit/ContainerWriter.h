#pragma once
// Container files (".cnt") written byte by byte, independently of the
// program's container code: well-formed entries, raw or bzip2, and entries
// with any field forged. Integers are 32-bit little-endian.

#include <cstdint>
#include <string>

namespace testkit {

// The bytes of one entry with every field as given (no NUL is added).
std::string rawContainerEntry(std::int32_t method, std::int32_t nameLength, const std::string& nameField,
                              std::int32_t uncompressedSize, std::int32_t storedSize, const std::string& data);
// A raw entry (method 0) of that name (stored with its NUL).
std::string storedContainerEntry(const std::string& name, const std::string& data);
// A bzip2 entry (method 1, block size 9) of that name.
std::string bzip2ContainerEntry(const std::string& name, const std::string& data);
// One bzip2 stream of the bytes.
std::string bzip2Stream(const std::string& plain);

}  // namespace testkit
