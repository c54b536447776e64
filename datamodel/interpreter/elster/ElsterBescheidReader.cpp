#include "datamodel/interpreter/elster/ElsterBescheidReader.h"

#include "datamodel/interpreter/elster/ElsterBescheidObject.h"
#include "services/Encoding.h"

#include <cstring>
#include <istream>
#include <limits>

namespace {

// Header pieces: "D", 67 characters not read, the running number, 26 not
// read, the record count, 6 not read.
constexpr std::size_t kSkipBeforeLfdNum = 67;
constexpr std::size_t kLfdNumSize = 5;
constexpr std::size_t kSkipBeforeCount = 26;
constexpr std::size_t kCountSize = 6;
constexpr std::size_t kSkipAfterCount = 6;
// Data record pieces.
constexpr std::size_t kSkipBeforeLength = 16;
constexpr std::size_t kLengthSize = 3;
constexpr std::size_t kLineEndSize = 2;

// Skips exactly `count` characters; a stream that ends before is failed,
// so a piece cut short never passes for a complete one.
bool skip(std::istream& in, std::streamsize count) {
    in.ignore(count);
    if (in.gcount() != count) in.setstate(std::ios::failbit);
    return !in.fail();
}

// The number of a piece of `size` characters, as atol reads it from the
// characters the stream still delivered.
long readNumber(std::istream& in, std::size_t size) {
    char piece[16] = {};
    in.read(piece, static_cast<std::streamsize>(size));
    return ElsterBescheidObject::leadingInteger(piece, static_cast<std::size_t>(in.gcount()));
}

// A value length of three digits; a negative or unreadable length is -1.
long readLength(std::istream& in) {
    const long length = readNumber(in, kLengthSize);
    if (in.fail() || length < 0) {
        in.setstate(std::ios::failbit);
        return -1;
    }
    return length;
}

bool atEnd(std::istream& in) { return in.peek() == std::char_traits<char>::eof(); }

}  // namespace

ElsterBescheidReader::HeaderResult ElsterBescheidReader::readBlockHeader(std::istream& in,
                                                                        ElsterBescheidBlockHeader& header) {
    if (in.fail() || in.bad()) return STREAM_FAILED;
    if (atEnd(in)) {
        in.clear();
        return STREAM_END;
    }
    if (in.get() != 'D') return NO_BLOCK;

    skip(in, kSkipBeforeLfdNum);
    long lfdNum = readNumber(in, kLfdNumSize);
    if (lfdNum == 0) lfdNum = 1;
    if (lfdNum < 1 || lfdNum > 3) return BAD_LFDNUM;

    skip(in, kSkipBeforeCount);
    const long count = readNumber(in, kCountSize);
    if (count < 1 || count > kMaxRecords) return BAD_COUNT;

    // A header cut short in its last piece leaves the stream failed; the
    // first data record then cannot be read.
    skip(in, kSkipAfterCount);
    header.lfdNum = static_cast<std::uint16_t>(lfdNum);
    header.recordCount = static_cast<std::uint16_t>(count);
    return HEADER_OK;
}

bool ElsterBescheidReader::readRecord(std::istream& in, ElsterBescheidRecord& record) {
    char number[ElsterBescheidObject::kNumberSize] = {};
    in.read(number, sizeof number);
    record.elsterNumber.assign(number, strnlen(number, static_cast<std::size_t>(in.gcount())));
    record.value.clear();
    if (!skip(in, kSkipBeforeLength)) return false;

    const long valueLength = readLength(in);
    if (valueLength < 0) return false;
    // At most 999 characters: the length piece has three digits.
    if (valueLength > 0) {
        record.value.resize(static_cast<std::size_t>(valueLength));
        in.read(&record.value[0], valueLength);
        if (in.fail()) return false;
    }

    const long secondLength = readLength(in);
    if (secondLength < 0) return false;
    skip(in, secondLength);
    skip(in, kLineEndSize);
    return !in.fail() && !in.bad();
}

const std::string& ElsterBescheidReader::headerMessage(HeaderResult result) {
    static const std::string none;
    static const std::string noBlock = w1252("Fehler: Kein gültiger Bescheiddatensatz");
    static const std::string badLfdNum =
        w1252("Fehler: Die laufende Nummer der Bescheid-Rückübermittlung ist ungültig.");
    static const std::string badCount =
        w1252("Fehler: Die Anzahl der Bescheid-Rückübermittlungs-Datensätze ist ungültig.");
    switch (result) {
        case NO_BLOCK:
            return noBlock;
        case BAD_LFDNUM:
            return badLfdNum;
        case BAD_COUNT:
            return badCount;
        default:
            return none;
    }
}

const std::string& ElsterBescheidReader::recordsMessage() {
    static const std::string message =
        w1252("Fehler: Die Bescheid-Rückübermittlungs-Datensätze konnten nicht gelesen werden.");
    return message;
}

int ElsterBescheidReader::readStream(std::istream& in, const Sink& sink, const Reporter& report) {
    ElsterBescheidRecord record;
    for (;;) {
        ElsterBescheidBlockHeader header;
        const HeaderResult result = readBlockHeader(in, header);
        if (result == STREAM_END) return 0;
        if (result == STREAM_FAILED) return 3;
        if (result != HEADER_OK) {
            report(headerMessage(result));
            return 3;
        }
        for (std::uint16_t i = 0; i < header.recordCount; ++i) {
            if (!readRecord(in, record) || (!record.value.empty() && !sink(header.lfdNum, record))) {
                report(recordsMessage());
                return 3;
            }
        }
        if (atEnd(in)) {
            in.clear();
            return 0;
        }
    }
}
