/*
 * Fills the ELSTER header with its versions and no debug info, and names its magic.
 */
#include "datamodel/interpreter/elster/DMElsterFileHeader.h"

DMElsterFileHeader::DMElsterFileHeader() {
    m_baseVersion = kBaseVersion;
    m_version = kVersion;
    m_debugInfo = 0;
}

const char* DMElsterFileHeader::getMagic() const { return "QMOREDB"; }
