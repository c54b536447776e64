#pragma once
// The entry for the home-banking XML documents: the account list and the
// bookings of one account.

#include "import/BankingXML.h"

class XmlImportData;

class ImportHomeBankingData {
public:
    virtual ~ImportHomeBankingData() = default;

    bool updateAccountList(const XmlImportData& input);
    bool importAccountingEntries(const XmlImportData& input);
    const char* getErrorMsg() const { return m_reader.getErrorMsg(); }

private:
    BankingXML m_reader;
};
