#include "lookup/generator/LookupInput.h"

#include "services/Encoding.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace codelookup;

// The message of the InputError the reader throws for the text; "" when it
// reads the text.
template <typename Row>
std::string refusal(std::vector<Row> (*reader)(std::istream&, const std::string&), const std::string& text) {
    // The reader is handed the name "Eingabe.csv", so every refusal message starts with it.
    std::istringstream in(text);
    try {
        reader(in, "Eingabe.csv");
    } catch (const InputError& error) {
        return error.what();
    }
    return std::string();
}

// One line of the Bundesbank directory: code, flag and short name at their
// columns, the rest filled.
std::string directoryLine(const std::string& code, char flag, const std::string& shortName) {
    // Layout by offsets: code 0–7, flag 8, filler 9–66, a fixed field 67–71, spaces 72–106, short
    // name 107–133, zeros up to 168 characters; shortName must have at most 27 characters and code
    // exactly 8, or the columns shift.
    std::string line = code + flag + std::string(58, 'x') + "10591" + std::string(35, ' ');
    line += shortName + std::string(27 - shortName.size(), ' ');
    line += std::string(168 - line.size(), '0');
    // Lines end in CRLF, as the directory test expects the reader to accept.
    return line + "\r\n";
}

TEST(LookupInput, ReadsTheThreeCsvKinds) {
    std::istringstream banks("\xef\xbb\xbf" "BLZ;Name\r\n20050550;Haspa Hamburg\r\n10000000;BBk Berlin\r\n\r\n");
    const std::vector<BankRow> bankRows = readBankCsv(banks, "Banken.csv");
    ASSERT_EQ(2u, bankRows.size());
    EXPECT_EQ(20050550u, bankRows[0].blz);
    EXPECT_EQ("Haspa Hamburg", bankRows[0].name);
    EXPECT_EQ(3, bankRows[1].line);

    // A leading zero in the postcode is dropped in the number, and the UTF-8 city is stored
    // converted.
    std::istringstream postcodes("PLZ;Bundesland;Ort\n01067;13;Dresden\n80331;2;München\n");
    const std::vector<PostcodeRow> postcodeRows = readPostcodeCsv(postcodes, "Postleitzahlen.csv");
    ASSERT_EQ(2u, postcodeRows.size());
    EXPECT_EQ(1067u, postcodeRows[0].plz);
    EXPECT_EQ(13, postcodeRows[0].bundesland);
    EXPECT_EQ(w1252("München"), postcodeRows[1].city);  // stored in Windows-1252

    std::istringstream offices("PLZ;Ort;Nummer;Name;Strasse;Amtsort\n01723;Grumbach;3220;FA Meißen;Weg 1;Meißen\n");
    const std::vector<TaxOfficeRow> officeRows = readTaxOfficeCsv(offices, "Finanzaemter.csv");
    ASSERT_EQ(1u, officeRows.size());
    EXPECT_EQ(3220u, officeRows[0].faNummer);
    EXPECT_EQ(w1252("Meißen"), officeRows[0].faOrt);
}

// The header must match exactly, and an empty input is refused without a line number; a bank code
// needs eight digits, no leading zero and no letter.
TEST(LookupInput, RefusesFaultyCsvNamingFileAndLine) {
    const struct {
        const char* text;
        const char* message;
    } bankCases[] = {
        {"BLZ;Bank\n10000000;A\n", "Eingabe.csv, Zeile 1: Kopfzeile \"BLZ;Name\" erwartet"},
        {"", "Eingabe.csv: Kopfzeile"},
        {"BLZ;Name\n10000000;A;B\n", "Eingabe.csv, Zeile 2: 3 Felder statt 2"},
        {"BLZ;Name\n1000000;A\n", "Zeile 2: keine achtstellige Bankleitzahl: \"1000000\""},
        {"BLZ;Name\n01000000;A\n", "Zeile 2: keine achtstellige"},
        {"BLZ;Name\n1000000x;A\n", "Zeile 2: keine achtstellige"},
        {"BLZ;Name\n10000000;\n", "Zeile 2: Name fehlt"},
        {"BLZ;Name\n10000000;A\n20000000;\xe2\x82\xac Bank\n30000000;\xe2\x82\xbf Bank\n",
         "Zeile 4: Name nicht in Windows-1252 darstellbar"},
        {"BLZ;Name\n10000000;\xff\n", "Zeile 2: Name nicht in Windows-1252"},
        {"BLZ;Name\n10000000;A\tB\n", "Zeile 2: Name enthält Steuerzeichen"},
    };
    // The messages are matched as substrings, so each case pins down only the part it spells out.
    for (const auto& c : bankCases) EXPECT_NE(std::string::npos, refusal(readBankCsv, c.text).find(c.message)) << c.text;

    const struct {
        const char* text;
        const char* message;
    } postcodeCases[] = {
        {"PLZ;Bundesland;Ort\n1067;13;Dresden\n", "Zeile 2: keine fünfstellige Postleitzahl: \"1067\""},
        {"PLZ;Bundesland;Ort\n00000;13;Nirgends\n", "Zeile 2: keine fünfstellige Postleitzahl"},
        {"PLZ;Bundesland;Ort\n01067;17;Dresden\n", "Zeile 2: Bundesland \"17\" nicht zwischen 1 und 16"},
        {"PLZ;Bundesland;Ort\n01067;0;Dresden\n", "Bundesland \"0\""},
        {"PLZ;Bundesland;Ort\n01067;x;Dresden\n", "Bundesland \"x\""},
        {"PLZ;Bundesland;Ort\n01067;13\n", "Zeile 2: 2 Felder statt 3"},
    };
    for (const auto& c : postcodeCases)
        EXPECT_NE(std::string::npos, refusal(readPostcodeCsv, c.text).find(c.message)) << c.text;

    EXPECT_NE(std::string::npos,
              refusal(readTaxOfficeCsv, "PLZ;Ort;Nummer;Name;Strasse;Amtsort\n01067;Dresden;320;FA;Weg;Dresden\n")
                  .find("Zeile 2: keine vierstellige Finanzamtsnummer: \"320\""));
    // The good lines stay readable.
    EXPECT_EQ("", refusal(readBankCsv, "BLZ;Name\n10000000;A\n"));
}

// Three lines but two rows: a record with flag 2 is left out, while flag 3 is refused; the
// directory's bytes are already Windows-1252 and are kept as they stand.
TEST(LookupInput, ReadsTheBundesbankDirectory) {
    const std::string directory = directoryLine("10000000", '1', "BBk Berlin") +
                                  directoryLine("10000000", '2', "BBk Filiale") +
                                  directoryLine("37050198", '1', "Sparkasse K\xf6lnBonn");
    std::istringstream in(directory);
    const std::vector<BankRow> rows = readBankDirectory(in, "blz.txt");
    ASSERT_EQ(2u, rows.size());
    EXPECT_EQ("BBk Berlin", rows[0].name);
    EXPECT_EQ(w1252("Sparkasse KölnBonn"), rows[1].name);
    // Directory lines have no header, so the third line counts as 3 even though the second was
    // skipped.
    EXPECT_EQ(3, rows[1].line);

    // A short line is refused with its actual length against the fixed 168.
    EXPECT_NE(std::string::npos,
              refusal(readBankDirectory, directoryLine("10000000", '1', "A") + "kurz\r\n")
                  .find("Eingabe.csv, Zeile 2: 4 Zeichen statt 168"));
    EXPECT_NE(std::string::npos,
              refusal(readBankDirectory, directoryLine("10000000", '3', "A")).find("Zeile 1: Merkmal \"3\""));
    EXPECT_NE(std::string::npos,
              refusal(readBankDirectory, directoryLine("10000000", '1', "A\x85")).find("Zeile 1: Kurzbezeichnung enthält"));
    EXPECT_NE(std::string::npos, refusal(readBankDirectory, directoryLine("1000000x", '1', "A")).find("achtstellige"));
}

TEST(LookupInput, SortsStablyAndRefusesDuplicateKeys) {
    Tables tables;
    // The tax office rows are out of order on purpose; the three rows with 1723 must keep their
    // input order after sorting, so the sort is stable.
    tables.banks = {{20000000, "B", 2}, {10000000, "A", 3}};
    tables.postcodes = {{80331, 2, "M", 2}, {1067, 13, "D", 3}};
    tables.taxOffices = {{1723, "Kesselsdorf", 3210, "", "", "Freital", 2},
                         {1067, "Dresden", 3202, "", "", "Dresden", 3},
                         {1723, "Wilsdruff", 3210, "", "", "Freital", 4},
                         {1723, "Grumbach", 3220, "", "", "Meißen", 5}};
    sortTables(tables, "b", "p", "t");
    EXPECT_EQ(10000000u, tables.banks[0].blz);
    EXPECT_EQ(1067u, tables.postcodes[0].plz);
    std::vector<std::string> places;
    for (const TaxOfficeRow& row : tables.taxOffices) places.push_back(row.ort);
    EXPECT_EQ((std::vector<std::string>{"Dresden", "Kesselsdorf", "Wilsdruff", "Grumbach"}), places);

    // Takes the tables by value, so each case sorts its own copy.
    auto sortRefusal = [](Tables faulty) {
        try {
            sortTables(faulty, "Banken.csv", "Postleitzahlen.csv", "Finanzaemter.csv");
        } catch (const InputError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    Tables twiceBank = tables;
    twiceBank.banks.push_back({20000000, "B2", 7});
    EXPECT_EQ("Banken.csv, Zeile 7: Bankleitzahl 20000000 doppelt (schon in Zeile 2)", sortRefusal(twiceBank));
    Tables twicePostcode = tables;
    twicePostcode.postcodes.insert(twicePostcode.postcodes.begin(), {1067, 13, "D2", 9});
    EXPECT_EQ("Postleitzahlen.csv, Zeile 9: Postleitzahl 1067 doppelt (schon in Zeile 3)", sortRefusal(twicePostcode));
    Tables noOffices = tables;
    noOffices.taxOffices.clear();
    // An empty table is refused with the file name only.
    EXPECT_EQ("Finanzaemter.csv: keine Einträge", sortRefusal(noOffices));
    Tables noBanks = tables;
    noBanks.banks.clear();
    EXPECT_EQ("Banken.csv: keine Einträge", sortRefusal(noBanks));
}

TEST(LookupInput, AFileThatCannotBeOpened) {
    try {
        readFile("/nonexistent/Banken.csv", readBankCsv);
        FAIL() << "read a missing file";
    } catch (const InputError& error) {
        // A file that cannot be opened is reported with its path as given.
        EXPECT_STREQ("/nonexistent/Banken.csv: Datei nicht lesbar", error.what());
    }
}

}  // namespace
