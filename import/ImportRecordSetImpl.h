#pragma once
// The preview table that every reader fills in a simulated import. Rows may
// differ in width; the table is as wide as its widest row.

#include "import/ImportRecordSet.h"

#include <string>
#include <vector>

class ImportRecordSetImpl : public ImportRecordSet {
public:
    ImportRecordSetImpl();

    // Appends a row of `cells` empty cells (at least as many as the widest
    // row so far); its index.
    int addRow(int cells);
    // Sets a cell of a row; false outside that row. A title cell is taken
    // only in row 0 and marks the table as having titles.
    bool setString(int row, int column, std::string text, bool headerCell);
    // Whether the row exists and the column lies within the table's width.
    bool isValid(int row, int column) const;

    int getColumnCount() const override { return m_columnCount; }
    int getRowCount() const override;
    std::string getString(int row, int column) const override;
    std::string getColumnHeader(int column) const override;
    bool hasHeader() const override { return m_hasHeader; }

private:
    // The cell's text, or empty when the row is narrower.
    std::string cell(int row, int column) const;

    std::vector<std::vector<std::string>> m_rows;
    int m_columnCount = 0;
    bool m_hasHeader = false;
};
