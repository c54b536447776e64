#pragma once
// The demo content's branch of imported bank data: below "/.System" the
// record "ImportExternalData" with the counters, the tables of import
// sessions and bookings and the home-banking accounts; and the sample bank
// files of the demo installation, one of each importable kind.

#include <string>
#include <vector>

namespace testkit {
class SchemaBuilder;
struct SchemaNode;
}  // namespace testkit

namespace democontent {

// Where the branch lies in the tax data.
constexpr const char* kImportRoot = "/.System.ImportExternalData";

testkit::SchemaNode importBranch(testkit::SchemaBuilder& schema);

// Below the program folder.
constexpr const char* kSampleFolder = "Beispieldaten";

struct SampleFile {
    const char* name;
    std::string bytes;
    // The bookings it holds.
    int bookings;
    // Whether its first line holds the column titles.
    bool titleLine;
};

// A bank's CSV export as such files look (Windows-1252, CR LF, a title
// line, ";" between quoted purposes and German amounts), its columns:
// Buchungstag, Wertstellung, Empfänger, Buchungstext, Verwendungszweck,
// Kategorie, Unterkategorie, Betrag, Währung. Then a QIF, a StarMoney, an
// sdi and a kwfz file.
std::vector<SampleFile> importSamples();

// Writes the samples into "Beispieldaten" of the program folder (as the
// system names it); false with the reason when one cannot be written.
bool writeImportSamples(const std::string& programFolder, std::string& error);

}  // namespace democontent
