/*
 * Builds a zip archive in memory with stored entries. For each entry it appends a local header,
 * the name and the content. At the same time it collects a central directory record that points
 * back at that local header's offset. The directory and an end record follow all entries. Fixed
 * times, dates and attributes make the bytes depend only on the entries; writeZip writes them to a
 * file.
 */
#include "testkit/ZipWriter.h"

#include <zlib.h>

#include <cstdint>
#include <fstream>

namespace testkit {

namespace {

// Little-endian fields, as the zip format has them.
void put16(std::string& out, std::uint32_t value) {
    // Values wider than 16 bits keep only their low two bytes.
    out += static_cast<char>(value & 0xff);
    out += static_cast<char>((value >> 8) & 0xff);
}

void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xffff);
    put16(out, value >> 16);
}

// 1 January 1980, 00:00, in the DOS format: the same archive for the same
// entries.
constexpr std::uint32_t kDosTime = 0;
// DOS dates hold the year minus 1980 from bit 9, the month in bits 5 to 8 and the day in bits 0 to
// 4; year 0, month 1, day 1 gives 33.
constexpr std::uint32_t kDosDate = (0 << 9) | (1 << 5) | 1;
// Written both as the version needed and as the version made by.
constexpr std::uint32_t kVersion = 20;

// The fields that the local and the central header share, from the
// version needed on.
void putCommon(std::string& out, const ZipEntry& entry, std::uint32_t crc) {
    put16(out, kVersion);
    put16(out, 0);  // flags
    put16(out, 0);  // stored
    put16(out, kDosTime);
    put16(out, kDosDate);
    put32(out, crc);
    // Stored entries have equal compressed and uncompressed sizes.
    put32(out, static_cast<std::uint32_t>(entry.content.size()));
    put32(out, static_cast<std::uint32_t>(entry.content.size()));
    put16(out, static_cast<std::uint32_t>(entry.name.size()));
    put16(out, 0);  // extra field
}

}  // namespace

std::string zipArchive(const std::vector<ZipEntry>& entries) {
    std::string archive;
    std::string directory;
    for (const ZipEntry& entry : entries) {
        const std::uint32_t crc = static_cast<std::uint32_t>(
            ::crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size())));
        // Taken before the local header is written, because the central record must point at its
        // start.
        const std::uint32_t offset = static_cast<std::uint32_t>(archive.size());
        // The local file header signature.
        put32(archive, 0x04034b50);
        putCommon(archive, entry, crc);
        archive += entry.name;
        archive += entry.content;

        // The central directory header signature; these records go to a separate buffer until all
        // entries are written.
        put32(directory, 0x02014b50);
        put16(directory, kVersion);  // made by
        putCommon(directory, entry, crc);
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, 0);  // external attributes
        put32(directory, offset);
        directory += entry.name;
    }
    // The directory starts right after the last local entry.
    const std::uint32_t directoryOffset = static_cast<std::uint32_t>(archive.size());
    archive += directory;
    // The end of central directory signature, then disk numbers 0 and 0 for an archive on one
    // disk.
    put32(archive, 0x06054b50);
    put16(archive, 0);
    put16(archive, 0);
    // Entries on this disk and in total, each as a 16-bit count.
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put16(archive, static_cast<std::uint32_t>(entries.size()));
    put32(archive, static_cast<std::uint32_t>(directory.size()));
    put32(archive, directoryOffset);
    put16(archive, 0);  // comment
    return archive;
}

bool writeZip(const std::string& path, const std::vector<ZipEntry>& entries) {
    const std::string bytes = zipArchive(entries);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // close flushes first, so a failed flush also shows in the stream state.
    return static_cast<bool>(out);
}

}  // namespace testkit
