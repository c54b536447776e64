// Quicken interchange files: account records, investment memos, category
// lists with their sums, the messages, and what a refused value ends.

#include "import/tests/ImportTest.h"

#include "services/DMDate.h"
#include "services/Encoding.h"

namespace {

using importtest::ImportTest;

// Imports Quicken interchange text through the ImportTest fixture without a column assignment,
// since the QIF reader fills the fields itself. The tests cover bank records in both date orders
// and with CR LF line ends, investment and category sections that compose their text fields, and
// messages that name the line. They also cover a refused amount, a skipped account section, and
// the preview of a simulation with its title row.
TEST_F(ImportTest, BankRecordsBecomeBookingsAlsoFromWindowsLineEnds) {
    const std::string qif =
        "!Type:Bank\r\n"
        "D03/05/2012\r\nT-45.00\r\nPStadtwerke\r\nMAbschlag Strom\r\nLHaushalt:Strom\r\n^\r\n"
        "D1/15'04\r\nT2,500.00\r\nPArbeitgeber\r\nN4711\r\n^\r\n";
    ASSERT_EQ(import("konto.qif", qif, real()), 1) << error();
    EXPECT_EQ(error(), "");
    ASSERT_EQ(branch.rows("DataSets"), 2);
    // The section type gives the category, with Bank becoming Bankkonten; the L line goes to
    // Unterkategorie and the N line to Buchungstext.
    EXPECT_EQ(booking(1, "Kategorie").getString(), "Bankkonten");
    EXPECT_EQ(booking(1, "Empfaenger").getString(), "Stadtwerke");
    EXPECT_EQ(booking(1, "Verwendungszweck").getString(), "Abschlag Strom");
    EXPECT_EQ(booking(1, "Unterkategorie").getString(), "Haushalt:Strom");
    EXPECT_DOUBLE_EQ(booking(1, "Betrag").getCurrency(), -45.0);
    // The second date shows the month first, so the first is 5 March.
    EXPECT_EQ(booking(1, "Datum").getDate().Hash(), DMDate(5u, 3u, 2012u).Hash());
    EXPECT_EQ(booking(2, "Datum").getDate().Hash(), DMDate(15u, 1u, 2004u).Hash());
    EXPECT_EQ(booking(2, "Buchungstext").getString(), "4711");
    EXPECT_EQ(branch.value("Importsessions.1.ImportTyp").getInt(), Import::eQIF);
    // getBestDelimiter answers ',' after a QIF import as well.
    EXPECT_EQ(facade.getBestDelimiter(), ',');
}

TEST_F(ImportTest, InvestmentsAndCategoryListsComposeTheirTexts) {
    const std::string qif =
        "!Type:Invst\nD15.01.2004\nYDemo AG\nQ10\nI12,50\nO4,90\nT-129,90\n^\n"
        "!Type:Cat\nNHaushalt\nDStrom und Gas\nB100\nB-20\n^\n"
        "NOhne Budget\n^\n";
    ASSERT_EQ(import("depot.qif", qif, real()), 1) << error();
    ASSERT_EQ(branch.rows("DataSets"), 2) << "a category without budget lines is no booking";
    EXPECT_EQ(booking(1, "Verwendungszweck").getString(),
              w1252("Demo AG   10 Stück  a 12,50  Nebenkosten: 4,90"));
    EXPECT_EQ(booking(2, "Kategorie").getString(), "Andere Einnahmen/Ausgaben");
    EXPECT_DOUBLE_EQ(booking(2, "Betrag").getCurrency(), 80.0);
    EXPECT_EQ(booking(2, "Buchungstext").getString().rfind("Summe aus:", 0), 0u);
    EXPECT_EQ(booking(2, "Unterkategorie").getString(), "Haushalt");
    EXPECT_EQ(booking(2, "Verwendungszweck").getString(), "Strom und Gas");
}

TEST_F(ImportTest, QifMessagesNameTheLineAndUnknownCodesAreOnlyReported) {
    EXPECT_EQ(import("a.qif", "D01.01.2004\n", real()), 0);
    EXPECT_EQ(error(), w1252("(Zeile   1):Keine gültige QIF-Datei"));

    EXPECT_EQ(import("b.qif", "!Type:Bank\nD01.01.2004\n^\nDkein Datum\n^\n", real()), 0);
    EXPECT_EQ(error(), w1252("(Zeile   4):Ungültiges Datumsformat"));
    EXPECT_EQ(branch.rows("DataSets"), 0) << "rows are written in the second pass only";

    // The unknown code X is reported with CR LF and skipped, and its record still becomes a
    // booking.
    EXPECT_EQ(import("c.qif", "!Type:Bank\nXwas\nD01.01.2004\nT1\n^\n", real()), 1);
    EXPECT_EQ(error(), "(Zeile   2):Unbekannter Eintrag:Xwas wird ignoriert\r\n");
    EXPECT_EQ(branch.rows("DataSets"), 1);

    // A header with no records after it still returns 1.
    EXPECT_EQ(import("d.qif", "!Type:Bank\n", real()), 1) << "a section without records";
}

TEST_F(ImportTest, ARefusedQifValueEndsTheImportAndKeepsTheRowsBeforeIt) {
    // The second record's amount is refused, which ends the import with 0: only the first record
    // is kept, unlike the CSV reader, which removes the row and goes on.
    const std::string qif = "!Type:Bank\nD01.01.2004\nT1\n^\nD02.01.2004\nT2000000000000\n^\nD03.01.2004\nT3\n^\n";
    EXPECT_EQ(import("konto.qif", qif, real()), 0);
    // The title row of the preview counts as row 1.
    EXPECT_EQ(error(), "Fehler beim Analysieren der Daten aus der XML-Datei.<br>Zeile 3: 2000000000000<br>");
    EXPECT_EQ(branch.rows("DataSets"), 1);
}

TEST_F(ImportTest, ASkippedSectionLeavesNothingInTheNextBooking) {
    // The line after a header still belongs to the current record.
    const std::string qif = "!Account\nNGirokonto\nTBank\n^\n!Type:Bank\nD01.01.2004\nT5\n^\n";
    ASSERT_EQ(import("konten.qif", qif, real()), 1) << error();
    ASSERT_EQ(branch.rows("DataSets"), 1);
    // The TBank line of the !Account record does not reach the bank booking: its text stays empty
    // and the amount is its own 5.
    EXPECT_EQ(booking(1, "Buchungstext").getString(), "");
    EXPECT_DOUBLE_EQ(booking(1, "Betrag").getCurrency(), 5.0);
}

TEST_F(ImportTest, AQifSimulationShowsTitlesAndValuesInItsOwnColumns) {
    // A simulation returns 2, and since the preview has a title row, getRowCount counts only the
    // one record.
    ASSERT_EQ(import("konto.qif", "!Type:Cash\nD01.01.2004\nPBäcker\nT-3,20\n^\n", simulation()), 2);
    EXPECT_TRUE(preview().hasHeader());
    EXPECT_EQ(preview().getRowCount(), 1);
    const std::pair<int, const char*> titles[] = {{0, "Kategorie"}, {2, "Datum"}, {3, "Betrag"}, {4, "Empfaenger"}};
    for (const auto& [column, title] : titles) EXPECT_EQ(preview().getColumnHeader(column), title);
    // A Cash section becomes Bargeldkonten in column 0, and the payee is compared as read, without
    // w1252.
    EXPECT_EQ(preview().getString(0, 0), "Bargeldkonten");
    EXPECT_EQ(preview().getString(0, 4), "Bäcker");
}

}  // namespace
