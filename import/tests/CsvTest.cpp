// Delimited booking lists: splitting with quotes, the proposed delimiter,
// the result codes without an assignment, titles, and dates read in the
// order the whole file shows.

#include "import/tests/ImportTest.h"

#include "services/DMDate.h"
#include "services/Encoding.h"

#include <vector>

namespace {

using importtest::assign;
using importtest::ImportTest;

// Reads one preview data row across the table's full width, so the cells past a narrow row come
// back empty.
std::vector<std::string> previewRow(const ImportRecordSet& preview, int row) {
    std::vector<std::string> cells;
    for (int column = 0; column < preview.getColumnCount(); ++column) cells.push_back(preview.getString(row, column));
    return cells;
}

TEST_F(ImportTest, LinesAreSplitAtDelimitersOutsideQuotes) {
    std::string sixty;
    std::vector<std::string> firstFortyNine;
    // Builds the 60-column line "c0;c1;...;c59" and the first 49 cells expected from it, the limit
    // of the open layout.
    for (int i = 0; i < 60; ++i) {
        sixty += (i ? ";c" : "c") + std::to_string(i);
        if (i < 49) firstFortyNine.push_back("c" + std::to_string(i));
    }
    // Quoted delimiters stay in the cell, doubled quotes become one, an unclosed quote runs to the
    // end of the line, a trailing delimiter adds an empty cell, and a carriage return before the
    // line feed is not part of the last cell.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a;\"b;c\";d", {"a", "b;c", "d"}},
        {"x;\"\"\"hi\"\"\";y", {"x", "\"hi\"", "y"}},
        {"a;\"b;c;d", {"a", "b;c;d"}},
        {"a;b;", {"a", "b", ""}},
        {"a;b\r", {"a", "b"}},
        {sixty, firstFortyNine},
    };
    for (const auto& [line, columns] : cases) {
        SCOPED_TRACE(line);
        // Each case is simulated without an assignment so the split row can be read from the
        // preview; each gives result 3.
        ASSERT_EQ(import("zeile.csv", line + "\n", simulation()), 3);
        EXPECT_EQ(previewRow(preview(), 0), columns);
    }
}

TEST_F(ImportTest, ASimulationProposesTheDelimiterThatEveryPairOfLinesSharesEqually) {
    const std::pair<std::string, char> cases[] = {
        // The semicolons differ between the two lines.
        {"a;b;c;d,e\na;b;c;d;e,f\n", ','},
        // A tie goes to the earlier of the usual delimiters.
        {"a;b,c\n", ','},
        {"a\tb\nc\td\n", '\t'},
        {w1252("Müller;Äpfel\nÖl;Süß\n"), ';'},
        // Without its carriage returns the blank is the only candidate.
        {"a b\r\nc d\r\n", ' '},
        {"a|b|c\nd|e|f\ng|h|i\n", '|'},
    };
    for (const auto& [bytes, delimiter] : cases) {
        SCOPED_TRACE(bytes);
        // The caller's delimiter '#' never occurs in these bytes, so the proposal comes only from
        // the scan; the umlaut case, encoded by w1252, shows that non-ASCII bytes between the
        // semicolons do not change it.
        ASSERT_EQ(import("liste.csv", bytes, simulation().delimitedBy('#')), 3);
        EXPECT_EQ(facade.getBestDelimiter(), delimiter);
    }
    // A file of one empty line in a simulation returns 2, not 3.
    ASSERT_EQ(import("leer.csv", "\n", simulation().delimitedBy('#')), 2);
    EXPECT_EQ(facade.getBestDelimiter(), '#') << "nothing scanned: the caller's delimiter";
}

TEST_F(ImportTest, WithoutAnAssignmentNothingIsWrittenAndThePreviewShowsTheRawColumns) {
    const std::string bytes = "05.03.2012;Miete;-800,00\n";
    // Without a column assignment, a real import returns 3 and writes neither bookings nor a
    // session row.
    EXPECT_EQ(import("konto.csv", bytes, real()), 3);
    EXPECT_EQ(branch.rows("DataSets"), 0);
    EXPECT_EQ(branch.rows("Importsessions"), 0);

    // The same bytes, simulated, still fill the preview, split as they stand in the file.
    EXPECT_EQ(import("konto.csv", bytes, simulation()), 3);
    EXPECT_EQ(previewRow(preview(), 0), (std::vector<std::string>{"05.03.2012", "Miete", "-800,00"}));

    EXPECT_EQ(import("leer.csv", " \n", real()), 1) << "no line, no missing assignment";
    EXPECT_EQ(import("leer.csv", " \n", simulation()), 2);

    // An empty assignment is still one: each line gets a row with its ids.
    const ColumnAssignment none = assign({});
    // Each of the two lines drew one id, so the second row's UniqueID is 2, and its unassigned
    // text fields are empty.
    EXPECT_EQ(import("konto.csv", bytes + bytes, real(&none)), 1);
    ASSERT_EQ(branch.rows("DataSets"), 2);
    EXPECT_EQ(booking(2, "UniqueID").getInt(), 2);
    EXPECT_EQ(booking(2, "Empfaenger").getString(), "");
}

TEST_F(ImportTest, TheTitleLineIsLeftOutOfTheDataAndNamesThePreviewColumns) {
    const std::string bytes = "Datum;Text;Betrag\n05.03.2012;Miete;-800,00\n";
    // Column 2 maps to the amount and column 1 to the purpose; column 0, the date, is left
    // unassigned.
    const ColumnAssignment columns = assign({{2, Import::eBetrag}, {1, Import::eVerwendungszweck}});
    // With titles, the preview keeps the title row apart: one data row, and the titles name the
    // columns.
    ASSERT_EQ(import("konto.csv", bytes, simulation(&columns).withHeader()), 2);
    EXPECT_TRUE(preview().hasHeader());
    EXPECT_EQ(preview().getRowCount(), 1);
    EXPECT_EQ(preview().getColumnHeader(2), "Betrag");
    EXPECT_EQ(preview().getString(0, 1), "Miete");

    ASSERT_EQ(import("konto.csv", bytes, real(&columns).withHeader()), 1);
    ASSERT_EQ(branch.rows("DataSets"), 1);
    // "-800,00" is read as -800 because its comma has two digits after it.
    EXPECT_DOUBLE_EQ(booking(1, "Betrag").getCurrency(), -800.0);
    EXPECT_EQ(booking(1, "Verwendungszweck").getString(), "Miete");
}

TEST_F(ImportTest, AllDatesOfAFileAreReadInTheOrderTheFileShows) {
    const ColumnAssignment date = assign({{0, Import::eDatum}});
    // Only the second line shows that the month comes first.
    ASSERT_EQ(import("us.csv", "01/02/2004\n01/15/2004\n", real(&date)), 1);
    // The first line comes out as 2 January, not the 1 February that SmartDate alone gives while
    // the order is still unknown, so these dates are settled only after the second line shows the
    // order.
    EXPECT_EQ(booking(1, "Datum").getDate().Hash(), DMDate(2u, 1u, 2004u).Hash());
    EXPECT_EQ(booking(2, "Datum").getDate().Hash(), DMDate(15u, 1u, 2004u).Hash());
}

}  // namespace
