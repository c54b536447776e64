#pragma once
// Delimited booking lists, read in two passes: the first splits and keeps
// every row and learns the order of day and month from the assigned date
// column; the second converts the kept rows and writes them, so all dates
// of a file are read in one order. A simulation also proposes the file's
// delimiter.

#include "import/BlockStringBuf.h"
#include "import/DelimiterFinder.h"
#include "import/ImportCSVBase.h"

#include <vector>

class FeedImportCSV : public ImportCSVBase<UnknownRowInfo> {
public:
    const char* getFileExtension() const override { return "csv"; }
    int importFile(const ImportInputParams& params) override;
    bool processLine(char* line, Node* target) override;
    // Rows are completed in the second pass.
    bool compelteRowProcessing(bool) override { return true; }
    int getInputFileColNo(Import::E_ColumnIndex column) const override;

    // The second pass.
    virtual bool onImportAllDataSets(const ImportInputParams& params);
    // What the last simulation found, else the current delimiter.
    char getBestDelimiter() const;

protected:
    bool importRowIntoTable(char** columns, int count, int processedRows) override;

private:
    std::vector<BlockStringBuf> m_rows;
    DelimiterFinder m_finder;
    bool m_scan = false;
};
