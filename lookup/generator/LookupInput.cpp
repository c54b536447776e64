/*
 * Reads the three kinds of lookup input into rows of numbers and Windows-1252 texts. LineSource
 * hands out lines with their numbers, with the carriage return and a leading byte-order mark
 * removed. readCsv checks the header and every line's field count, then lets a per-file lambda
 * turn the fields into a row, validating codes and texts. readFile opens a path for any of the
 * readers, and sortTables orders the finished tables and refuses duplicates and empty tables.
 * Every check throws an InputError at the first fault, so no file is ever half read.
 */
#include "lookup/generator/LookupInput.h"

#include "services/Encoding.h"

#include <algorithm>
#include <fstream>
#include <istream>

namespace codelookup {

// A line of zero or below gives the message without a line, as used when a file cannot be opened
// or has no entries.
InputError::InputError(const std::string& file, int line, const std::string& reason)
    : std::runtime_error(line > 0 ? file + ", Zeile " + std::to_string(line) + ": " + reason
                                  : file + ": " + reason) {}

namespace {

// One input file line by line, with the line number for messages.
class LineSource {
public:
    LineSource(std::istream& in, const std::string& file) : m_in(in), m_file(file) {}

    // The next line without its line end; false at the end of the file.
    bool next(std::string& line) {
        // getline also fails at a plain end of file; only bad() marks a read error, which then
        // names the last line read.
        if (!std::getline(m_in, line)) {
            if (m_in.bad()) throw InputError(m_file, m_line, "Datei nicht lesbar");
            return false;
        }
        ++m_line;
        // Lines of files with CRLF endings would otherwise keep the carriage return in their last
        // field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A byte-order mark is no part of the header.
        if (m_line == 1 && line.compare(0, 3, "\xef\xbb\xbf") == 0) line.erase(0, 3);
        return true;
    }
    [[noreturn]] void fail(const std::string& reason) const { throw InputError(m_file, m_line, reason); }
    int line() const { return m_line; }

private:
    std::istream& m_in;
    // A reference only: the file name passed in must outlive the source, as it does in every
    // reader here.
    const std::string& m_file;
    int m_line = 0;
};

// There is no quoting, so every ';' splits: "a;;b" gives three fields, "a;" gives "a" and an empty
// one, and an empty line gives one empty field.
std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(';', start);
        fields.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return fields;
        start = end + 1;
    }
}

// Reads the header, then hands every further non-empty line, split into
// exactly as many fields as the header names, to `row`.
template <typename Row, typename MakeRow>
std::vector<Row> readCsv(std::istream& in, const std::string& file, const char* header, MakeRow makeRow) {
    LineSource source(in, file);
    std::string line;
    // The header must match byte for byte once the carriage return and byte-order mark are gone.
    if (!source.next(line) || line != header) source.fail(std::string("Kopfzeile \"") + header + "\" erwartet");
    // The expected width comes from the header itself: "BLZ;Name" gives 2.
    const std::size_t fieldCount = splitFields(header).size();
    std::vector<Row> rows;
    while (source.next(line)) {
        // Empty lines are skipped but still counted, so later messages keep the file's own line
        // numbers.
        if (line.empty()) continue;
        const std::vector<std::string> fields = splitFields(line);
        if (fields.size() != fieldCount)
            source.fail(std::to_string(fields.size()) + " Felder statt " + std::to_string(fieldCount));
        // makeRow gets the source so that its own failures name the current line; its field
        // indexes are in range because the count was checked.
        rows.push_back(makeRow(fields, source));
    }
    return rows;
}

// Exactly `digits` decimal digits, the first not 0 unless `leadingZero`.
bool parseCode(const std::string& field, std::size_t digits, bool leadingZero, std::uint32_t& value) {
    // Only exact width and digits pass, so no sign, space or blank field gets through, and at most
    // eight digits always fit in 32 bits for stoul.
    if (field.size() != digits || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    if (!leadingZero && field[0] == '0') return false;
    value = static_cast<std::uint32_t>(std::stoul(field));
    // A code of all zeros is refused: "00000" reads as 0 and fails.
    return value != 0;
}

std::uint32_t bankCode(const std::string& field, const LineSource& source) {
    std::uint32_t value = 0;
    if (!parseCode(field, 8, false, value)) source.fail("keine achtstellige Bankleitzahl: \"" + field + "\"");
    return value;
}

// Postcodes are numbers: "01067" is 1067.
std::uint32_t postcode(const std::string& field, const LineSource& source) {
    std::uint32_t value = 0;
    // Leading zeros are allowed here, so "01067" is taken and becomes 1067.
    if (!parseCode(field, 5, true, value)) source.fail("keine fünfstellige Postleitzahl: \"" + field + "\"");
    return value;
}

// A text of the table: not empty, no control characters, in Windows-1252.
std::string text(const std::string& utf8, const char* what, const LineSource& source) {
    if (utf8.empty()) source.fail(std::string(what) + " fehlt");
    // Tab counts as a control character; the bytes of UTF-8 sequences are all 0x80 or above and
    // pass.
    if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        source.fail(std::string(what) + " enthält Steuerzeichen");
    std::string w1252;
    // A character outside Windows-1252 fails the conversion and the whole file.
    if (!Encoding::utf8ToWindows1252(utf8, w1252))
        source.fail(std::string(what) + " nicht in Windows-1252 darstellbar: \"" + utf8 + "\"");
    return w1252;
}

// Where the fields of the Bundesbank directory lie (1-based columns).
constexpr std::size_t kDirectoryLineLength = 168;
// The columns are 1-based, so every use takes the index one below.
constexpr std::size_t kFlagColumn = 9;
constexpr std::size_t kShortNameColumn = 108;
constexpr std::size_t kShortNameWidth = 27;

std::string trimRight(std::string text) {
    // For a field of spaces only, find_last_not_of gives npos and npos + 1 wraps to 0, so the text
    // ends up empty and latin1Text refuses it.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// ISO-8859-1 equals Windows-1252 but for 0x80 to 0x9F, which are control
// codes in the one and printable in the other.
std::string latin1Text(const std::string& latin1, const char* what, const LineSource& source) {
    if (latin1.empty()) source.fail(std::string(what) + " fehlt");
    for (char c : latin1) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // DEL and the C1 range 0x80 to 0x9F are refused, so the bytes kept are the same characters
        // in Windows-1252 and can be returned unchanged.
        if (byte < 0x20 || (byte >= 0x7f && byte < 0xa0)) source.fail(std::string(what) + " enthält Steuerzeichen");
    }
    return latin1;
}

template <typename Row>
void refuseDuplicates(const std::vector<Row>& rows, std::uint32_t Row::*key, const std::string& file,
                      const char* what) {
    // An empty table is refused before the loop, which starts at the second row.
    if (rows.empty()) throw InputError(file, 0, "keine Einträge");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // On a sorted table equal keys are neighbours, so comparing each row with the one before
        // finds every duplicate; the message names the later input line and cites the earlier one.
        if (rows[i].*key == rows[i - 1].*key) {
            const Row& later = rows[i].line > rows[i - 1].line ? rows[i] : rows[i - 1];
            const Row& earlier = rows[i].line > rows[i - 1].line ? rows[i - 1] : rows[i];
            throw InputError(file, later.line,
                             std::string(what) + " " + std::to_string(later.*key) + " doppelt (schon in Zeile " +
                                 std::to_string(earlier.line) + ")");
        }
    }
}

template <typename Row>
void sortByKey(std::vector<Row>& rows, std::uint32_t Row::*key) {
    // Stable, so the records of one postcode keep the input order that the library's first record
    // of a postcode depends on.
    std::stable_sort(rows.begin(), rows.end(), [key](const Row& a, const Row& b) { return a.*key < b.*key; });
}

}  // namespace

std::vector<BankRow> readBankCsv(std::istream& in, const std::string& file) {
    return readCsv<BankRow>(in, file, "BLZ;Name", [](const std::vector<std::string>& f, const LineSource& s) {
        return BankRow{bankCode(f[0], s), text(f[1], "Name", s), s.line()};
    });
}

std::vector<BankRow> readBankDirectory(std::istream& in, const std::string& file) {
    LineSource source(in, file);
    std::vector<BankRow> rows;
    std::string line;
    while (source.next(line)) {
        if (line.empty()) continue;
        // The length is checked after the carriage return is stripped, so both line ends pass.
        if (line.size() != kDirectoryLineLength)
            source.fail(std::to_string(line.size()) + " Zeichen statt " + std::to_string(kDirectoryLineLength));
        const char flag = line[kFlagColumn - 1];
        // Flag '2' lines are skipped, and any flag other than '1' or '2' fails.
        if (flag == '2') continue;  // a branch of the bank before it
        if (flag != '1') source.fail(std::string("Merkmal \"") + flag + "\" statt 1 oder 2");
        // The braced list runs its initialisers left to right, so the bank code is checked before
        // the short name, the text of columns 108 to 134 with trailing spaces cut.
        rows.push_back({bankCode(line.substr(0, 8), source),
                        latin1Text(trimRight(line.substr(kShortNameColumn - 1, kShortNameWidth)), "Kurzbezeichnung",
                                   source),
                        source.line()});
    }
    return rows;
}

std::vector<PostcodeRow> readPostcodeCsv(std::istream& in, const std::string& file) {
    return readCsv<PostcodeRow>(
        in, file, "PLZ;Bundesland;Ort", [](const std::vector<std::string>& f, const LineSource& s) {
            std::uint32_t state = 0;
            // One or two digits without a leading zero, then the range: "0" fails because its
            // value is 0, and "17" fails the upper bound.
            if (!(parseCode(f[1], 1, false, state) || parseCode(f[1], 2, false, state)) || state > 16)
                s.fail("Bundesland \"" + f[1] + "\" nicht zwischen 1 und 16");
            // Again left to right: the postcode is checked before the city.
            return PostcodeRow{postcode(f[0], s), static_cast<std::uint8_t>(state), text(f[2], "Ort", s), s.line()};
        });
}

std::vector<TaxOfficeRow> readTaxOfficeCsv(std::istream& in, const std::string& file) {
    return readCsv<TaxOfficeRow>(
        in, file, "PLZ;Ort;Nummer;Name;Strasse;Amtsort", [](const std::vector<std::string>& f, const LineSource& s) {
            std::uint32_t number = 0;
            // A tax-office number has exactly four digits and no leading zero, so 1000 to 9999.
            if (!parseCode(f[2], 4, false, number)) s.fail("keine vierstellige Finanzamtsnummer: \"" + f[2] + "\"");
            return TaxOfficeRow{postcode(f[0], s),         text(f[1], "Ort", s),         number,
                                text(f[3], "Name", s),     text(f[4], "Strasse", s),     text(f[5], "Amtsort", s),
                                s.line()};
        });
}

template <typename Row>
std::vector<Row> readFile(const std::string& path, std::vector<Row> (*reader)(std::istream&, const std::string&)) {
    // Binary mode keeps the bytes as they are, and LineSource strips carriage returns the same way
    // on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw InputError(path, 0, "Datei nicht lesbar");
    return reader(in, path);
}

// The template is defined only in this file, so each row type used elsewhere needs its explicit
// instantiation here.
template std::vector<BankRow> readFile(const std::string&, std::vector<BankRow> (*)(std::istream&, const std::string&));
template std::vector<PostcodeRow> readFile(const std::string&,
                                           std::vector<PostcodeRow> (*)(std::istream&, const std::string&));
template std::vector<TaxOfficeRow> readFile(const std::string&,
                                            std::vector<TaxOfficeRow> (*)(std::istream&, const std::string&));

void sortTables(Tables& tables, const std::string& bankFile, const std::string& postcodeFile,
                const std::string& taxOfficeFile) {
    // Each table is sorted before its duplicate check, which needs equal keys side by side.
    sortByKey(tables.banks, &BankRow::blz);
    refuseDuplicates(tables.banks, &BankRow::blz, bankFile, "Bankleitzahl");
    sortByKey(tables.postcodes, &PostcodeRow::plz);
    refuseDuplicates(tables.postcodes, &PostcodeRow::plz, postcodeFile, "Postleitzahl");
    sortByKey(tables.taxOffices, &TaxOfficeRow::plz);
    // Tax offices may repeat a postcode, one record per place, so only emptiness is checked for
    // them.
    if (tables.taxOffices.empty()) throw InputError(taxOfficeFile, 0, "keine Einträge");
}

}  // namespace codelookup
