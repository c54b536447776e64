/*
 * Reads the common file header and accepts it only when its base version is 515; any other base
 * version records a wrong-version message with the expected and found values and fails.
 */
#include "datamodel/interpreter/script/DMScriptFileHeader.h"

DMScriptFileHeader::DMScriptFileHeader() : DMFileHeader(0, 0, 0) {}

DMScriptFileHeader::~DMScriptFileHeader() = default;

bool DMScriptFileHeader::read(std::istream& in) { return DMFileHeader::read(in) && checkHeader(); }

bool DMScriptFileHeader::checkHeader() const {
    if (m_baseVersion == kBaseVersion) return true;
    setWrongVersionErrorMsg("Fehler: Falsche Header-Basisversion.\r\n", kBaseVersion, m_baseVersion);
    return false;
}
