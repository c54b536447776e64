#pragma once
// Reads the account list and the bookings that a home-banking program
// delivers as XML into the table "HomeBankingImport" below the import
// root: one row per account, each with its own table of bookings.

#include "import/ImportIntoDMHelper.h"

#include <QString>

#include <string>

class NodeTable;
class QByteArray;
class QDomDocument;
class QDomElement;
class XmlImportData;

class BankingXML : public ImportIntoDMHelper {
public:
    enum XmlDataType { eAccountList = 0, eBookingList = 1 };

    // Reads the file or buffer of the input and takes in what it holds;
    // false with the error text set when it fails. What was written before
    // a failure stays.
    bool openFileAndParseXml(const XmlImportData& input, XmlDataType type);
    // The bookings of the last booking import.
    int getImportedCount() const { return m_importedCount; }

private:
    bool initXmldocument(QDomDocument& document, const QByteArray& bytes);
    // The root's list element of that name; false when the document is of
    // an unknown kind or version, or has no such list.
    bool getRootElement(const QDomDocument& document, int major, const char* listName, QDomElement& list);
    bool parseAccountListXmlFile(const QByteArray& bytes);
    bool parseAccountingEntriesXmlFile(const QByteArray& bytes);
    bool importKonten(const QDomElement& list, int& count);
    bool importKonto(const QDomElement& account);
    bool importBuchnungen(const QDomElement& list);
    bool importBuchnung(const QDomElement& booking, Node* account);
    bool importValue(Node* row, Import::E_HBColumnIndex column, const std::string& text);
    Node* getAccount(const std::string& bankCode, const std::string& accountNumber);
    Node* createNewAccount(const std::string& bankCode, const std::string& accountNumber);
    Node* createNewDataSet(Node* account);
    void setExistsInHBToFalse();
    bool writeImportAccountInfo(Node* account);
    NodeTable* getAccountsBaseNode() const;
    // The text of the child element of that name; empty when there is none.
    static std::string getSafeChildValue(const QDomElement& element, const char* name);

    int m_importedCount = 0;
    std::string m_lastBookingId;
};
