#pragma once
// The booking export of the StarMoney home-banking program: a title line,
// then one booking per line of exactly 21 fields separated by "|". Each
// line's row is written as soon as it is read.

#include "import/ImportCSVBase.h"

class FeedImportStarMoney : public ImportCSVBase<ImportDataSetStartMoney> {
public:
    FeedImportStarMoney() { m_delimiter = '|'; }
    const char* getFileExtension() const override { return "ssx"; }

protected:
    bool importRowIntoTable(char** columns, int count, int processedRows) override;
};
