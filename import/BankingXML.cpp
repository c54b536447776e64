/*
 * Loads a home-banking XML document from a file or a memory buffer. The bytes are refused when a
 * streaming pass finds an error or nesting deeper than kMaxDepth; otherwise a DOM is built and the
 * root's major version is checked. An account list updates or creates one row per konto, after
 * first marking every known account as absent. A booking list appends rows to the DataSets table
 * of an account that must already exist, found by the list's blz and ktonr attributes. Failures
 * set m_errorMsg and stop at the failing element, and rows written before it stay.
 */
#include "import/BankingXML.h"

#include "import/ImportTexts.h"
#include "import/XmlImportData.h"

#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QXmlStreamReader>

#include <climits>
#include <utility>

namespace {

// Deeper documents are refused before the document model is built, whose
// nodes are freed recursively.
constexpr int kMaxDepth = 64;

// The first error of a plain read of the bytes, or that they nest deeper
// than the depth allowed; empty when neither.
QString streamError(const QByteArray& bytes) {
    // A streaming pass that keeps no tree, so depth can be counted before QDomDocument builds
    // anything.
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        // Depth counts open elements, so the 65th nested start element ends the pass.
        if (token == QXmlStreamReader::StartElement && ++depth > kMaxDepth)
            return QStringLiteral("nesting deeper than %1 elements").arg(kMaxDepth);
        if (token == QXmlStreamReader::EndElement) --depth;
    }
    // A well-formedness error found by the reader is reported only after the whole input was read.
    return reader.hasError() ? reader.errorString() : QString();
}

// A null row or a missing field gives an empty string, which matches only an empty code.
std::string stringValue(Node* row, const char* name) {
    Node* field = row ? row->getNode(NDX(name)) : nullptr;
    return field ? field->get().getString() : std::string();
}

}  // namespace

bool BankingXML::openFileAndParseXml(const XmlImportData& input, XmlDataType type) {
    // The target node is taken before any check, so the lookups below use this input's import
    // root.
    m_pTargetNode = input.getImportTargetNode();
    m_errorMsg.clear();
    QByteArray bytes;
    const std::string fileName = input.getXmlFileName();
    // No file name means the data comes from the buffer.
    if (fileName.empty()) {
        if (!input.getBuffer()) {
            m_errorMsg = "Keine Daten vorhanden";
            return false;
        }
        // QByteArray takes an int size, so a larger buffer cannot be copied.
        if (input.getBufferSize() > static_cast<unsigned long>(INT_MAX)) {
            m_errorMsg = w1252("Die XML-Datei ist ungültig.");
            return false;
        }
        bytes = QByteArray(input.getBuffer(), static_cast<int>(input.getBufferSize()));
    } else {
        QFile file(Encoding::toQString(fileName));
        if (!file.open(QIODevice::ReadOnly)) {
            m_errorMsg = ImportTexts::fileNotOpened();
            return false;
        }
        bytes = file.readAll();
    }
    // Any other type returns false with the error text left empty.
    if (type == eAccountList) return parseAccountListXmlFile(bytes);
    if (type == eBookingList) return parseAccountingEntriesXmlFile(bytes);
    return false;
}

bool BankingXML::initXmldocument(QDomDocument& document, const QByteArray& bytes) {
    QString message = streamError(bytes);
    // setContent runs only when the streaming pass found nothing; message then holds the DOM
    // error, if any. The true argument turns on namespace processing.
    if (message.isEmpty() && document.setContent(bytes, true, &message)) return true;
    m_errorMsg = w1252("Die XML-Datei ist ungültig.") + "\r\n" + Encoding::fromQString(message);
    return false;
}

bool BankingXML::getRootElement(const QDomDocument& document, int major, const char* listName, QDomElement& list) {
    // The version is read from the first child element, before its tag is checked.
    const QDomElement root = document.firstChildElement();
    const QString version = root.attribute(QStringLiteral("version"));
    const int point = version.indexOf(QLatin1Char('.'));
    if (point < 0) {
        m_errorMsg = "Die XML-Datei hat eine Keine Versionsnummer.";
        return false;
    }
    bool isNumber = false;
    // Only the part before the first point counts: "1.3" gives 1. "2.0" is refused, and so is "1",
    // which has no point.
    const int found = version.left(point).toInt(&isNumber);
    if (!isNumber || found != major || root.tagName() != QLatin1String("HomeBanking")) {
        m_errorMsg = "Die XML-Datei hat eine unbekannte Versionsnummer.";
        return false;
    }
    list = root.firstChildElement(QLatin1String(listName));
    // A missing list leaves m_errorMsg empty, so the caller can set its own message.
    return !list.isNull();
}

bool BankingXML::parseAccountListXmlFile(const QByteArray& bytes) {
    QDomDocument document;
    QDomElement list;
    if (!initXmldocument(document, bytes)) return false;
    int count = 0;
    // Success is judged by the count alone: accounts imported before a rejected child still make
    // the call succeed.
    if (getRootElement(document, 1, "kontoliste", list)) importKonten(list, count);
    if (count > 0) return true;
    if (m_errorMsg.empty()) m_errorMsg = "Keine Konten vorhanden.";
    return false;
}

bool BankingXML::importKonten(const QDomElement& list, int& count) {
    // Accounts that are not in the list keep ExistsInHB false.
    setExistsInHBToFalse();
    count = 0;
    for (QDomNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement account = child.toElement();
        // Any child node that is not a konto element stops the list.
        if (account.isNull() || account.tagName() != QLatin1String("konto") || !importKonto(account)) return false;
        ++count;
    }
    return true;
}

bool BankingXML::importKonto(const QDomElement& account) {
    const std::string bankCode = getSafeChildValue(account, "blz");
    const std::string accountNumber = getSafeChildValue(account, "ktonr");
    // An account is matched on bank code and account number; a new row is made only when none
    // matches.
    Node* row = getAccount(bankCode, accountNumber);
    if (!row) row = createNewAccount(bankCode, accountNumber);
    return row && setValue(row, "Bezeichnung", DataType(getSafeChildValue(account, "bezeichnung"))) &&
           setValue(row, "ExistsInHB", DataType(true));
}

bool BankingXML::parseAccountingEntriesXmlFile(const QByteArray& bytes) {
    QDomDocument document;
    QDomElement list;
    if (!initXmldocument(document, bytes)) return false;
    if (!getRootElement(document, 1, "buchungsliste", list)) {
        // Fills in a message only when getRootElement gave none.
        if (m_errorMsg.empty()) m_errorMsg = "Keine Daten vorhanden";
        return false;
    }
    return importBuchnungen(list);
}

bool BankingXML::importBuchnungen(const QDomElement& list) {
    m_importedCount = 0;
    m_lastBookingId.clear();
    // An empty list succeeds with both counters reset and needs no account.
    if (list.isNull() || !list.hasChildNodes()) return true;
    const std::string bankCode = Encoding::fromQString(list.attribute(QStringLiteral("blz")));
    const std::string accountNumber = Encoding::fromQString(list.attribute(QStringLiteral("ktonr")));
    // The list's account must have been created by an earlier account-list import; missing
    // attributes count as unknown.
    Node* account = bankCode.empty() || accountNumber.empty() ? nullptr : getAccount(bankCode, accountNumber);
    if (!account) {
        m_errorMsg = "Unbekanntes Konto.";
        return false;
    }
    // Any child that is not a buchung element stops the list. Bookings written before it stay, and
    // the account info below is not written.
    for (QDomNode child = list.firstChild(); !child.isNull(); child = child.nextSibling()) {
        const QDomElement booking = child.toElement();
        if (booking.isNull() || booking.tagName() != QLatin1String("buchung") || !importBuchnung(booking, account))
            return false;
        ++m_importedCount;
    }
    writeImportAccountInfo(account);
    return true;
}

bool BankingXML::importBuchnung(const QDomElement& booking, Node* account) {
    // Set before the values are imported, so after the loop it holds the id of the last booking.
    m_lastBookingId = getSafeChildValue(booking, "id");
    const std::pair<Import::E_HBColumnIndex, const char*> columns[] = {
        {Import::eHBBuchungsID, "id"},
        {Import::eHBValutaDatum, "valuta"},
        {Import::eHBBuchungsDatum, "datum"},
        {Import::eHBGVCode, "gvcode"},
        {Import::eHBBetrag, "betrag"},
        {Import::eHBVerwendungszweck, "verwendungszweck"},
        {Import::eHBSteuerrelevant, "steuerrelevant"},
        {Import::eHBEmpfaenger, "empfaenger"},
        {Import::eHBNotiz, "notiz"},
        {Import::eHBKategorie, "kategorie"}};
    // Each booking becomes a new row; existing rows are not matched or replaced.
    Node* row = createNewDataSet(account);
    if (!row) return false;
    for (const auto& [column, element] : columns) {
        if (!importValue(row, column, getSafeChildValue(booking, element))) {
            // A booking with some of its values would read as another one.
            removeRow(row);
            return false;
        }
    }
    // When no unique id can be set, the row goes too, so no booking stays without one.
    if (!setUniqueID(row)) {
        removeRow(row);
        return false;
    }
    return true;
}

bool BankingXML::importValue(Node* row, Import::E_HBColumnIndex column, const std::string& text) {
    // An empty element leaves its column unset and counts as success.
    if (text.empty()) return true;
    return setValue(row, Import::getColumnNameForHBIndex(column), convertStringToDataType(column, text.c_str()));
}

NodeTable* BankingXML::getAccountsBaseNode() const {
    // Null when there is no target node, or when its HomeBankingImport child is not a NodeTable.
    return dynamic_cast<NodeTable*>(m_pTargetNode ? m_pTargetNode->getNode(NDX("HomeBankingImport")) : nullptr);
}

Node* BankingXML::getAccount(const std::string& bankCode, const std::string& accountNumber) {
    NodeTable* accounts = getAccountsBaseNode();
    const std::uint16_t rows = accounts ? accounts->count() : 0;
    // Rows are numbered from 1 up to count().
    for (std::uint16_t n = 1; n <= rows; ++n) {
        Node* row = accounts->getNodeNum(n);
        if (stringValue(row, "BLZ") == bankCode && stringValue(row, "KtoNummer") == accountNumber) return row;
    }
    return nullptr;
}

Node* BankingXML::createNewAccount(const std::string& bankCode, const std::string& accountNumber) {
    Node* row = appendRow(m_pTargetNode, "HomeBankingImport");
    if (row && setValue(row, "BLZ", DataType(bankCode)) && setValue(row, "KtoNummer", DataType(accountNumber)) &&
        setValue(row, "ImportTyp", DataType(6)))
        return row;
    // A row whose key fields cannot all be set is removed, so later lookups never see a half-made
    // account.
    if (row) removeRow(row);
    return nullptr;
}

Node* BankingXML::createNewDataSet(Node* account) {
    return appendRow(account, "DataSets");
}

void BankingXML::setExistsInHBToFalse() {
    NodeTable* accounts = getAccountsBaseNode();
    const std::uint16_t rows = accounts ? accounts->count() : 0;
    // Each row's result is ignored, so a single failing row does not stop the others.
    for (std::uint16_t n = 1; n <= rows; ++n) setValue(accounts->getNodeNum(n), "ExistsInHB", DataType(false));
}

bool BankingXML::writeImportAccountInfo(Node* account) {
    // Stamps the import date, the last booking id when there is one, and the number of bookings
    // imported.
    if (!setValue(account, "LetztesImportDatum", DataType(todayUtc()))) return false;
    if (!m_lastBookingId.empty() && !setValue(account, "LetzteBuchungsId", DataType(m_lastBookingId))) return false;
    return setValue(account, "NeueBuchungen", DataType(m_importedCount));
}

std::string BankingXML::getSafeChildValue(const QDomElement& element, const char* name) {
    // A missing child gives a null element, whose text is empty.
    return Encoding::fromQString(element.firstChildElement(QLatin1String(name)).text());
}
