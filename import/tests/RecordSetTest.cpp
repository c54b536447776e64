// The preview table of a simulated import.

#include "import/ImportRecordSetImpl.h"

#include <gtest/gtest.h>

namespace {

// Checks ImportRecordSetImpl, the preview table: rows keep their own widths while the column count
// follows the widest, and only the first row can take titles.
TEST(ImportRecordSetTest, RowsOfDifferentWidthsMakeTheTableAsWideAsTheWidest) {
    ImportRecordSetImpl set;
    const int narrow = set.addRow(3);
    const int wide = set.addRow(5);
    EXPECT_EQ(set.getColumnCount(), 5);
    EXPECT_TRUE(set.setString(wide, 4, "rechts", false));
    // The narrow row keeps its own width: nothing is written past it.
    EXPECT_FALSE(set.setString(narrow, 4, "daneben", false));
    EXPECT_EQ(set.getString(narrow, 4), "");
    EXPECT_EQ(set.getString(wide, 4), "rechts");
    // Negative indices, a column past the widest, and a row past the last all read as an empty
    // string.
    for (auto [row, column] : {std::pair{-1, 0}, {0, 5}, {2, 0}, {0, -1}}) EXPECT_EQ(set.getString(row, column), "");
}

TEST(ImportRecordSetTest, TitlesAreTakenOnlyInTheFirstRow) {
    ImportRecordSetImpl set;
    set.addRow(2);
    set.addRow(2);
    set.addRow(2);
    // A title outside row 0 is refused and changes nothing.
    EXPECT_FALSE(set.setString(1, 0, "Titel", true));
    EXPECT_FALSE(set.hasHeader());
    EXPECT_EQ(set.getRowCount(), 3);

    ASSERT_TRUE(set.setString(0, 0, "Datum", true));
    ASSERT_TRUE(set.setString(1, 0, "05.03.2012", false));
    // After a title in row 0, getRowCount stops counting that row, and getString for row 0 reads
    // the value set at row 1.
    EXPECT_TRUE(set.hasHeader());
    EXPECT_EQ(set.getRowCount(), 2);
    EXPECT_EQ(set.getString(0, 0), "05.03.2012");
    EXPECT_EQ(set.getColumnHeader(0), "Datum");
    // A column with no title reads as an empty header.
    EXPECT_EQ(set.getColumnHeader(2), "");
}

}  // namespace
