#pragma once
// The 32-bit CRC of the installation checksums: zlib's CRC-32 (IEEE 802.3
// polynomial, reflected). Checksum files hold values of exactly this
// routine, so it must not change.

#include <cstddef>
#include <cstdint>
#include <string>

class CCRC {
public:
    virtual ~CCRC();

    // Folds the bytes into the running value. Neither presets nor
    // complements: the caller starts with all 32 bits set and complements
    // the end result.
    void CalcBlockCRC(std::uint32_t& crc, const void* bytes, std::size_t count) const;
    // The CRC of the file's whole content (path in Windows-1252); 0 when
    // it cannot be read.
    std::uint32_t CalcFileCRC(const std::string& path) const;

protected:
    // False when the file cannot be read: an empty file and a missing one
    // both give 0, and only one of them is fine.
    bool calcFileCRC(const std::string& path, std::uint32_t& crc) const;
};
