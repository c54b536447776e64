/*
 * Accepts the header only when the base check passes and the version equals kVersion.
 */
#include "datamodel/layout/DMPrintFileHeader.h"

bool DMPrintFileHeader::checkHeader() const {
    if (!DMScriptFileHeader::checkHeader()) return false;
    if (m_version == kVersion) return true;
    setWrongVersionErrorMsg("Fehler: Falsche FRBHeader-Version.\r\n", kVersion, m_version);
    return false;
}
