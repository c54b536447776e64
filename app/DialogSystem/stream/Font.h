#pragma once
// The font of a control: one 16-bit style word. Bits 0-1 the family (the
// font settings "Dialog_Default", "Dialog_Times", "Dialog_Swiss",
// "Dialog_Courier"), bits 2-5 an index into the size table, bit 6 italic,
// bit 7 bold, bit 8 underlined, bits 9-12 an index into the colour table.
// A control without a font uses the font of its nearest ancestor with one.

#include <QColor>
#include <QString>

#include <cstdint>

class ImportInfo;

class Font {
public:
    // Point sizes by index; 0 means that no size is given.
    static const int m_aSizeTab[16];
    // Windows colour values 0x00BBGGRR by index.
    static const unsigned m_aColors[16];

    // Style word 0: the family of "Dialog_Default", no size, plain, black.
    Font();
    explicit Font(std::uint16_t style);

    void import(ImportInfo* info);

    std::uint16_t getStyle() const { return m_style; }
    // The family configured for the font setting of bits 0-1, as read.
    const QString& getFontName() const { return m_fontName; }
    int getFontSizePt() const;
    bool isItalic() const { return (m_style & 0x40) != 0; }
    bool isBold() const { return (m_style & 0x80) != 0; }
    bool isUnderlined() const { return (m_style & 0x100) != 0; }
    QColor getColor() const;
    // Family, size and style all 0; the colour does not count.
    bool isAbsoluteDefault() const { return (m_style & 0x1FF) == 0; }
    // By family, then size index, then bits 6-8 as one number.
    bool operator>(const Font& other) const;

    // "Dialog_Default", "Dialog_Times", "Dialog_Swiss" or "Dialog_Courier".
    static QString settingName(unsigned family);

private:
    void setStyle(std::uint16_t style);

    std::uint16_t m_style = 0;
    QString m_fontName;
};
