#pragma once
// What a print form carries for its designer: one record per grid box with
// the grid's geometry, alignment, texts and value format. The layout does
// not use them; callers read them through the print manager.

#include <cstdint>
#include <iosfwd>
#include <string>

namespace DesignerInfo {

struct BoxGeometry {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t cellCount = 0;
    std::int32_t cellWidth = 0;
    std::int32_t height = 0;
    std::int32_t gap = 0;

    // 24 bytes.
    bool read(std::istream& in);
    bool write(std::ostream& out) const;
    void assign(const BoxGeometry& other) { *this = other; }
    // cell count x cell width + (cell count - 1) x gap.
    int getWidth() const { return cellCount * cellWidth + (cellCount - 1) * gap; }
    int getHeight() const { return height; }
};

class GridBoxProperties {
public:
    enum FormatID { FORMAT_CURRENCY = 0, FORMAT_DATE = 1, FORMAT_BOOL = 2, FORMAT_NONE = 3, FORMAT_TICK = 99 };
    static constexpr std::uint16_t kVersion = 1;
    static constexpr std::uint16_t kAspectVerticalCentre = 0x08;

    GridBoxProperties() = default;
    GridBoxProperties(const GridBoxProperties& other) { assign(other); }
    // Every field but the version.
    GridBoxProperties& operator=(const GridBoxProperties& other) {
        assign(other);
        return *this;
    }
    void assign(const GridBoxProperties& other);

    // Refuses any version but 1 before reading further.
    bool read(std::istream& in);
    bool write(std::ostream& out) const;

    // Text 4, number 4, value 5 and the version are not compared.
    bool isEqual(const GridBoxProperties& other) const;
    bool operator==(const GridBoxProperties& other) const { return isEqual(other); }

    // "c2" (0, 2), "c" (0, -1), "dm" (1, 109), "d" (1, -1), "b" (2, -1),
    // "X" (99, 99), else (3, -1).
    FormatID getFormatAndPrecision(int& precision) const;
    FormatID getFormat() const;
    int getPrecisionID() const;
    static std::string getFormatString(int formatId, int precisionId);

    // With the vertical-centre aspect the high nibble reads as 2.
    std::uint8_t getAlign() const;
    void setAlign(std::uint8_t alignment) { m_alignment = alignment; }
    void setAspectFlags(std::uint16_t flags) { m_aspectFlags = flags; }

    BoxGeometry m_geometry;
    std::uint16_t m_version = kVersion;
    std::string m_text1;
    std::int32_t m_number1 = 0;
    std::string m_text2;
    std::int32_t m_number2 = 0;
    std::string m_text3;
    std::int32_t m_number3 = 0;
    std::string m_format;
    std::string m_text4;
    std::int32_t m_number4 = 0;
    std::uint16_t m_value5 = 0;
    std::uint16_t m_aspectFlags = 0;
    std::uint8_t m_alignment = 0;
};

}  // namespace DesignerInfo
