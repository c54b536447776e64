// The import entry: formats by extension, the presets, and what it answers
// before and around an import.

#include "import/tests/ImportTest.h"

#include "import/ImportExternData.h"

#include "testkit/democontent/DemoImport.h"

namespace {

using importtest::assign;
using importtest::ImportTest;

// Checks ImportExternData, the import entry point, first on its own and then through the
// ImportTest fixture. The format list is compared entry by entry. create() is given file names to
// show which format each extension selects. A fresh facade is asked what it answers before any
// module exists, and importFile is shown to read nothing without a file name or a target node. The
// sdi and kwfz presets and the demo samples are then imported for real, and the bookings they
// write are read back from the branch.
TEST(ImportFacadeTest, TheFormatsAreListedAndChosenByExtension) {
    const auto& formats = ImportExternData::getSupportedFileFormats();
    // The ids run 0, 1, 2, 3, 5 in this order, and the loop below compares entry i of the returned
    // list with entry i here, so the order is checked as well as the content.
    const std::tuple<int, const char*, const char*> expected[] = {{0, "ssx", "Star Money"},
                                                                  {1, "csv", "Komma getrennte Liste"},
                                                                  {2, "qif", "Quicken Interchange Format"},
                                                                  {3, "sdi", "Steuer Daten Import"},
                                                                  {5, "kwfz", "Fennic Money Import"}};
    // ASSERT rather than EXPECT ends the test on a size mismatch, before the indexed loop could
    // read past the end of either list.
    ASSERT_EQ(formats.size(), std::size(expected));
    for (std::size_t i = 0; i < formats.size(); ++i) {
        EXPECT_EQ(formats[i].id, std::get<0>(expected[i]));
        EXPECT_EQ(formats[i].extension, std::get<1>(expected[i]));
        EXPECT_EQ(formats[i].description, std::get<2>(expected[i]));
    }

    // Upper-case extensions match too, and each of these falls back to eCSV: a name with no
    // extension, an unknown extension like .txt, and a dot that sits only in the directory part.
    const std::pair<const char*, Import::E_SupportedImportFormats> names[] = {
        {"Konto.CSV", Import::eCSV},   {"Konto", Import::eCSV},        {"Konto.txt", Import::eCSV},
        {"a.b/Konto", Import::eCSV},   {"Konto.SSX", Import::eStarMoney}, {"Konto.qif", Import::eQIF},
        {"Konto.sdi", Import::eSDI},   {"Konto.kwfz", Import::eKWFZ}};
    // One facade is reused for every name, so each create() must succeed and must replace the
    // format chosen by the call before it.
    ImportExternData facade;
    for (const auto& [name, format] : names) {
        ASSERT_TRUE(facade.create(std::string(name)));
        EXPECT_EQ(facade.getFormat(), format) << name;
    }
    // The extension answered after the last create() is "csv" although that name ends in .kwfz, so
    // getFileExtension does not echo the file name.
    EXPECT_STREQ(facade.getFileExtension(), "csv");
}

// A facade that has never imported still answers every query: an empty preview rather than a null
// pointer, null error text and extension, ',' as the delimiter, and session id 0.
TEST(ImportFacadeTest, BeforeAnyImportItAnswersWithoutAModule) {
    ImportExternData facade;
    // ASSERT_NE stops the test before the next two lines dereference the preview.
    ASSERT_NE(facade.getLastSimulatedImport(), nullptr);
    EXPECT_EQ(facade.getLastSimulatedImport()->getRowCount(), 0);
    EXPECT_EQ(facade.getLastSimulatedImport()->getColumnCount(), 0);
    EXPECT_EQ(facade.getErrorMsg(), nullptr);
    EXPECT_EQ(facade.getFileExtension(), nullptr);
    EXPECT_EQ(facade.getBestDelimiter(), ',');
    EXPECT_EQ(facade.getLastImportedSessionID(), 0);
    // With default parameters, the Elster import returns 0, the same failure value that importFile
    // gives below.
    EXPECT_EQ(facade.importElsterXmlFile(ImportInputParams()), 0);
}

// Two guards are checked in turn, a file name without a target node and then a target node without
// a file name, and each returns 0.
TEST_F(ImportTest, WithoutTargetOrFileNameNothingIsRead) {
    const std::string path = branch.file("konto.csv", "a;b\n");
    ImportInputParams params;
    params.fileName = path.c_str();
    params.simulate = true;
    EXPECT_EQ(facade.importFile(params, ';', nullptr), 0);
    EXPECT_EQ(preview().getRowCount(), 0) << "the file was not read";
    // error() would read "(kein Modul)" for a null message, so the empty string shows that this
    // call made a module but reported nothing.
    EXPECT_EQ(error(), "");

    params.targetNode = branch.root();
    params.fileName = nullptr;
    // A fresh facade is used so that the module made by the first call cannot hide whether this
    // call makes one.
    ImportExternData fresh;
    EXPECT_EQ(fresh.importFile(params, ';', nullptr), 0);
    EXPECT_EQ(fresh.getErrorMsg(), nullptr) << "no module was made";
}

// The ',' passed in and the single assigned column are both overridden: the sdi and kwfz presets
// split on ';' and fill every field from their own column order.
TEST_F(ImportTest, ThePresetsUseTheirOwnDelimiterAndColumns) {
    const ColumnAssignment callers = assign({{0, Import::eEmpfaenger}});
    // Zweck;Betrag;Datum;Empfänger;Kategorie;Unterkategorie;Text
    ASSERT_EQ(import("daten.sdi", "Miete;-800,00;01.03.2012;Vermieter;Wohnen;Miete;Dauerauftrag\n",
                     real(&callers).delimitedBy(',')),
              1)
        << error();
    EXPECT_EQ(booking(1, "Verwendungszweck").getString(), "Miete");
    EXPECT_DOUBLE_EQ(booking(1, "Betrag").getCurrency(), -800.0);
    EXPECT_EQ(booking(1, "Empfaenger").getString(), "Vermieter");
    EXPECT_EQ(booking(1, "Buchungstext").getString(), "Dauerauftrag");
    EXPECT_EQ(branch.value("Importsessions.1.ImportTyp").getInt(), Import::eSDI);

    // The kwfz export always begins with its title row.
    const std::string row = "0;1;2;3;4;05.03.2012;6;Text;Zweck;Empf;-9,99;11;Kat;Unterkat\n";
    // Of the two identical rows, the first is taken as the title and skipped, so one booking is
    // added after the sdi one and is read as row 2.
    ASSERT_EQ(import("daten.kwfz", row + row, real(&callers).delimitedBy(',')), 1) << error();
    ASSERT_EQ(branch.rows("DataSets"), 2);
    EXPECT_EQ(booking(2, "Empfaenger").getString(), "Empf");
    // In the kwfz row, fields 7 to 10 hold text, purpose, payee and amount, and fields 12 and 13
    // hold the category and subcategory.
    EXPECT_EQ(booking(2, "Verwendungszweck").getString(), "Zweck");
    EXPECT_EQ(booking(2, "Kategorie").getString(), "Kat");
    EXPECT_EQ(booking(2, "Unterkategorie").getString(), "Unterkat");
    EXPECT_EQ(booking(2, "Buchungstext").getString(), "Text");
    EXPECT_DOUBLE_EQ(booking(2, "Betrag").getCurrency(), -9.99);
}

// The bank's CSV export of the demo installation: date, payee, text,
// purpose, category, subcategory and amount assigned.
const ColumnAssignment kSampleColumns =
    assign({{0, Import::eDatum}, {2, Import::eEmpfaenger}, {3, Import::eBuchungstext}, {4, Import::eVerwendungszweck},
            {5, Import::eKategorie}, {6, Import::eUnterkategorie}, {7, Import::eBetrag}});

// Each demo sample is first simulated, which returns 2 and puts one preview row per booking, then
// imported for real, which returns 1 and adds exactly that many bookings; written keeps the
// running total over all samples.
TEST_F(ImportTest, EverySampleOfTheDemoInstallationImports) {
    int written = 0;
    for (const democontent::SampleFile& sample : democontent::importSamples()) {
        SCOPED_TRACE(sample.name);
        const std::string path = branch.file(sample.name, sample.bytes);
        Options simulated = simulation(&kSampleColumns);
        Options imported = real(&kSampleColumns);
        // The sample's own titleLine flag decides, for both runs alike, whether its first line is
        // treated as a title.
        simulated.header = imported.header = sample.titleLine;
        ASSERT_EQ(importPath(path, simulated), 2) << error();
        EXPECT_EQ(preview().getRowCount(), sample.bookings);
        ASSERT_EQ(importPath(path, imported), 1) << error();
        EXPECT_EQ(error(), "");
        written += sample.bookings;
        EXPECT_EQ(branch.rows("DataSets"), written);
    }
    // The bank's export: its quoted purpose keeps its ";", its amounts
    // their thousands.
    EXPECT_EQ(booking(1, "Verwendungszweck").getString(), "Abschlag Strom; Kundennr. 4711");
    EXPECT_DOUBLE_EQ(booking(2, "Betrag").getCurrency(), -1234.56);
    EXPECT_EQ(booking(12, "Kategorie").getString(), "");
}

}  // namespace
