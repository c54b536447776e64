/*
 * Reads QIF files in two passes. processLine runs a small state machine: a known "!" header starts
 * a section, items fill m_current, and "^" closes the record, which processDataSet keeps in
 * m_records. Sections marked eSkipped are passed over up to each "^". onImportAllDataSets then
 * writes a title row and one row per kept record in a fixed column order, which getInputFileColNo
 * mirrors.
 */
#include "import/FeedImportQIF.h"

#include "import/ImportInputParams.h"

#include "datamodel/values/DataType.h"
#include "services/DMStringFunctions.h"
#include "services/Encoding.h"

#include <cstdio>
#include <cstring>

// Each new record switches SmartDate to QIF date syntax.
FeedImportQIF::ImportDataSet::ImportDataSet() { SmartDate::setQIFSyntax(true); }

void FeedImportQIF::ImportDataSet::clear() {
    // The account kind belongs to the section, not the record, so it survives the reset.
    const std::string kind = accountKind;
    *this = ImportDataSet();
    accountKind = kind;
}

FeedImportQIF::FeedImportQIF() {
    const std::pair<const char*, AccountTypeAndName> headers[] = {
        {"!Type:Bank", {eBank, "Bankkonten"}},
        {"!Type:Cash", {eCash, "Bargeldkonten"}},
        {"!Type:CCard", {eCreditCard, "Kreditkartenkonten"}},
        {"!Type:Invst", {eInvestment, "Wertpapierkonten"}},
        {"!Type:Oth A", {eAsset, w1252("Vermögenskonten")}},
        {"!Type:Oth L", {eLiability, "Verbindlichkeitskonten"}},
        {"!Type:Invoice", {eInvoice, "Rechnungskonten"}},
        {"!Type:Tax", {eTax, "Steuerkonten"}},
        {"!Type:Bill", {eBill, "Belegkonten"}},
        {"!Type:Cat", {eCategoryList, "Andere Einnahmen/Ausgaben"}},
        {"!Type:Class", {eSkipped, "Klasse"}},
        {"!Type:Memorized", {eSkipped, "Memo"}},
        {"!Account", {eSkipped, "Account"}},
        {"!Option:AutoSwitch", {eSkipped, "Option:AutoSwitch"}},
        {"!Clear:AutoSwitch", {eSkipped, "Clear:AutoSwitch"}}};
    // Maps each exact header line to its section type and the account kind shown in the rows.
    for (const auto& [header, entry] : headers) m_headers[header] = entry;
}

int FeedImportQIF::importFile(const ImportInputParams& params) {
    // Resets the section state and the kept records before the first pass.
    m_accountType = eNoHeader;
    m_atBoundary = false;
    m_records.clear();
    const int result = ImportFileBase::importFile(params);
    // A record the data model refuses ends the import; rows written before
    // it stay.
    if (result != 0 && !onImportAllDataSets(params)) return 0;
    return result;
}

int FeedImportQIF::getInputFileColNo(Import::E_ColumnIndex column) const {
    // The indexes match the positions in onImportAllDataSets' kOrder; any other column falls back
    // to 0.
    switch (column) {
    case Import::eKategorie: return 0;
    case Import::eVerwendungszweck: return 1;
    case Import::eDatum: return 2;
    case Import::eBetrag: return 3;
    case Import::eEmpfaenger: return 4;
    case Import::eUnterkategorie: return 5;
    case Import::eBuchungstext: return 6;
    default: return 0;
    }
}

bool FeedImportQIF::processLine(char* line, Node*) {
    // Spaces are stripped before tabs, so " \t x" becomes " x".
    const std::string stripped = DMStringFunctions::strip(
        DMStringFunctions::strip(line, DMStringFunctions::StripBoth, ' '), DMStringFunctions::StripBoth, '\t');
    const bool isHeader = !stripped.empty() && stripped[0] == '!';
    // The first line must be a known header; otherwise the file is not read as QIF.
    if (m_accountType == eNoHeader) {
        if (isHeader && parseHeader(stripped)) return true;
        setErrorLineMsg(w1252("Keine gültige QIF-Datei").c_str());
        return false;
    }
    // After a header or "^", a header line starts a new section. Any other line begins the next
    // record.
    if (m_atBoundary) {
        if (isHeader && parseHeader(stripped)) return true;
        return parseAcountItem(stripped, line);
    }
    if (m_accountType == eSkipped) {
        // In a skipped section, lines are ignored until a "^" ends the record.
        if (!stripped.empty() && stripped[0] == '^') m_atBoundary = true;
        return true;
    }
    return parseAcountItem(stripped, line);
}

bool FeedImportQIF::parseHeader(const std::string& line) {
    const auto entry = m_headers.find(line);
    if (entry == m_headers.end()) return false;
    m_accountType = entry->second.type;
    // What a skipped section's record left must not reach the next booking.
    m_current.clear();
    m_current.accountKind = entry->second.name;
    m_atBoundary = true;
    return true;
}

bool FeedImportQIF::parseAcountItem(const std::string& line, const char* raw) {
    // An empty line gets code '\0' and ends up as an unknown entry.
    const char code = line.empty() ? '\0' : line[0];
    const std::string value = line.empty() ? std::string() : line.substr(1);
    // Only "^" sets the boundary, so a header is recognised just before a record starts.
    m_atBoundary = code == '^';
    if (code == '^') {
        const bool kept = processDataSet(m_current);
        m_current.clear();
        return kept;
    }
    // Category list items use their own codes; an unknown one falls through to the message below.
    if (m_accountType == eCategoryList) {
        if (parseCategoryItem(code, value)) return true;
    } else {
        switch (code) {
        // These codes are accepted and ignored.
        case '$': case '%': case 'A': case 'C': case 'E': case 'F': case 'S':
            return true;
        case 'D':
            if (!m_current.date.parse(value.c_str())) {
                setErrorLineMsg(w1252("Ungültiges Datumsformat").c_str());
                return false;
            }
            return true;
        case 'M': m_current.memo = value; return true;
        case 'P': m_current.payee = value; return true;
        case 'N': m_current.number = value; return true;
        case 'L': m_current.category = value; return true;
        // T and U both give the amount, and the later line wins.
        case 'T': case 'U': m_current.amount = value; return true;
        case 'Q': m_current.quantity = value; return true;
        case 'I': m_current.price = value; return true;
        case 'O': m_current.commission = value; return true;
        case 'Y': m_current.security = value; return true;
        default: break;
        }
    }
    // Unknown entries are reported and skipped; the import goes on.
    setErrorLineMsg(("Unbekannter Eintrag:" + std::string(raw ? raw : "") + " wird ignoriert\r\n").c_str());
    return true;
}

bool FeedImportQIF::parseCategoryItem(char code, const std::string& value) {
    switch (code) {
    // These codes are accepted and ignored.
    case 'E': case 'I': case 'R': case 'T':
        return true;
    case 'D': m_current.memo = value; return true;
    case 'N': m_current.category = value; return true;
    case 'B': {
        // Every B line adds to the budget sum, which becomes the amount: B100 and then B-20 give
        // "80.00".
        const double amount = scanCurrency(value.c_str());
        m_current.budgetSum += amount;
        char sum[64];
        std::snprintf(sum, sizeof sum, "%.2f", m_current.budgetSum);
        m_current.amount = sum;
        // The explanation lists the amounts summed.
        if (m_current.number.empty())
            m_current.number = "Summe aus:";
        else if (amount >= 0)
            m_current.number += " + ";
        m_current.number += DataType(amount).asString(true, 2);
        return true;
    }
    default:
        return false;
    }
}

bool FeedImportQIF::processDataSet(ImportDataSet& record) {
    // A record with no account kind stops the import.
    if (record.accountKind.empty()) {
        setErrorLineMsg(w1252("Ungültiger Datensatz").c_str());
        return false;
    }
    // A category without budget lines has no amount and is dropped without error.
    if (m_accountType == eCategoryList && record.amount.empty()) return true;
    // Investment records without a memo get one built from security, quantity, price and
    // commission.
    if (record.memo.empty() && !record.security.empty()) {
        record.memo = record.security + "   ";
        if (!record.quantity.empty()) record.memo += record.quantity + w1252(" Stück ");
        if (!record.price.empty()) record.memo += " a " + record.price;
        if (!record.commission.empty()) record.memo += "  Nebenkosten: " + record.commission;
    }
    m_records.push_back(record);
    return true;
}

bool FeedImportQIF::onImportAllDataSets(const ImportInputParams&) {
    static const char* const kOrder[] = {"Kategorie", "Verwendungszweck", "Datum",       "Betrag",
                                         "Empfaenger", "Unterkategorie",  "Buchungstext"};
    // The title row gives every column its own name as its text.
    startRow(Import::kColumnCount, true);
    for (const char* name : kOrder)
        if (!setColumnVal(m_currentRow, name, name, true)) return false;
    ImportFileBase::compelteRowProcessing(true);
    for (const ImportDataSet& record : m_records) {
        startRow(Import::kColumnCount, false);
        // In the same order as kOrder: the account kind lands in Kategorie, and the number or
        // budget explanation in Buchungstext.
        const std::string texts[] = {record.accountKind, record.memo,     record.date.asString(), record.amount,
                                     record.payee,       record.category, record.number};
        for (std::size_t i = 0; i < std::size(kOrder); ++i)
            if (!setColumnVal(m_currentRow, kOrder[i], texts[i].c_str(), false)) return false;
        if (!ImportFileBase::compelteRowProcessing(false)) return false;
    }
    return true;
}
