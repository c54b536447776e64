/*
 * Both imports pass the input to the one XML reader and name the document kind it expects; the
 * reader keeps the error text.
 */
#include "import/ImportHomeBankingData.h"

bool ImportHomeBankingData::updateAccountList(const XmlImportData& input) {
    return m_reader.openFileAndParseXml(input, BankingXML::eAccountList);
}

bool ImportHomeBankingData::importAccountingEntries(const XmlImportData& input) {
    return m_reader.openFileAndParseXml(input, BankingXML::eBookingList);
}
