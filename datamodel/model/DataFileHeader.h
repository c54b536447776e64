#pragma once
// The header of a tax file: "QMOR\0", u16 base version, u16 major and u16
// minor data version, then (base version 15 on) the u8 backup flag. Files of
// base version 10 to 14 carry three u16, a u32, a flag byte and a text
// instead of the backup flag; base version 9 or less is no tax file.

#include <cstdint>
#include <iosfwd>
#include <string>

class DataFileHeader {
public:
    static const char sm_magic[5];
    static constexpr std::uint16_t currentBaseVersion = 15;

    // False when the magic or the base version is refused or the stream
    // ends early.
    bool read(std::istream& in);
    // The current layout; true while the stream is good.
    bool write(std::ostream& out) const;

    std::uint16_t m_baseVersion = currentBaseVersion;
    std::uint16_t m_majorVersion = 0;
    std::uint16_t m_minorVersion = 0;
    std::uint8_t m_legacyFlag = 0;
    std::string m_legacyText;
    std::uint8_t m_backupFlag = 0;
};
