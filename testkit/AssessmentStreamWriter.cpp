#include "testkit/AssessmentStreamWriter.h"

#include <cstdio>

namespace testkit {

namespace {

// The number right-aligned with zeros in front; a negative number keeps
// its sign at the front ("-0004"), as a sender writing "%0*ld" would.
std::string digits(long value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*ld", width, value);
    return text;
}

// Left-aligned, filled with spaces, cut to the width.
std::string padded(const std::string& text, std::size_t width) {
    std::string piece = text.substr(0, width);
    piece.resize(width, ' ');
    return piece;
}

}  // namespace

std::string AssessmentStreamWriter::header(long lfdNum, long recordCount, char first) {
    std::string line(1, first);
    line += "2024";                      // 1: year of assessment
    line += "0001";                      // 5: form
    line += "1";                         // 9: kind of transmission
    line += "9198012345678";             // 10: tax number
    line += "01";                        // 23
    line += "0000";                      // 25
    line += "00";                        // 29
    line += "20250315";                  // 31: date of assessment
    line += "120000";                    // 39: time
    line += "20250316";                  // 45: date of transmission
    line += padded("TELNR-0000001", 15); // 53: transfer ticket
    line += digits(lfdNum, 5);           // 68: running number
    line += padded("BESCHEID", 16);      // 73
    line += "0000000000";                // 89
    line += digits(recordCount, 6);      // 99: data records
    line += "0000";                      // 105
    line += "\r\n";                      // 109: line end
    return line;
}

std::string AssessmentStreamWriter::dataRecord(const Record& record) {
    std::string line = padded(record.number, 10);
    line += padded("000000000000001", 15);
    line += "1";
    line += digits(static_cast<long>(record.value.size()), 3);
    line += record.value;
    line += digits(static_cast<long>(record.secondText.size()), 3);
    line += record.secondText;
    line += "\r\n";
    return line;
}

AssessmentStreamWriter& AssessmentStreamWriter::block(long lfdNum, const std::vector<Record>& records) {
    headerOnly(lfdNum, static_cast<long>(records.size()));
    for (const Record& r : records) record(r);
    return *this;
}

AssessmentStreamWriter& AssessmentStreamWriter::headerOnly(long lfdNum, long recordCount, char first) {
    m_bytes += header(lfdNum, recordCount, first);
    return *this;
}

AssessmentStreamWriter& AssessmentStreamWriter::record(const Record& record) {
    m_bytes += dataRecord(record);
    return *this;
}

AssessmentStreamWriter& AssessmentStreamWriter::raw(const std::string& bytes) {
    m_bytes += bytes;
    return *this;
}

}  // namespace testkit
