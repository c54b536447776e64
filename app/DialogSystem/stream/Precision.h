#pragma once
// The number format of an edit: one 16-bit word. Bits 0-11 the digits
// before the decimal point (text edits: their maximum number of
// characters), bits 12-14 the digits after it, bit 15 a short date (date
// edits) or a sign allowed (number edits). Without any digits given the
// format is 8 before and 2 after the point.

#include <cstdint>

class ImportInfo;

class Precision {
public:
    Precision() = default;
    explicit Precision(std::uint16_t word) : m_word(word) {}

    void import(ImportInfo* info);

    std::uint16_t getWord() const { return m_word; }
    int getPreDecPoint() const { return defaulted() ? 8 : m_word & 0xFFF; }
    int getPostDecPoint() const { return defaulted() ? 2 : (m_word >> 12) & 7; }
    // Bits 0-11 as stored.
    int getMaxSignNum() const { return m_word & 0xFFF; }
    bool isDateShort() const { return (m_word & 0x8000) != 0; }
    bool signedNumAllowed() const { return (m_word & 0x8000) != 0; }

private:
    bool defaulted() const { return (m_word & 0x7FFF) == 0; }

    std::uint16_t m_word = 0;
};
