#pragma once
// The splitting of delimited lines into columns, over a row layout
// (RowLayouts.h), and the caller's column assignment. A double quote
// toggles quoting anywhere in a line; a quoted delimiter stays in its
// column, and a doubled quote inside quotes gives one quote.

#include "import/ImportCSVInterface.h"
#include "import/RowLayouts.h"

template <class Layout>
class ImportCSVBase : public ImportCSVInterface {
public:
    void assignColumns(const ColumnAssignment& assignment) override;
    bool processLine(char* line, Node* target) override;

    // The booking column name assigned to that input column; null when
    // none is or nothing is assigned.
    const char* getAssignedColumnNameForIndex(int inputColumn) const;
    bool isAssigned() const { return m_assignment.count != -1; }
    void setDelimiterChar(char delimiter) { m_delimiter = delimiter; }
    char getDelimiterChar() const { return m_delimiter; }

protected:
    // Splits the line in place into m_row; the number of columns, 0 (with
    // the error text set) when a fixed layout gets another number.
    int extractColumns(char* line);
    // The split row, its number of columns and the rows processed so far.
    virtual bool importRowIntoTable(char** columns, int count, int processedRows) = 0;

    char m_delimiter = ',';
    ColumnAssignment m_assignment;
    Layout m_row;
    // The input column assigned to "Datum", -1 when none.
    int m_dateColumn = -1;
};

extern template class ImportCSVBase<UnknownRowInfo>;
extern template class ImportCSVBase<ImportDataSetStartMoney>;
