#pragma once
// The header of a compiled convert script: magic "QMORCNB05", base version
// 515. The version a file carries is checked by the convert manager.

#include "datamodel/interpreter/script/DMScriptFileHeader.h"

class DMConvertScriptFileHeader : public DMScriptFileHeader {
public:
    static constexpr std::uint16_t kVersion = 258;

    DMConvertScriptFileHeader();
    const char* getMagic() const override;
};
