#pragma once
// The inputs of the code-lookup tables: bank codes (a CSV file "BLZ;Name",
// or the Bundesbank's fixed-width directory), postcodes ("PLZ;Bundesland;
// Ort") and tax offices ("PLZ;Ort;Nummer;Name;Strasse;Amtsort"). CSV files
// are UTF-8 with ";" and one header line; the directory is ISO-8859-1.
//
// Every text is held in Windows-1252, as the library hands it out. A
// reader refuses the whole file at the first fault with an InputError that
// names the file and the line.

#include <cstdint>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace codelookup {

// Its text is UTF-8, for the console of the build.
class InputError : public std::runtime_error {
public:
    // "<file>, Zeile <line>: <reason>"; line 0 names the file alone.
    InputError(const std::string& file, int line, const std::string& reason);
};

struct BankRow {
    std::uint32_t blz;
    std::string name;
    int line;
};

struct PostcodeRow {
    std::uint32_t plz;
    std::uint8_t bundesland;
    std::string city;
    int line;
};

struct TaxOfficeRow {
    std::uint32_t plz;
    std::string ort;
    std::uint32_t faNummer;
    std::string faName;
    std::string faStrasse;
    std::string faOrt;
    int line;
};

std::vector<BankRow> readBankCsv(std::istream& in, const std::string& file);
// Only the banks themselves (column 9 "1"); their branches are skipped.
std::vector<BankRow> readBankDirectory(std::istream& in, const std::string& file);
std::vector<PostcodeRow> readPostcodeCsv(std::istream& in, const std::string& file);
std::vector<TaxOfficeRow> readTaxOfficeCsv(std::istream& in, const std::string& file);

// Opens the file and hands it to the reader; a file that cannot be opened
// is an InputError too.
template <typename Row>
std::vector<Row> readFile(const std::string& path,
                          std::vector<Row> (*reader)(std::istream&, const std::string&));

// The three tables as the library holds them: sorted by their key, stably
// (the places of one postcode keep the order of the input).
struct Tables {
    std::vector<BankRow> banks;
    std::vector<PostcodeRow> postcodes;
    std::vector<TaxOfficeRow> taxOffices;
};

// Sorts the tables; a bank code or postcode given twice, or an empty
// table, is an InputError naming the file it came from.
void sortTables(Tables& tables, const std::string& bankFile, const std::string& postcodeFile,
                const std::string& taxOfficeFile);

}  // namespace codelookup
