#pragma once
// Writes assessment data streams as the tax administration sends them
// back: blocks of a 111-character header record ("D", the running number
// at offset 68 in 5 digits, the record count at offset 99 in 6 digits,
// the other pieces filled with plausible text) and data records (ELSTER
// number in 10 characters, 16 characters of other data, value length in 3
// digits, the value, the length of a second text in 3 digits, that text,
// CR LF). Numbers are written as given, so a test can also write running
// numbers and counts that a reader must refuse.

#include <string>
#include <vector>

namespace testkit {

class AssessmentStreamWriter {
public:
    struct Record {
        std::string number;
        std::string value;
        std::string secondText;
    };

    // A header announcing `recordCount` records; `first` replaces the "D".
    static std::string header(long lfdNum, long recordCount, char first = 'D');
    static std::string dataRecord(const Record& record);

    // A header with the number of the records, then the records.
    AssessmentStreamWriter& block(long lfdNum, const std::vector<Record>& records);
    AssessmentStreamWriter& headerOnly(long lfdNum, long recordCount, char first = 'D');
    AssessmentStreamWriter& record(const Record& record);
    AssessmentStreamWriter& raw(const std::string& bytes);

    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

}  // namespace testkit
