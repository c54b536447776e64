/*
 * Decodes a dialog font style word: bits 0–1 pick the font family setting, bits 2–5 index the size
 * table, bits 9–12 the colour table.
 */
#include "app/DialogSystem/stream/Font.h"

#include "app/DialogSystem/stream/ImportInfo.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXFonts.h"

#include <tuple>

const int Font::m_aSizeTab[16] = {0, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 24, 28, 32, 36};

const unsigned Font::m_aColors[16] = {
    0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0x000000, 0x808080,
    0x000080, 0x008000, 0x800000, 0x800080, 0x808000, 0x6C6C00, 0x000000, 0x000000,
};

Font::Font() { setStyle(0); }

Font::Font(std::uint16_t style) { setStyle(style); }

void Font::import(ImportInfo* info) { setStyle(info->getWord()); }

// The font name is looked up anew on every style change, through the family's setting name.
void Font::setStyle(std::uint16_t style) {
    m_style = style;
    m_fontName = JVXFonts::theInstance()->getFontName(settingName(style & 3));
}

// Example: style 0x14 gives (0x14 >> 2) & 0xF = 5, so 11 points.
int Font::getFontSizePt() const { return m_aSizeTab[(m_style >> 2) & 0xF]; }

QColor Font::getColor() const { return JVXColors::fromColorRef(m_aColors[(m_style >> 9) & 0xF]); }

// Orders lexicographically by family, size index, then bits 6–8; colour bits are ignored.
bool Font::operator>(const Font& other) const {
    const auto key = [](std::uint16_t style) {
        return std::make_tuple(style & 3, (style >> 2) & 0xF, (style >> 6) & 7);
    };
    return key(m_style) > key(other.m_style);
}

QString Font::settingName(unsigned family) {
    static const char* const names[4] = {"Dialog_Default", "Dialog_Times", "Dialog_Swiss", "Dialog_Courier"};
    return QString::fromLatin1(names[family & 3]);
}
