/*
 * Reads and writes the head of a schema file field by field: the fixed tag, the format version and
 * the two content versions. For old formats, read takes the legacy block in between, checks it and
 * drops it.
 */
#include "datamodel/model/DDBHeader.h"

#include "services/BinaryStream.h"

#include <cstring>
#include <istream>
#include <ostream>
#include <string>

const char DDBTag::tag[DDBTag::kSize] = {'Q', 'M', 'O', 'R', 'D', 'D', 'B', '\0'};

bool DDBTag::write(std::ostream& out) const {
    out.write(tag, kSize);
    return out.good();
}

bool DDBTag::read(std::istream& in) {
    char bytes[kSize] = {};
    in.read(bytes, kSize);
    return in.good() && std::memcmp(bytes, tag, kSize) == 0;
}

bool DDBHeader::read(std::istream& in) {
    if (!DDBTag().read(in)) return false;
    if (!readU32(in, m_formatVersion)) return false;
    // Format 276 and below carry the legacy block, so a format-276 file reads it, while a
    // format-280 file goes straight on to the content versions.
    if (m_formatVersion <= kLastLegacyFormat) {
        std::uint16_t size = 0;
        std::uint32_t timeStamp = 0;
        std::string text;
        if (!readU16(in, size) || !readU32(in, timeStamp) || !readString(text, in)) return false;
        // The size word must equal the stored size of the text that follows it.
        if (size != getBinaryStoreSize(text)) return false;
    }
    return readU16(in, m_majorVersion) && readU16(in, m_minorVersion);
}

bool DDBHeader::write(std::ostream& out) const {
    return DDBTag().write(out) && writeU32(out, m_formatVersion) && writeU16(out, m_majorVersion) &&
           writeU16(out, m_minorVersion);
}
