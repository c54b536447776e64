/*
 * Extends the shared file header with a u32 stamp, read and written right after the base fields. A
 * header is accepted only when the base read succeeds, the base version equals kBaseVersion and
 * the stamp can be read.
 */
#include "datamodel/model/HelpFileHeader.h"

#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

HelpFileHeader::HelpFileHeader(std::uint16_t baseVersion, std::uint16_t version, std::uint8_t debugInfo,
                               std::uint32_t stamp)
    : DMFileHeader(baseVersion, version, debugInfo), m_stamp(stamp) {}

bool HelpFileHeader::read(std::istream& in) {
    if (!DMFileHeader::read(in) || !checkHeader()) return false;
    std::uint32_t stamp = 0;
    if (!readU32(in, stamp)) return false;
    m_stamp = stamp;
    return !in.fail() && !in.bad();
}

bool HelpFileHeader::write(std::ostream& out) const {
    // The base write's result is not checked; the final stream test also covers its failure.
    DMFileHeader::write(out);
    writeU32(out, m_stamp);
    return !out.fail() && !out.bad();
}

// The stamp adds four bytes to the size of the base header.
unsigned HelpFileHeader::getBinaryStoreSize() const { return DMFileHeader::getBinaryStoreSize() + 4; }

const char* HelpFileHeader::getMagic() const { return "QMORHELP"; }

bool HelpFileHeader::checkHeader() const { return m_baseVersion == kBaseVersion; }
