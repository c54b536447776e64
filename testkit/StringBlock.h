#pragma once
// Builds the bytes of a content file's string table ("DMSR" block) without
// the data-model library, so readers are tested against an independent
// writer. Texts are taken as Windows-1252 bytes and stored as given.

#include <cstdint>
#include <string>
#include <vector>

namespace testkit {

class StringBlock {
public:
    // The id of the text (1, 2, ... in order of first addition); a text
    // added again keeps its id.
    std::uint16_t add(const std::string& text);
    std::uint16_t size() const { return static_cast<std::uint16_t>(m_texts.size()); }
    // "DMSR\0", version 256, count, (u32 length + 1, text, zero byte)...,
    // "DMSR\0".
    std::string bytes() const;

private:
    std::vector<std::string> m_texts;
};

// Little-endian numbers appended to a byte string.
void appendU8(std::string& bytes, std::uint8_t value);
void appendU16(std::string& bytes, std::uint16_t value);
void appendU32(std::string& bytes, std::uint32_t value);

}  // namespace testkit
