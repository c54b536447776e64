#pragma once
// The header of a dialog file: magic "QMORADB", base version 100, version
// 510; the flag byte is set when the control records carry debugging
// information.

#include "services/DMFileHeader.h"

#include <iosfwd>
#include <string>

namespace AdbService {

class AdbFileHeader : public DMFileHeader {
public:
    static constexpr std::uint16_t kBaseVersion = 100;
    static constexpr std::uint16_t kVersion = 510;

    explicit AdbFileHeader(std::uint16_t baseVersion = kBaseVersion, std::uint16_t version = kVersion,
                           std::uint8_t debugInfo = 0);

    // The common header, then checkHeader.
    bool read(std::istream& in) override;
    const char* getMagic() const override;
    // Accepts base version 100 with version 510; otherwise the error text
    // names the expected and the found version (a wrong version wins over a
    // wrong base version).
    bool checkHeader() const override;
    // "5.10" for version 510.
    std::string getVersionString() const;
    // Two lines: the versions in decimal, then whether debugging
    // information is included.
    std::ostream& print(std::ostream& out) const;
};

}  // namespace AdbService
