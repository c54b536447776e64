/*
 * Serialises the designer's grid box properties in a fixed binary order: a version, texts and
 * numbers, a geometry of six 32-bit integers, then alignment and flags. Read and write must keep
 * the same field order. A short format string maps to a format id and a precision, and
 * getFormatString maps them back.
 */
#include "datamodel/layout/DesignerInfo.h"

#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

namespace DesignerInfo {

// Short-circuits at the first failed field, leaving the later fields unchanged.
bool BoxGeometry::read(std::istream& in) {
    return readI32(in, x) && readI32(in, y) && readI32(in, cellCount) && readI32(in, cellWidth) &&
           readI32(in, height) && readI32(in, gap);
}

bool BoxGeometry::write(std::ostream& out) const {
    return writeI32(out, x) && writeI32(out, y) && writeI32(out, cellCount) && writeI32(out, cellWidth) &&
           writeI32(out, height) && writeI32(out, gap);
}

void GridBoxProperties::assign(const GridBoxProperties& other) {
    if (&other == this) return;
    m_geometry = other.m_geometry;
    m_text1 = other.m_text1;
    m_number1 = other.m_number1;
    m_text2 = other.m_text2;
    m_number2 = other.m_number2;
    m_text3 = other.m_text3;
    m_number3 = other.m_number3;
    m_format = other.m_format;
    m_text4 = other.m_text4;
    m_number4 = other.m_number4;
    m_value5 = other.m_value5;
    m_aspectFlags = other.m_aspectFlags;
    m_alignment = other.m_alignment;
}

bool GridBoxProperties::read(std::istream& in) {
    std::uint16_t version = 0;
    // A wrong version returns before any field is touched.
    if (!readU16(in, version) || version != kVersion) return false;
    m_version = version;
    // Fields are assigned as they are read, so a failure leaves earlier fields already
    // overwritten.
    bool ok = readString(m_text1, in) && readI32(in, m_number1);
    if (!ok || !m_geometry.read(in)) return false;
    ok = readU8(in, m_alignment) && readString(m_text2, in) && readI32(in, m_number2) &&
         readString(m_text3, in) && readI32(in, m_number3) && readString(m_format, in) &&
         readString(m_text4, in) && readI32(in, m_number4) && readU16(in, m_value5) && readU16(in, m_aspectFlags);
    return ok && !in.fail();
}

bool GridBoxProperties::write(std::ostream& out) const {
    // Writes m_version as stored, in the same order read expects.
    if (!writeU16(out, m_version) || !writeString(m_text1, out) || !writeI32(out, m_number1)) return false;
    if (!m_geometry.write(out)) return false;
    return writeU8(out, m_alignment) && writeString(m_text2, out) && writeI32(out, m_number2) &&
           writeString(m_text3, out) && writeI32(out, m_number3) && writeString(m_format, out) &&
           writeString(m_text4, out) && writeI32(out, m_number4) && writeU16(out, m_value5) &&
           writeU16(out, m_aspectFlags) && out.good();
}

bool GridBoxProperties::isEqual(const GridBoxProperties& other) const {
    const BoxGeometry& a = m_geometry;
    const BoxGeometry& b = other.m_geometry;
    return m_text1 == other.m_text1 && m_number1 == other.m_number1 && a.x == b.x && a.y == b.y &&
           a.cellCount == b.cellCount && a.cellWidth == b.cellWidth && a.height == b.height && a.gap == b.gap &&
           m_alignment == other.m_alignment && m_text2 == other.m_text2 && m_number2 == other.m_number2 &&
           m_text3 == other.m_text3 && m_number3 == other.m_number3 && m_format == other.m_format &&
           m_aspectFlags == other.m_aspectFlags;
}

GridBoxProperties::FormatID GridBoxProperties::getFormatAndPrecision(int& precision) const {
    // -1 unless the format carries a precision.
    precision = -1;
    if (m_format.empty()) return FORMAT_NONE;
    const char kind = m_format[0];
    if (kind == 'c') {
        // "c2" gives currency with 2; "c" or "cx" gives currency with -1.
        if (m_format.size() > 1 && m_format[1] >= '0' && m_format[1] <= '9') precision = m_format[1] - '0';
        return FORMAT_CURRENCY;
    }
    if (kind == 'd') {
        // The second character's code is the precision: "dm" gives 'm', which getFormatString
        // turns back into "dm".
        if (m_format.size() > 1) precision = static_cast<unsigned char>(m_format[1]);
        return FORMAT_DATE;
    }
    // Only the exact strings count, so "bx" gives FORMAT_NONE.
    if (m_format == "b") return FORMAT_BOOL;
    if (m_format == "X") {
        precision = 99;
        return FORMAT_TICK;
    }
    return FORMAT_NONE;
}

GridBoxProperties::FormatID GridBoxProperties::getFormat() const {
    int precision = 0;
    return getFormatAndPrecision(precision);
}

int GridBoxProperties::getPrecisionID() const {
    int precision = 0;
    getFormatAndPrecision(precision);
    return precision;
}

std::string GridBoxProperties::getFormatString(int formatId, int precisionId) {
    switch (formatId) {
        case FORMAT_CURRENCY:
            // A precision outside 0 to 9 writes plain "c", which reads back as -1.
            return precisionId >= 0 && precisionId <= 9 ? "c" + std::to_string(precisionId) : "c";
        case FORMAT_DATE:
            return precisionId == 'm' ? "dm" : "d";
        case FORMAT_BOOL:
            return "b";
        case FORMAT_TICK:
            return "X";
        default:
            return std::string();
    }
}

std::uint8_t GridBoxProperties::getAlign() const {
    // Keeps the low nibble and sets 0x20: alignment 0x12 becomes 0x22.
    if (m_aspectFlags & kAspectVerticalCentre) return static_cast<std::uint8_t>((m_alignment & 0x0F) | 0x20);
    return m_alignment;
}

}  // namespace DesignerInfo
