// Stored form of values: one kind byte, then the payload, little-endian.

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"
#include "services/BinaryStream.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace {

// Containers nest through values; a file cannot make the reader recurse
// deeper than this.
constexpr unsigned kMaxNesting = 64;
// Per thread, so values read at once on different threads count their depths apart.
thread_local unsigned t_nesting = 0;

// Counts one level on creation and gives it back on every exit from readStored, including
// exceptions; copying is barred so each level is counted once.
struct NestingGuard {
    NestingGuard() { ++t_nesting; }
    ~NestingGuard() { --t_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// A kind byte and a payload of at most eight bytes, written at once.
class ScalarRecord {
public:
    // The kind byte goes first; the buffer of nine bytes holds it plus the largest payload, eight
    // bytes.
    explicit ScalarRecord(std::uint32_t kind) { m_bytes[m_size++] = static_cast<char>(kind); }
    ScalarRecord& put(std::uint64_t value, int size) {
        // Lowest byte first, so INT 258 is written as 02 01 00 00.
        for (int i = 0; i < size; ++i, value >>= 8) m_bytes[m_size++] = static_cast<char>(value & 0xFF);
        return *this;
    }
    ScalarRecord& putDouble(double value) {
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return put(bits, 8);
    }
    bool writeTo(std::ostream& out) const {
        out.write(m_bytes, m_size);
        return out.good();
    }

private:
    char m_bytes[9];
    std::streamsize m_size = 0;
};

// The low word comes first, the same byte order that putDouble writes.
bool readDouble(std::istream& in, double& value) {
    std::uint32_t low, high;
    if (!readU32(in, low) || !readU32(in, high)) return false;
    const std::uint64_t bits = (static_cast<std::uint64_t>(high) << 32) | low;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

}  // namespace

bool DataType::write(std::ostream& out) const {
    // Scalars go out with their kind byte in one write: a save writes a
    // value per stored node.
    switch (m_type) {
    case CHAR: return ScalarRecord(m_type).put(static_cast<std::uint8_t>(um_char), 1).writeTo(out);
    case BOOL: return ScalarRecord(m_type).put(um_bool ? 1 : 0, 1).writeTo(out);
    case INT: return ScalarRecord(m_type).put(static_cast<std::uint32_t>(um_int), 4).writeTo(out);
    case DOUBLE: return ScalarRecord(m_type).putDouble(um_double).writeTo(out);
    // Only the amount is stored, as a DOUBLE.
    case CURRENCY: return ScalarRecord(m_type).putDouble(um_currency.getValue()).writeTo(out);
    default: break;
    }
    if (!writeU8(out, static_cast<std::uint8_t>(m_type))) return false;
    switch (m_type) {
    case STRING: return writeString(*um_string, out);
    case DATE: {
        // An empty date is written as day 0, month 0, year 0; Mdy hands out month before day, but
        // the stored order is day, month, year.
        unsigned month = 0, day = 0, year = 0;
        if (!um_date.isEmpty()) um_date.Mdy(month, day, year);
        // A year the 16-bit field cannot hold would come back as another date.
        if (year > 0xFFFF) return false;
        return writeU8(out, static_cast<std::uint8_t>(day)) && writeU8(out, static_cast<std::uint8_t>(month)) &&
               writeU16(out, static_cast<std::uint16_t>(year));
    }
    case CONTAINER: return um_container.write(out);
    // INVALID and NODE write their kind byte alone; the node itself is never stored.
    default: return out.good();
    }
}

DataType::ReadResult DataType::readStored(std::istream& in) {
    // Cleared first, so every failure leaves the value INVALID.
    del_ptr();
    std::uint8_t kind;
    if (!readU8(in, kind)) return READ_FAILED;
    switch (kind) {
    case INVALID:
    case NODE: return READ_NO_PAYLOAD;
    case CHAR:
    case BOOL: {
        std::uint8_t byte;
        if (!readU8(in, byte)) return READ_FAILED;
        // Any nonzero byte reads as true.
        if (kind == CHAR)
            *this = static_cast<char>(byte);
        else
            *this = byte != 0;
        break;
    }
    case INT: {
        std::int32_t i;
        if (!readI32(in, i)) return READ_FAILED;
        *this = static_cast<int>(i);
        break;
    }
    case DOUBLE:
    case CURRENCY: {
        double d;
        if (!readDouble(in, d)) return READ_FAILED;
        if (kind == DOUBLE)
            *this = d;
        else
            *this = DMCurrency(d);
        break;
    }
    case STRING: {
        std::string s;
        if (!readString(s, in)) return READ_FAILED;
        *this = DataType(std::move(s));
        break;
    }
    case DATE: {
        std::uint8_t day, month;
        std::uint16_t year;
        if (!readU8(in, day) || !readU8(in, month) || !readU16(in, year)) return READ_FAILED;
        // An impossible day, month and year gives the empty date instead of failing the read.
        setDate(day, month, year);
        break;
    }
    case CONTAINER: {
        // The depth is tested before the guard counts this level, so a file nesting more than 64
        // containers fails instead of recursing on.
        if (t_nesting >= kMaxNesting) return READ_FAILED;
        NestingGuard guard;
        std::uint8_t type;
        if (!readU8(in, type)) return READ_FAILED;
        // Type 0 is the empty container handle: it reads as no payload and the value stays
        // INVALID.
        if (type == 0) return READ_NO_PAYLOAD;
        DMContainerType container;
        if (!container.readBody(type, in)) return READ_FAILED;
        *this = std::move(container);
        break;
    }
    default: return READ_FAILED;
    }
    // A stream that went bad during the read turns even a decoded value into a failure.
    return in.good() ? READ_OK : READ_FAILED;
}

// READ_NO_PAYLOAD counts as failure here; readStored is for callers that must go on after it.
bool DataType::read(std::istream& in) { return readStored(in) == READ_OK; }

unsigned DataType::getBinaryStoreSize() const {
    switch (m_type) {
    case CHAR:
    case BOOL: return 2;
    case INT:
    // Kind byte plus payload: a DATE is day, month and a 16-bit year, five bytes with the kind.
    case DATE: return 5;
    case DOUBLE:
    case CURRENCY: return 9;
    // The text plus six bytes: the kind byte and what writeString adds around the text.
    case STRING: return static_cast<unsigned>(um_string->size() + 6);
    case CONTAINER: return 1 + um_container.getBinaryStoreSize();
    // INVALID and NODE are written as their kind byte alone.
    default: return 1;
    }
}
