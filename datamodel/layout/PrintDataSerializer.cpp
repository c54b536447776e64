/*
 * Holds the shared read and write steps of the print records, the field visitors, and the record
 * for elements without data. read checks an optional size byte against getDataSize before the
 * payload, and write emits that byte and then the payload. The Reader and Writer latch any failure
 * in ok, so a record checks once after its whole field list.
 */
#include "datamodel/layout/PrintDataSerializer.h"

#include "services/BinaryStream.h"

#include <istream>
#include <ostream>

PrintDataSerializer::~PrintDataSerializer() = default;

bool PrintDataSerializer::read(std::istream& in, bool checkSize) {
    // The in.fail() test catches an empty stream, which readSize reports as 0 and which would
    // otherwise match a record of size 0.
    if (checkSize && (readSize(in) != static_cast<unsigned>(getDataSize()) || in.fail())) return false;
    return readPayload(in) && !in.fail();
}

bool PrintDataSerializer::write(std::ostream& out, bool withSize) const {
    writeSize(out, withSize);
    return writePayload(out) && out.good();
}

void PrintDataSerializer::writeSize(std::ostream& out, bool withSize) const {
    if (withSize) writeExplicitSize(out, static_cast<unsigned long>(getDataSize()));
}

void PrintDataSerializer::writeExplicitSize(std::ostream& out, unsigned long size) {
    // Only the low 8 bits are kept, e.g. a size of 300 is written as 44.
    writeU8(out, static_cast<std::uint8_t>(size & 0xFF));
}

unsigned PrintDataSerializer::readSize(std::istream& in) {
    std::uint8_t size = 0;
    readU8(in, size);
    return size;
}

namespace PrintRecordIO {

void Reader::operator()(std::uint8_t& value) { ok = readU8(in, value) && ok; }
void Reader::operator()(std::uint16_t& value) { ok = readU16(in, value) && ok; }
// Read unsigned and reinterpreted, e.g. 0x8000 gives -32768.
void Reader::operator()(std::int16_t& value) {
    std::uint16_t raw = 0;
    if (readU16(in, raw))
        value = static_cast<std::int16_t>(raw);
    else
        ok = false;
}
void Reader::operator()(std::uint32_t& value) { ok = readU32(in, value) && ok; }
void Reader::operator()(std::int32_t& value) { ok = readI32(in, value) && ok; }
// A 2-byte value, then the flag byte: 3 bytes, as Sizer counts.
void Reader::operator()(DMPrintUnits& value) {
    (*this)(value.value);
    (*this)(value.flag);
}

void Writer::operator()(std::uint8_t value) { ok = writeU8(out, value) && ok; }
void Writer::operator()(std::uint16_t value) { ok = writeU16(out, value) && ok; }
void Writer::operator()(std::int16_t value) { ok = writeU16(out, static_cast<std::uint16_t>(value)) && ok; }
void Writer::operator()(std::uint32_t value) { ok = writeU32(out, value) && ok; }
void Writer::operator()(std::int32_t value) { ok = writeI32(out, value) && ok; }
void Writer::operator()(const DMPrintUnits& value) {
    (*this)(value.value);
    (*this)(value.flag);
}

}  // namespace PrintRecordIO

// Reads a size byte whatever checkSize says and skips that many bytes; a stream ending early sets
// failbit.
bool SerializeNoData::read(std::istream& in, bool) {
    const unsigned skip = readSize(in);
    if (in.fail()) return false;
    if (skip > 0) {
        in.ignore(skip);
        if (static_cast<unsigned>(in.gcount()) != skip) in.setstate(std::ios::failbit);
    }
    return !in.fail();
}

SerializeNoData& SerializeNoData::shared() {
    // A function-local static, built on the first call and then returned each time.
    static SerializeNoData record;
    return record;
}
