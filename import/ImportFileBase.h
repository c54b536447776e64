#pragma once
// The line reader under every file format: it opens the file, hands each
// non-blank line to the format's processLine, and writes the rows the
// format builds, with their ids, the import session and the new-data flag,
// into the data model, or into the preview record set in a simulation.

#include "import/FeedImportBase.h"
#include "import/SeesionInfo.h"

class ImportFileBase : public FeedImportBase {
public:
    // The row being built: a row of "DataSets", or a row of the preview.
    struct RowInserter {
        Node* node = nullptr;
        int previewRow = -1;
    };

    // The longest line that is read, without its line end.
    static constexpr int kMaxLineLength = 4094;

    int importFile(const ImportInputParams& params) override;
    int getLastImportedDataSetsCount() const override { return m_importedRows; }
    int getLastImportedSessionID() const override;

    // One line of the file (without its line end) and the target node.
    virtual bool processLine(char* line, Node* target) = 0;
    // Ends the row being built; `skip` says that it is a title row.
    virtual bool compelteRowProcessing(bool skip);
    // The preview column of a booking column.
    virtual int getInputFileColNo(Import::E_ColumnIndex column) const;

protected:
    // Begins a row of that many cells.
    void startRow(int cells, bool header);
    // Puts the text into the column of that name: converted into the
    // data-model row, or into its preview cell. A refused value removes the
    // row and is reported; false then.
    bool setColumnVal(const RowInserter& row, const char* columnName, const char* text, bool header);
    // The preview cell (simulation only): the text as the data model shows
    // the value of that column, or the raw text for column 7.
    bool setColumnVal(int row, int column, const char* text, bool header, Import::E_ColumnIndex index);
    // Appends "(Zeile %3d):" with the current line number, then the text.
    void setErrorLineMsg(const char* message);
    // Appends the header when the error text is still empty, then the text.
    void appendErrorMsg(const char* header, const char* text);
    // Reports a booking row that could not be written, as
    // "Zeile <row>: <text>", and removes what was made of it.
    void rejectRow(Node* row, const char* text);
    static bool isEmptyLine(const char* line);

    int m_lineNumber = 0;
    int m_importedRows = 0;
    int m_processedRows = 0;
    int m_rejectedRows = 0;
    SeesionInfo m_session;
    bool m_newDataWritten = false;
    int m_result = 0;
    bool m_simulate = false;
    bool m_skipRow = false;
    RowInserter m_currentRow;
};
