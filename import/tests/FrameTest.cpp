// The frame under every reader: what a real import writes (bookings, ids,
// the session, the flags), what a simulation leaves alone, line limits,
// amounts, and rows that cannot be written whole.

#include "import/tests/ImportTest.h"

#include "import/ImportIntoDMHelper.h"

#include "datamodel/values/DMCurrency.h"
#include "services/Clock.h"
#include "services/DMDate.h"
#include "services/Encoding.h"
#include "testkit/SchemaBuilder.h"

#include <cmath>

namespace {

using importtest::assign;
using importtest::ImportTest;

// 5 March 2012, 23:30 UTC: already the 6th in Berlin.
constexpr std::time_t kLateOnTheFifth = 1330990200;

// Drives real and simulated CSV imports through the ImportTest fixture and checks what lands in
// the import branch: bookings with UniqueID and ImportID, the NextUniqueID and NextImportID
// counters, the NeueDatenVorhanden flag, the last import date, and one session row per import. A
// fixed clock pins the stamped date. Other tests cover the line-length limit, the amount notations
// that ImportIntoDMHelper reads, rows dropped for a refused amount, and a hand-built schema
// lacking fields, to show that a row that cannot be written whole is removed. The three bookings
// below carry a negative amount, a thousands dot with a decimal comma, and a single decimal digit.
const std::string kThreeBookings =
    "05.03.2012;Stadtwerke;-45,00\n"
    "06.03.2012;Arbeitgeber GmbH;2.500,00\n"
    "07.03.2012;Apotheke;-12,5\n";
// Input column 0 is the date, column 1 the payee and column 2 the amount.
const ColumnAssignment kDatePayeeAmount =
    assign({{0, Import::eDatum}, {1, Import::eEmpfaenger}, {2, Import::eBetrag}});

TEST_F(ImportTest, ARealImportWritesTheBookingsTheirIdsAndOneSession) {
    // The fixed clock holds for the whole test, so both imports below stamp the same date.
    const cClock::Fixed clock(kLateOnTheFifth);
    const std::string path = branch.file("konto.csv", kThreeBookings);
    ASSERT_EQ(importPath(path, real(&kDatePayeeAmount)), 1) << error();
    EXPECT_EQ(error(), "");

    ASSERT_EQ(branch.rows("DataSets"), 3);
    EXPECT_EQ(booking(2, "Empfaenger").getString(), "Arbeitgeber GmbH");
    // "2.500,00" reads as 2500, with the dot grouping thousands and the comma as the decimal mark.
    EXPECT_DOUBLE_EQ(booking(2, "Betrag").getCurrency(), 2500.0);
    EXPECT_EQ(booking(3, "Datum").getDate().Hash(), DMDate(7u, 3u, 2012u).Hash());
    // Ids start at 1 and follow row order, and all three rows share the import id of this first
    // session.
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(booking(row, "UniqueID").getInt(), row);
        EXPECT_EQ(booking(row, "ImportID").getInt(), 1);
    }
    // Each counter points one past the highest id handed out: 3 bookings give 4, and one session
    // gives 2.
    EXPECT_EQ(branch.value("NextUniqueID").getInt(), 4);
    EXPECT_EQ(branch.value("NextImportID").getInt(), 2);
    EXPECT_TRUE(branch.value("NeueDatenVorhanden").getBool());
    const DMDate fifth(5u, 3u, 2012u);
    // The clock stands at 23:30 UTC on the 5th, and the stamped date is the 5th, so it is taken in
    // UTC, not local time.
    EXPECT_EQ(branch.value("LetztesImportDatum").getDate().Hash(), fifth.Hash()) << "the date in UTC";

    ASSERT_EQ(branch.rows("Importsessions"), 1);
    EXPECT_EQ(branch.value("Importsessions.1.ImportDatum").getDate().Hash(), fifth.Hash());
    // ImportInfo is the infoText that importPath sets for a real import.
    EXPECT_EQ(branch.value("Importsessions.1.ImportInfo").getString(), "Import vom 05.03.2012");
    EXPECT_EQ(branch.value("Importsessions.1.ImportID").getInt(), 1);
    EXPECT_EQ(branch.value("Importsessions.1.ImportTyp").getInt(), Import::eCSV);
    EXPECT_EQ(branch.value("Importsessions.1.ImportFileName").getString(), path);
    EXPECT_EQ(facade.getLastImportedDataSetsCount(), 3);
    EXPECT_EQ(facade.getLastImportedSessionID(), 1);

    // The next import is a session of its own with the next ids.
    ASSERT_EQ(importPath(path, real(&kDatePayeeAmount)), 1);
    // Running the same file again appends to the table: the next booking is row 4 with UniqueID 4
    // and ImportID 2, and its session is row 2.
    EXPECT_EQ(booking(4, "UniqueID").getInt(), 4);
    EXPECT_EQ(booking(4, "ImportID").getInt(), 2);
    EXPECT_EQ(branch.value("Importsessions.2.ImportID").getInt(), 2);
}

// A file of only blank and whitespace lines still returns 1 and stamps the date, but it adds no
// session, leaves NextImportID alone and keeps the new-data flag false.
TEST_F(ImportTest, AnImportThatWritesNothingStillStampsTheDate) {
    const cClock::Fixed clock(kLateOnTheFifth);
    EXPECT_EQ(import("leer.csv", " \t\n\n", real(&kDatePayeeAmount)), 1);
    EXPECT_EQ(branch.value("LetztesImportDatum").getDate().Hash(), DMDate(5u, 3u, 2012u).Hash());
    EXPECT_FALSE(branch.value("NeueDatenVorhanden").getBool());
    EXPECT_EQ(branch.rows("Importsessions"), 0);
    EXPECT_EQ(branch.value("NextImportID").getInt(), 1);

    branch.manager().newFile();
    // The suffix turns the name of a written file into a name that was never written, so opening
    // fails with 0, and the date stamped earlier stays as it was.
    EXPECT_EQ(importPath(branch.file("x", "") + ".fehlt", real(&kDatePayeeAmount)), 0);
    EXPECT_EQ(error(), w1252("Die Importdatei konnte nicht geöffnet werden."));
    EXPECT_EQ(branch.value("LetztesImportDatum").getDate().Hash(), DMDate(5u, 3u, 2012u).Hash());
}

// A simulation returns 2 and touches nothing in the branch: no rows, no sessions, no counter
// change, no flag and no date.
TEST_F(ImportTest, ASimulationFillsThePreviewAndLeavesTheDataModelAlone) {
    EXPECT_EQ(import("konto.csv", kThreeBookings, simulation(&kDatePayeeAmount)), 2);
    EXPECT_EQ(branch.rows("DataSets"), 0);
    EXPECT_EQ(branch.rows("Importsessions"), 0);
    EXPECT_EQ(branch.value("NextUniqueID").getInt(), 1);
    EXPECT_EQ(branch.value("NextImportID").getInt(), 1);
    EXPECT_FALSE(branch.value("NeueDatenVorhanden").getBool());
    EXPECT_TRUE(branch.value("LetztesImportDatum").getDate().isEmpty());
    // The values as the data model shows them, each in its input column.
    ASSERT_EQ(preview().getRowCount(), 3);
    // Preview cells hold the text that DataType gives for the converted value, so the expected
    // text is built the same way.
    EXPECT_EQ(preview().getString(0, 0), DataType(DMDate(5u, 3u, 2012u)).asString(true, 2));
    EXPECT_EQ(preview().getString(1, 1), "Arbeitgeber GmbH");
    EXPECT_EQ(preview().getString(1, 2), DataType(DMCurrency(2500.0)).asString(true, 2));
}

// A line of 4094 characters plus CR LF still fits, while a 4095-character line below does not.
TEST_F(ImportTest, LinesLongerThanTheBufferEndTheImportWithTheirLineNumber) {
    const ColumnAssignment payee = assign({{0, Import::eEmpfaenger}});
    const std::string longest(4094, 'x');
    EXPECT_EQ(import("lang.csv", longest + "\r\n", real(&payee)), 1) << error();
    EXPECT_EQ(booking(1, "Empfaenger").getString(), longest);

    // Blank lines are skipped but counted; a 10 MB line ends the reading
    // at once.
    for (const std::size_t length : {std::size_t(4095), std::size_t(10) << 20}) {
        SCOPED_TRACE(length);
        const int before = branch.rows("DataSets");
        EXPECT_EQ(import("zulang.csv", "a\n\n \t\n" + std::string(length, 'x') + "\nb\n", real(&payee)), 0);
        EXPECT_EQ(error(), "(Zeile   4):Fehler beim Analysieren der Daten aus der XML-Datei.\n");
        EXPECT_EQ(branch.rows("DataSets"), before) << "the CSV reader writes in its second pass";
    }
}

// The cases show both marks read as decimal: with both present, the later one is decimal and the
// earlier groups thousands, so "1.234" alone is 1.234. Trailing text is dropped, and text without
// digits reads 0.
TEST(ImportAmountTest, AmountsAreReadInEitherNotation) {
    const std::pair<const char*, double> cases[] = {
        {"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"12,5", 12.5}, {"12.5", 12.5}, {"1.234", 1.234},
        {"-45,00 EUR", -45.0}, {"EUR", 0.0},          {"", 0.0},      {"1.234,5", 1234.5}};
    for (const auto& [text, amount] : cases) EXPECT_DOUBLE_EQ(ImportIntoDMHelper::scanCurrency(text), amount) << text;
    // Four hundred nines overflow a double and come back as infinity.
    EXPECT_TRUE(std::isinf(ImportIntoDMHelper::scanCurrency(std::string(400, '9').c_str())));

    // convertStringToDataType refuses both a 13-digit amount and the infinite one, returning
    // INVALID for each.
    EXPECT_EQ(ImportIntoDMHelper::convertStringToDataType(Import::eBetrag, "2000000000000").getType(),
              DataType::INVALID);
    EXPECT_EQ(ImportIntoDMHelper::convertStringToDataType(Import::eBetrag, std::string(400, '9').c_str()).getType(),
              DataType::INVALID);
    // For the tax flag, only "1" gives true, and both "true" and "0" give false.
    for (const auto& [text, relevant] : {std::pair{"1", true}, {"true", false}, {"0", false}})
        EXPECT_EQ(ImportIntoDMHelper::convertStringToDataType(Import::eHBSteuerrelevant, text).getBool(), relevant)
            << text;
}

// When row 2's amount is refused, that row is removed and its line and text are listed, but the
// import still returns 1 and row C takes UniqueID 2, so the ids keep no gap.
TEST_F(ImportTest, ARefusedAmountRemovesItsRowAndTheImportGoesOn) {
    const std::string bytes = "05.03.2012;A;1,00\n06.03.2012;B;2000000000000\n07.03.2012;C;3,00\n";
    ASSERT_EQ(import("konto.csv", bytes, real(&kDatePayeeAmount)), 1);
    EXPECT_EQ(error(), "Fehler beim Analysieren der Daten aus der XML-Datei.<br>Zeile 2: 2000000000000<br>");
    ASSERT_EQ(branch.rows("DataSets"), 2);
    EXPECT_EQ(booking(2, "Empfaenger").getString(), "C");
    EXPECT_EQ(booking(2, "UniqueID").getInt(), 2);
    EXPECT_EQ(facade.getLastImportedDataSetsCount(), 2);
}

// An import branch whose booking rows lack "Buchungstext" and whose session
// rows lack "ImportFileName".
testkit::SchemaNode incompleteBranch(testkit::SchemaBuilder& schema) {
    using N = testkit::SchemaNode;
    testkit::SchemaTable sessions;
    sessions.rowTemplate = schema.definition(N::record(
        "Importsession", {N::date("ImportDatum"), N::string("ImportInfo"), N::integer("ImportID"), N::integer("ImportTyp")}));
    testkit::SchemaTable bookings;
    bookings.rowTemplate = schema.definition(N::record(
        "DataSet", {N::integer("UniqueID"), N::string("Empfaenger"), N::currency("Betrag"), N::integer("ImportID")}));
    return N::record("ImportExternalData",
                     {N::integer("NextUniqueID", "1"), N::integer("NextImportID", "1"), N::date("LetztesImportDatum"),
                      N::boolean("NeueDatenVorhanden"), N::table("Importsessions", sessions),
                      N::table("DataSets", bookings)});
}

// Builds its own branch from incompleteBranch instead of using the fixture, so writing a field the
// schema lacks fails.
TEST(ImportIncompleteSchemaTest, NoHalfWrittenRowStaysBehind) {
    democontent::ImportBranch branch(incompleteBranch);
    const std::string path = branch.file("konto.csv", "A;Miete\nB;Strom\n");
    ImportInputParams params;
    params.fileName = path.c_str();
    params.targetNode = branch.root();

    ImportExternData facade;
    ColumnAssignment withText = assign({{0, Import::eEmpfaenger}, {1, Import::eBuchungstext}});
    // Every row fails on its text, so each row is removed and listed with its line and text, yet
    // the call returns 1.
    EXPECT_EQ(facade.importFile(params, ';', &withText), 1);
    EXPECT_EQ(branch.rows("DataSets"), 0) << "rows without their text are removed";
    EXPECT_EQ(std::string(facade.getErrorMsg()),
              "Fehler beim Analysieren der Daten aus der XML-Datei.<br>Zeile 1: Miete<br>Zeile 2: Strom<br>");

    ColumnAssignment payeeOnly = assign({{0, Import::eEmpfaenger}});
    // With only the payee assigned the bookings fit, but the session needs ImportFileName, so the
    // call returns 0 and keeps neither a session nor a booking.
    EXPECT_EQ(facade.importFile(params, ';', &payeeOnly), 0);
    EXPECT_EQ(branch.rows("Importsessions"), 0) << "no session without its file name";
    EXPECT_EQ(branch.rows("DataSets"), 0) << "no booking without its session";
    EXPECT_NE(std::string(facade.getErrorMsg()).find("Zeile 1: Die Importsitzung"), std::string::npos)
        << facade.getErrorMsg();
}

}  // namespace
