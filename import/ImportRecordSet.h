#pragma once
// The preview of a simulated import as the caller reads it: a table of
// texts, the first row holding the column titles when the file had them.

#include <string>

class ImportRecordSet {
public:
    virtual ~ImportRecordSet() = default;
    // The width of the widest row.
    virtual int getColumnCount() const = 0;
    // The rows without the title row.
    virtual int getRowCount() const = 0;
    // The text of a data row's cell; empty outside the table.
    virtual std::string getString(int row, int column) const = 0;
    // The column's title; empty without titles or outside the table.
    virtual std::string getColumnHeader(int column) const = 0;
    virtual bool hasHeader() const = 0;
};
