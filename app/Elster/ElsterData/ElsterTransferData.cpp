/*
 * Reads a transfer file line by line into the value container and collects the block between the
 * ELSTER_XML begin and end lines as the return's XML. The state, number and office lines feed
 * m_taxNumber as they arrive. Each later setter goes through updateSteuernummerInData, so the
 * container and the XML keep the same ELSTER forms. prepareToSend is the last step before a
 * request.
 */
#include "app/Elster/ElsterData/ElsterTransferData.h"

#include "filing/common/FilingArchiveKeys.h"
#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"

#include <cstdlib>

namespace FAK = FilingArchiveKeys;

// Markers 1, 4 and 9 are sent as one of the first three strings; every other marker uses the last
// one.
const char* const cszElsterTestmerkerLand = "700000001";
const char* const cszElsterTestmerkerClear = "700000004";
const char* const cszElsterTestmerkerInfo = "010000001";
const char* const cszElsterTestmerkerNormal = "000000000";

namespace {

const char* const cszMemoColDelimiter = "|";
const char* const cszIndent = "   ";

// Keys and the begin and end values are compared without regard to case, so "elster_xml=begin"
// opens a block too.
bool sameKey(const std::string& a, const char* b) { return CrossPlatformApi::strCmpNoCase(a.c_str(), b) == 0; }

// "&", "<" and ">" as entities, so an address cannot add markup.
std::string xmlEscaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        if (c == '&')
            escaped += "&amp;";
        else if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else
            escaped += c;
    }
    return escaped;
}

}  // namespace

ElsterTransferData::ElsterTransferData() = default;

ElsterTransferData::~ElsterTransferData() = default;

bool ElsterTransferData::readTransferData(const std::string& text) {
    // This check runs on the whole text before parsing, so "INVALID" anywhere rejects the file,
    // even inside a value or the XML. Error texts are appended, not replaced.
    if (text.find("INVALID") != std::string::npos) {
        m_errorText += "INVALID in ETF";
        return false;
    }
    // Memo rows are numbered from zero again for each read.
    m_values.set(FAK::MemoCount, 0);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The line is cut out without its newline, and the trailing carriage returns removed next
        // make CRLF and LF files read alike. A last line without a newline is still handled.
        std::string line = text.substr(start, end - start);
        while (!line.empty() && line.back() == '\r') line.pop_back();
        handleLine(line);
        start = end + 1;
    }
    if (m_assessmentYear.empty()) {
        m_errorText += "Veranlagungsjahr fehlt";
        return false;
    }
    // This runs after all lines, so office, state and number combine whatever order they came in.
    // It also writes the XML elements before the byte conversion.
    updateSteuernummerInData();
    // Anything from the first NUL byte on is dropped.
    const std::size_t zero = m_elsterXml.find('\0');
    if (zero != std::string::npos) m_elsterXml.resize(zero);
    convertToIso885915(m_elsterXml);
    // A file with a year but no completed XML block fails here with no error text.
    return asXml();
}

void ElsterTransferData::handleLine(const std::string& line) {
    std::string key;
    std::string value;
    // The split is at the first "=": "zwei==gleich" gives key "zwei" and value "=gleich".
    const bool pair = StringFunctions::split(line, "=", key, value);
    if (pair && sameKey(key, FAK::EtfElsterXml)) {
        if (sameKey(value, FAK::EtfElsterXmlBegin)) {
            m_insideXml = true;
            m_xmlBuffer.clear();
            return;
        }
        // An end line only counts inside a block. The collected text then replaces any earlier
        // XML.
        if (m_insideXml && sameKey(value, FAK::EtfElsterXmlEnd)) {
            m_insideXml = false;
            m_elsterXml.swap(m_xmlBuffer);
            m_xmlBuffer.clear();
            return;
        }
        // Other ELSTER_XML lines are dropped outside a block; inside one they fall through and
        // become XML content.
        if (!m_insideXml) return;
    }
    // Inside a block every line, key=value lines included, is kept as XML with a CRLF ending and
    // is never stored as a value.
    if (m_insideXml) {
        m_xmlBuffer += line;
        m_xmlBuffer += "\r\n";
        return;
    }
    if (!pair) return;
    // Every pair is stored under its key first; the known keys below also update state. std::atoi
    // gives 0 for text that is not a number.
    m_values.set(key, value);
    if (sameKey(key, FAK::EtfYear)) {
        m_assessmentYear = value;
    } else if (sameKey(key, FAK::EtfBLand)) {
        m_taxNumber.setBundesland(std::atoi(value.c_str()));
    } else if (sameKey(key, FAK::EtfStNr)) {
        m_taxNumber.setSteuernummer(value);
    } else if (sameKey(key, FAK::EtfFinAmtNr)) {
        m_taxNumber.setFinanzamtNr(std::atoi(value.c_str()));
    } else if (sameKey(key, FAK::EtfAnmeldungssteuer)) {
        m_periodic = std::atoi(value.c_str()) == 1;
    } else if (sameKey(key, FAK::EtfMemo)) {
        std::string first;
        std::string second;
        // "Zeile|Betrag" becomes three rows: "Zeile", "   Betrag" and an empty row. A value
        // without "|" becomes one row.
        if (StringFunctions::split(value, cszMemoColDelimiter, first, second)) {
            addMemoRow(first);
            addMemoRow(cszIndent + second);
            addMemoRow("");
        } else {
            addMemoRow(value);
        }
    }
}

void ElsterTransferData::addMemoRow(const std::string& row) {
    // Rows are stored as MemoPrefix plus index. With MemoCount 2, the row goes under index 2 and
    // the count becomes 3.
    const int count = m_values.getInt(FAK::MemoCount);
    m_values.set(FAK::MemoPrefix + StringFunctions::intToString(count), row);
    m_values.set(FAK::MemoCount, count + 1);
}

void ElsterTransferData::convertToIso885915(std::string& xml) {
    // Each listed byte is replaced by one byte in place, so the length stays the same; all other
    // bytes are kept.
    for (char& c : xml) {
        switch (static_cast<unsigned char>(c)) {
        case 0x80: c = static_cast<char>(0xA4); break;
        case 0x8A: c = static_cast<char>(0xA6); break;
        case 0x8C: c = static_cast<char>(0xBC); break;
        case 0x8E: c = static_cast<char>(0xB4); break;
        case 0x9A: c = static_cast<char>(0xA8); break;
        case 0x9C: c = static_cast<char>(0xBD); break;
        case 0x9E: c = static_cast<char>(0xB8); break;
        case 0x9F: c = static_cast<char>(0xBE); break;
        default: break;
        }
    }
}

void ElsterTransferData::setTestmerker(int marker) {
    m_testMarker = marker;
    // The marker's text is also stored in the container, so it travels with the other values.
    m_values.set(FAK::_TESTMERKER, getTestmerkerString());
}

std::string ElsterTransferData::getTestmerkerString() const {
    switch (m_testMarker) {
    case 1: return cszElsterTestmerkerLand;
    case 4: return cszElsterTestmerkerClear;
    case 9: return cszElsterTestmerkerInfo;
    default: return cszElsterTestmerkerNormal;
    }
}

std::string ElsterTransferData::getTelenummer() const { return m_values.getString(FAK::Telenummer); }

void ElsterTransferData::setNotifyAddress(const std::string& address) {
    m_values.set(FAK::EtfEMail, address);
    // The container keeps the address as given; only the XML copy is escaped. Without XML, only
    // the container changes.
    if (asXml()) StringFunctions::replaceXmlElement(m_elsterXml, "AdresseRueckuebermittlung", xmlEscaped(address));
}

std::string ElsterTransferData::getMemo(const std::string& rowDelimiter) const {
    std::string memo;
    const int count = m_values.getInt(FAK::MemoCount);
    for (int row = 0; row < count; ++row)
        memo += m_values.getString(FAK::MemoPrefix + StringFunctions::intToString(row)) + rowDelimiter;
    return memo;
}

bool ElsterTransferData::isBescheidPossible() const { return m_values.getInt(FAK::EtfBescheid) == 1; }

bool ElsterTransferData::isNeuaufnahme() const { return m_values.getInt(FAK::EtfNeuaufnahme) != 0; }

void ElsterTransferData::setBundesland(int stateCode) {
    m_taxNumber.setBundesland(stateCode);
    m_values.set(FAK::EtfBLand, stateCode);
    updateSteuernummerInData();
}

void ElsterTransferData::setFinanzamtNr(int officeNumber) {
    m_taxNumber.setFinanzamtNr(officeNumber);
    m_values.set(FAK::EtfFinAmtNr, m_taxNumber.getElsterFinanzamtNr());
    updateSteuernummerInData();
}

void ElsterTransferData::setTextSteuernummer(const std::string& printed) {
    m_taxNumber.setSteuernummer(printed);
    updateSteuernummerInData();
}

bool ElsterTransferData::updateSteuernummerInData() {
    const std::string office = m_taxNumber.getElsterFinanzamtNr();
    const std::string taxNumber = m_taxNumber.getElsterSteuernummer();
    // STNR only takes a 13-character number. False is also returned when there is no XML, but only
    // after the container was updated.
    if (taxNumber.size() != 13) return false;
    m_values.set(FAK::EtfStNr, taxNumber);
    if (!asXml()) return false;
    updateSteuernummerInXml(office, taxNumber);
    return true;
}

void ElsterTransferData::updateSteuernummerInXml(const std::string& officeNumber, const std::string& taxNumber) {
    StringFunctions::replaceXmlElement(m_elsterXml, "Empfaenger", officeNumber);
    // The office always goes into Empfaenger. The number only goes in for a registered taxpayer:
    // into "Steuernummer" for a periodic return, "StNr" otherwise.
    if (!isNeuaufnahme())
        StringFunctions::replaceXmlElement(m_elsterXml, m_periodic ? "Steuernummer" : "StNr", taxNumber);
}

void ElsterTransferData::prepareToSend() {
    for (const char* key : {FAK::_PRINTPREVIEW_PDF, FAK::_PRINT_FIRST_PAGE, FAK::_ERIC_ERROR_CODE, FAK::_ERIC_ERROR_TEXT,
                            FAK::_ERIC_RETURN_BUFFER, FAK::_ERR_MSG_TRANSFERHDR, FAK::_ERR_MSG_NUTZDATEN})
        m_values.erase(key);
    // Without XML, any earlier _ELSTER_XML_DATA value stays as it was.
    if (asXml()) m_values.set(FAK::_ELSTER_XML_DATA, m_elsterXml);
}
