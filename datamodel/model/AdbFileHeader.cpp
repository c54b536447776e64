/*
 * Checks a dialog file's header on top of the common header reader, and formats its version for
 * display and output.
 */
#include "datamodel/model/AdbFileHeader.h"

#include "services/BinaryStream.h"

#include <ostream>

namespace AdbService {

AdbFileHeader::AdbFileHeader(std::uint16_t baseVersion, std::uint16_t version, std::uint8_t debugInfo)
    : DMFileHeader(baseVersion, version, debugInfo) {}

// checkHeader runs only when the common part was read; a failed base read answers false without a
// version message.
bool AdbFileHeader::read(std::istream& in) { return DMFileHeader::read(in) && checkHeader(); }

const char* AdbFileHeader::getMagic() const { return "QMORADB"; }

bool AdbFileHeader::checkHeader() const {
    // Both checks always run, so both wrong versions are each reported to setWrongVersionErrorMsg.
    bool accepted = true;
    if (m_baseVersion != kBaseVersion) {
        setWrongVersionErrorMsg("Fehler: Falsche ADBHeader-Basisversion.\r\n", kBaseVersion, m_baseVersion);
        accepted = false;
    }
    if (m_version != kVersion) {
        setWrongVersionErrorMsg("Fehler: Falsche ADBHeader-Version.\r\n", kVersion, m_version);
        accepted = false;
    }
    return accepted;
}

std::string AdbFileHeader::getVersionString() const { return wordToVersionString(m_version); }

std::ostream& AdbFileHeader::print(std::ostream& out) const {
    out << "ADB-File Version = " << m_version << " Basis-Header-Version = " << m_baseVersion << std::endl;
    // A flag of 0 prints "nicht integriert"; any other value prints "integriert".
    out << "Debug-Infos sind " << (m_debugInfo == 0 ? "nicht " : "") << "integriert" << std::endl;
    return out;
}

}  // namespace AdbService
