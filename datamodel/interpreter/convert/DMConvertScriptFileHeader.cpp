/*
 * Sets the header's base version and version to the convert script values and clears its debug
 * info.
 */
#include "datamodel/interpreter/convert/DMConvertScriptFileHeader.h"

DMConvertScriptFileHeader::DMConvertScriptFileHeader() {
    m_baseVersion = kBaseVersion;
    m_version = kVersion;
    m_debugInfo = 0;
}

const char* DMConvertScriptFileHeader::getMagic() const { return "QMORCNB05"; }
