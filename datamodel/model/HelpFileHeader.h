#pragma once
// The header of a help container: magic "QMORHELP", base version 6, a
// version that is not checked, the flag byte and a 32-bit stamp by which
// the help engine tells whether the container changed since it last read
// it. 18 bytes; the container's string table follows.

#include "services/DMFileHeader.h"

#include <cstdint>

class HelpFileHeader : public DMFileHeader {
public:
    static constexpr std::uint16_t kBaseVersion = 6;
    static constexpr std::uint16_t kDefaultVersion = 1;

    explicit HelpFileHeader(std::uint16_t baseVersion = kBaseVersion, std::uint16_t version = kDefaultVersion,
                            std::uint8_t debugInfo = 0, std::uint32_t stamp = 0);

    // The common header, checkHeader, then the stamp.
    bool read(std::istream& in) override;
    // The common header, then the stamp.
    bool write(std::ostream& out) const override;
    // The stored size including the stamp.
    unsigned getBinaryStoreSize() const override;
    const char* getMagic() const override;
    // True exactly for base version 6; sets no error text.
    bool checkHeader() const override;

    std::uint32_t getStamp() const { return m_stamp; }
    void setStamp(std::uint32_t stamp) { m_stamp = stamp; }

private:
    std::uint32_t m_stamp;
};
