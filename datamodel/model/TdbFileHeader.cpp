/*
 * Checks a navigation-tree header for an exact base version and version after the common header
 * read.
 */
#include "datamodel/model/TdbFileHeader.h"

#include "services/BinaryStream.h"

namespace TdbService {

TdbFileHeader::TdbFileHeader(std::uint16_t baseVersion, std::uint16_t version, std::uint8_t debugInfo)
    : DMFileHeader(baseVersion, version, debugInfo) {}

// checkHeader runs only when the common read succeeded.
bool TdbFileHeader::read(std::istream& in) { return DMFileHeader::read(in) && checkHeader(); }

const char* TdbFileHeader::getMagic() const { return "VEZODAZ"; }

bool TdbFileHeader::checkHeader() const {
    // Both checks always run; either failure makes the answer false.
    bool accepted = true;
    if (m_baseVersion != kBaseVersion) {
        setWrongVersionErrorMsg("Fehler: Falsche TDBHeader-Basisversion.\r\n", kBaseVersion, m_baseVersion);
        accepted = false;
    }
    // Checked after the base version, so when both differ this message is set last.
    if (m_version != kVersion) {
        setWrongVersionErrorMsg("Fehler: Falsche TDBHeader-Version.\r\n", kVersion, m_version);
        accepted = false;
    }
    return accepted;
}

std::string TdbFileHeader::getVersionString() const { return wordToVersionString(m_version); }

}  // namespace TdbService
