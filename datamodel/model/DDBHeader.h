#pragma once
// The head of a schema file: the tag "QMORDDB", the version of the file
// format and the version of the tax content the schema describes.

#include <cstdint>
#include <iosfwd>

class DDBTag {
public:
    static constexpr std::size_t kSize = 8;
    // "QMORDDB" and its zero byte.
    static const char tag[kSize];

    bool write(std::ostream& out) const;
    // True when the next 8 bytes are the tag.
    bool read(std::istream& in);
};

class DDBHeader {
public:
    // The only format this loader understands.
    static constexpr std::uint32_t kFormatVersion = 280;
    // Files up to this format carry a size word, a time stamp and a text
    // between the format version and the content versions.
    static constexpr std::uint32_t kLastLegacyFormat = 276;

    // The tag, the format version (with the legacy block of old formats,
    // whose size word must match its text) and the two content versions.
    bool read(std::istream& in);
    // The tag, the format version and the two content versions; never the
    // legacy block.
    bool write(std::ostream& out) const;

    std::uint32_t m_formatVersion = 0;
    std::uint16_t m_majorVersion = 0;
    std::uint16_t m_minorVersion = 0;
};
