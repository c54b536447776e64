/*
 * Reads and writes the tax file header. Any base version from 10 on is read, with the backup flag
 * from 15 on or the legacy fields before that. write always puts out the current base version and
 * a backup flag, so a legacy header is saved in the new layout.
 */
#include "datamodel/model/DataFileHeader.h"

#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

const char DataFileHeader::sm_magic[5] = {'Q', 'M', 'O', 'R', '\0'};

namespace {
constexpr std::uint16_t kFirstBaseVersion = 10;
constexpr std::uint16_t kFirstBaseVersionWithBackupFlag = 15;
}  // namespace

bool DataFileHeader::read(std::istream& in) {
    char magic[sizeof sm_magic];
    // The compare covers all five magic bytes, including the closing zero.
    if (!in.read(magic, sizeof magic) || std::string(magic, sizeof magic) != std::string(sm_magic, sizeof sm_magic))
        return false;
    if (!readU16(in, m_baseVersion) || m_baseVersion < kFirstBaseVersion) return false;
    if (!readU16(in, m_majorVersion) || !readU16(in, m_minorVersion)) return false;
    m_backupFlag = 0;
    if (m_baseVersion >= kFirstBaseVersionWithBackupFlag) {
        readU8(in, m_backupFlag);
    } else {
        std::uint16_t unused16 = 0;
        std::uint32_t unused32 = 0;
        // The chain stops at the first failed read and its result is dropped; the final in.good()
        // reports this failure and any failure of the backup-flag read.
        readU16(in, unused16) && readU16(in, unused16) && readU16(in, unused16) && readU32(in, unused32) &&
            readU8(in, m_legacyFlag) && readString(m_legacyText, in);
    }
    return in.good();
}

bool DataFileHeader::write(std::ostream& out) const {
    out.write(sm_magic, sizeof sm_magic);
    writeU16(out, currentBaseVersion);
    writeU16(out, m_majorVersion);
    writeU16(out, m_minorVersion);
    writeU8(out, m_backupFlag);
    return out.good();
}
