/*
 * Writes little-endian integers and the string table block. StringBlock::add collects distinct
 * texts, and each text's 1-based position is its id. bytes() lays the texts out in id order
 * between two copies of the magic marker.
 */
#include "testkit/StringBlock.h"

#include <algorithm>

namespace testkit {

void appendU8(std::string& bytes, std::uint8_t value) { bytes.push_back(static_cast<char>(value)); }

void appendU16(std::string& bytes, std::uint16_t value) {
    // Low byte first: 0x1234 is written as 0x34, then 0x12.
    appendU8(bytes, static_cast<std::uint8_t>(value & 0xFF));
    appendU8(bytes, static_cast<std::uint8_t>(value >> 8));
}

void appendU32(std::string& bytes, std::uint32_t value) {
    appendU16(bytes, static_cast<std::uint16_t>(value & 0xFFFF));
    appendU16(bytes, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t StringBlock::add(const std::string& text) {
    const auto found = std::find(m_texts.begin(), m_texts.end(), text);
    // The linear search keeps ids stable: adding "a", "b", "a" returns 1, 2, 1 and stores two
    // texts.
    if (found != m_texts.end()) return static_cast<std::uint16_t>(found - m_texts.begin() + 1);
    m_texts.push_back(text);
    return static_cast<std::uint16_t>(m_texts.size());
}

std::string StringBlock::bytes() const {
    // The explicit length 5 keeps the trailing zero byte of the literal as part of the marker.
    static const std::string magic("DMSR", 5);
    std::string out = magic;
    appendU16(out, 256);
    appendU16(out, size());
    for (const std::string& text : m_texts) {
        // The length counts the terminating zero byte, so "abc" is stored with length 4.
        appendU32(out, static_cast<std::uint32_t>(text.size() + 1));
        out += text;
        out.push_back('\0');
    }
    out += magic;
    return out;
}

}  // namespace testkit
