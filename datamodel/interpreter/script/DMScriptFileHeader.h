#pragma once
// The header of a compiled script file: the dialect's magic, base version
// 515, a dialect-specific version and the debug flag (non-zero: every
// element record carries a 4-byte debug field after its type byte).

#include "services/DMFileHeader.h"

#include <cstdint>

class DMScriptFileHeader : public DMFileHeader {
public:
    static constexpr std::uint16_t kBaseVersion = 515;

    DMScriptFileHeader();
    ~DMScriptFileHeader() override;

    // The common header, then checkHeader.
    bool read(std::istream& in) override;
    // True for base version 515; a dialect may check more.
    bool checkHeader() const override;

    std::uint16_t getBaseVersion() const { return m_baseVersion; }
    std::uint16_t getVersion() const { return m_version; }
    bool hasDebugInfo() const { return m_debugInfo != 0; }
};
