#pragma once
// Writes zip archives with stored (uncompressed) entries, for the tests and
// benchmarks of programs that unpack archives. Entry names are written as
// given, also "../" ones, so a test can hand an archive to the unpacker
// that tries to leave its folder.

#include <string>
#include <vector>

namespace testkit {

struct ZipEntry {
    std::string name;
    std::string content;
};

// The archive's bytes.
std::string zipArchive(const std::vector<ZipEntry>& entries);

// Writes the archive to `path`; false when the file cannot be written.
bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries);

}  // namespace testkit
