#pragma once
// The header of the navigation-tree file: magic "VEZODAZ", base version 100,
// version 103.

#include "services/DMFileHeader.h"

#include <string>

namespace TdbService {

class TdbFileHeader : public DMFileHeader {
public:
    static constexpr std::uint16_t kBaseVersion = 100;
    static constexpr std::uint16_t kVersion = 103;

    explicit TdbFileHeader(std::uint16_t baseVersion = kBaseVersion, std::uint16_t version = kVersion,
                           std::uint8_t debugInfo = 0);

    // The common header, then checkHeader.
    bool read(std::istream& in) override;
    const char* getMagic() const override;
    // Accepts base version 100 with version 103; otherwise the error text
    // names the expected and the found version (a wrong version wins over a
    // wrong base version).
    bool checkHeader() const override;
    // "1.03" for version 103.
    std::string getVersionString() const;
};

}  // namespace TdbService
