#pragma once
// The header of a compiled print form: magic "QMORPRNT", base version 515
// and version exactly 300.

#include "datamodel/interpreter/script/DMScriptFileHeader.h"

class DMPrintFileHeader : public DMScriptFileHeader {
public:
    static constexpr std::uint16_t kVersion = 300;

    const char* getMagic() const override { return "QMORPRNT"; }
    // The base version, then the version; lower and higher ones alike are
    // refused.
    bool checkHeader() const override;
};
