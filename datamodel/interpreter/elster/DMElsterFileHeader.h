#pragma once
// The header of a compiled ELSTER script: magic "QMOREDB", base version
// 515. The manager accepts only version 273.

#include "datamodel/interpreter/script/DMScriptFileHeader.h"

class DMElsterFileHeader : public DMScriptFileHeader {
public:
    static constexpr std::uint16_t kVersion = 273;

    DMElsterFileHeader();
    const char* getMagic() const override;
};
