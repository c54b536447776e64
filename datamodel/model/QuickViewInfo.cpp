#include "datamodel/model/QuickViewInfo.h"

#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

const char QuickViewInfo::magic[5] = {'F', 'I', 'I', 'F', '\0'};

bool QuickViewInfo::setItem(const std::string& name, const DataType& value) {
    if (!value.valid()) return true;
    return m_items.defineValue(name, value);
}

DataType QuickViewInfo::getItem(const std::string& name) const {
    return m_items.get(name);
}

void QuickViewInfo::clear() {
    m_items.undefineAll();
}

bool QuickViewInfo::findInfoBlock(std::istream& in) {
    const std::streampos start = in.tellg();
    std::size_t matched = 0;
    char c = 0;
    while (matched < sizeof magic && in.get(c)) {
        // A mismatch starts over with the following byte; the mismatching
        // byte itself is not tried as the start of a marker.
        matched = (c == magic[matched]) ? matched + 1 : 0;
    }
    if (matched == sizeof magic && in.good()) return true;
    in.clear();
    in.seekg(start);
    return false;
}

bool QuickViewInfo::read(std::istream& in) {
    clear();
    std::uint16_t version = 0;
    std::uint16_t count = 0;
    if (!readU16(in, version) || version == 0 || !readU16(in, count)) return false;
    // Each item reads its own bytes and checks them against the stream, so
    // a damaged count only runs into the end of the stream.
    for (std::uint16_t i = 0; i < count; ++i) {
        std::string name;
        DataType value;
        if (!readString(name, in) || !value.read(in)) {
            clear();
            return false;
        }
        m_items.defineValue(name, value);
    }
    char closing[sizeof magic];
    in.read(closing, sizeof closing);
    return in.good();
}

bool QuickViewInfo::write(std::ostream& out) const {
    out.write(magic, sizeof magic);
    writeU16(out, qvInfoVersion);
    const std::uint16_t count = m_items.countLocal();
    writeU16(out, count);
    for (std::uint16_t n = 1; n <= count; ++n) {
        const std::string name = m_items.getVarName(n);
        writeString(name, out);
        m_items.get(name).write(out);
    }
    out.write(magic, sizeof magic);
    return out.good();
}
