// The StarMoney export: 21 fields a line, the fourteen purpose fields
// joined, and lines of another width refused with their counts.

#include "import/tests/ImportTest.h"

#include "services/DMDate.h"

namespace {

using importtest::ImportTest;

// A line of the export; `extra` fields more (or fewer, when negative).
std::string exportLine(const std::string& date, const std::string& payee, const std::string& amount, int extra = 0) {
    // Four leading fields, fourteen quoted purpose fields and three trailing ones make the 21
    // fields of a line.
    std::string line = date + "|" + payee + "|" + amount + "|EUR";
    for (int i = 1; i <= 14; ++i) line += "|\"VWZ" + std::to_string(i) + "\"";
    line += "|Lastschrift|Haushalt|Strom";
    for (int i = 0; i < extra; ++i) line += "|mehr";
    // The carriage return is not added yet, so rfind finds the separator before "Strom" and the
    // line keeps 20 fields.
    if (extra < 0) line.erase(line.rfind('|'));
    return line + "\r\n";
}

// The title line has the same shape, with column names in the first three fields.
const std::string kTitle = exportLine("BuchDatum", "AgName1", "Betrag");

TEST_F(ImportTest, EachExportLineBecomesABookingWithItsPurposesJoined) {
    // The title is not a booking, so the three lines give two rows.
    ASSERT_EQ(import("umsatz.ssx", kTitle + exportLine("05.03.2012", "\"Stadtwerke\"", "-45,00") +
                                       exportLine("06.03.2012", "Bank", "1,50"),
                     real()),
              1)
        << error();
    ASSERT_EQ(branch.rows("DataSets"), 2);
    // The quotes around the payee are gone in the booking.
    EXPECT_EQ(booking(1, "Empfaenger").getString(), "Stadtwerke");
    EXPECT_EQ(booking(1, "Verwendungszweck").getString(),
              "VWZ1VWZ2VWZ3VWZ4VWZ5VWZ6VWZ7VWZ8VWZ9VWZ10VWZ11VWZ12VWZ13VWZ14");
    EXPECT_EQ(booking(1, "Buchungstext").getString(), "Lastschrift");
    EXPECT_EQ(booking(1, "Kategorie").getString(), "Haushalt");
    // The last field of a CRLF line must come out without the carriage return.
    EXPECT_EQ(booking(1, "Unterkategorie").getString(), "Strom") << "no carriage return left";
    EXPECT_EQ(booking(2, "Datum").getDate().Hash(), DMDate(6u, 3u, 2012u).Hash());
    EXPECT_DOUBLE_EQ(booking(2, "Betrag").getCurrency(), 1.5);
    EXPECT_EQ(branch.value("Importsessions.1.ImportTyp").getInt(), Import::eStarMoney);
}

TEST_F(ImportTest, AnExportLineOfAnotherWidthEndsTheImport) {
    // Each pair is the change in field count and the count the message must report.
    const std::pair<int, int> widths[] = {{-1, 20}, {1, 22}, {5, 22}};
    for (const auto& [extra, found] : widths) {
        SCOPED_TRACE(found);
        // A new file for each width, so the row count below starts again from zero.
        branch.manager().newFile();
        EXPECT_EQ(import("umsatz.ssx", kTitle + exportLine("05.03.2012", "A", "1") + exportLine("06.03.2012", "B", "2", extra),
                         real()),
                  0);
        EXPECT_EQ(error(), "Fehler beim Analysieren der Daten aus der XML-Datei.\nZeile 3: Erwartete Werte:21    "
                           "Vorhandene Werte " + std::to_string(found));
        EXPECT_EQ(branch.rows("DataSets"), 1) << "the row of the line before stays";
    }
}

TEST_F(ImportTest, AStarMoneySimulationShowsTheTitlesInBookingColumnOrder) {
    // A simulation only fills the preview, whose column headers come from the title line.
    ASSERT_EQ(import("umsatz.ssx", kTitle + exportLine("05.03.2012", "A", "1"), simulation()), 2);
    EXPECT_EQ(preview().getColumnHeader(Import::eEmpfaenger), "AgName1");
    EXPECT_EQ(preview().getColumnHeader(Import::eDatum), "BuchDatum");
    EXPECT_EQ(preview().getString(0, Import::eEmpfaenger), "A");
}

}  // namespace
