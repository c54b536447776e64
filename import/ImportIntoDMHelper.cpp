/*
 * Turns column texts into typed data-model values and writes rows below the target node. The
 * static converters map each column to a text, to a date read through SmartDate, or to an amount
 * read by scanCurrency and checked against the currency range; any other column gives an invalid
 * DataType. The row helpers find a table by name under a node, append or remove rows, and write
 * named fields through setValue. getNextUniqueID reads and raises the target's counter, and
 * setUniqueID and setIDsInDataSet build on it. Dates go through SmartDate, so they share its
 * class-wide order of day and month.
 */
#include "import/ImportIntoDMHelper.h"

#include "import/SeesionInfo.h"
#include "import/SmartDate.h"

#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "datamodel/values/DMCurrency.h"
#include "services/Clock.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

ImportIntoDMHelper::~ImportIntoDMHelper() = default;

const char* ImportIntoDMHelper::getErrorMsg() const { return m_errorMsg.c_str(); }

namespace {

DataType dateOf(const char* text) {
    SmartDate date;
    date.parse(text);
    return DataType(date.getDate());
}

DataType amountOf(const char* text) {
    const double amount = ImportIntoDMHelper::scanCurrency(text);
    // The negated test also rejects NaN, which fails both comparisons; the HUGE_VAL that
    // scanCurrency gives on overflow lands here too and becomes the invalid value.
    if (!(amount <= DMCurrency::MAX_CURRENCY && amount >= DMCurrency::MIN_CURRENCY)) return DataType();
    return DataType(DMCurrency(amount));
}

}  // namespace

DataType ImportIntoDMHelper::convertStringToDataType(Import::E_ColumnIndex column, const char* text) {
    // A null text is read as empty; for an amount column scanCurrency then gives 0.
    if (!text) text = "";
    switch (column) {
    case Import::eEmpfaenger:
    case Import::eKategorie:
    case Import::eUnterkategorie:
    case Import::eVerwendungszweck:
    case Import::eBuchungstext:
        return DataType(text);
    case Import::eDatum:
        return dateOf(text);
    case Import::eBetrag:
        return amountOf(text);
    default:
        return DataType();
    }
}

DataType ImportIntoDMHelper::convertStringToDataType(Import::E_HBColumnIndex column, const char* text) {
    if (!text) text = "";
    switch (column) {
    case Import::eHBBuchungsID:
    case Import::eHBGVCode:
    case Import::eHBVerwendungszweck:
    case Import::eHBEmpfaenger:
    case Import::eHBNotiz:
    case Import::eHBKategorie:
        return DataType(text);
    case Import::eHBBuchungsDatum:
    case Import::eHBValutaDatum:
        return dateOf(text);
    case Import::eHBBetrag:
        return amountOf(text);
    case Import::eHBSteuerrelevant:
        // Only the exact text "1" is true; "true" or " 1" give false.
        return DataType(std::strcmp(text, "1") == 0);
    default:
        return DataType();
    }
}

DataType ImportIntoDMHelper::convertStringToDataType(const char* columnName, const char* text) {
    return convertStringToDataType(Import::getColumnIndexForName(columnName), text);
}

double ImportIntoDMHelper::scanCurrency(const char* text) {
    // Only digits, separators and minus signs are kept, so "EUR -1.234,56" keeps "-1.234,56".
    std::string kept;
    for (const char* p = text ? text : ""; *p; ++p)
        if ((*p >= '0' && *p <= '9') || *p == '.' || *p == ',' || *p == '-') kept += *p;

    // The separator with exactly two digits after it, seen from the end,
    // is the decimal one; else "." when it is the only kind, else ",".
    char decimal = 0;
    // For "-1.234,56" the comma has two digits after it and wins; "1,5" has no such separator, so
    // the comma is taken, and "1.5" takes the point.
    for (std::size_t i = kept.size(); i-- > 0;) {
        if ((kept[i] == ',' || kept[i] == '.') && kept.size() - i - 1 == 2) {
            decimal = kept[i];
            break;
        }
    }
    if (!decimal)
        decimal = (kept.find('.') != std::string::npos && kept.find(',') == std::string::npos) ? '.' : ',';

    std::string number;
    // The decimal separator becomes '.' and every other separator is dropped: "-1.234,56" becomes
    // "-1234.56", and "1,234" (comma chosen) becomes "1.234".
    for (char c : kept) {
        if (c == decimal)
            number += '.';
        else if (c != ',' && c != '.')
            number += c;
    }
    // The C library's rule, whatever the locale: the longest number at the
    // start, 0 for none, an infinity beyond the range of doubles.
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range)
        return (!number.empty() && number[0] == '-') ? -HUGE_VAL : HUGE_VAL;
    return error == std::errc() ? value : 0.0;
}

DMDate ImportIntoDMHelper::todayUtc() {
    const std::time_t now = cClock::now();
    std::tm parts{};
    // tm_mon counts from 0 and tm_year from 1900, hence the adjustments below; if gmtime_r fails,
    // the all-zero date is returned, the same date SmartDate gives when it is not valid.
    if (!gmtime_r(&now, &parts)) return DMDate(0u, 0u, 0u);
    return DMDate(static_cast<unsigned>(parts.tm_mday), static_cast<unsigned>(parts.tm_mon + 1),
                  static_cast<unsigned>(parts.tm_year + 1900));
}

bool ImportIntoDMHelper::setValue(Node* row, const char* name, const DataType& value) {
    Node* node = row ? row->getNode(NDX(name)) : nullptr;
    return node && node->set(value, NDX(), 0);
}

DataType ImportIntoDMHelper::getNextUniqueID() {
    Node* counter = m_pTargetNode ? m_pTargetNode->getNode(NDX("NextUniqueID")) : nullptr;
    if (!counter) return DataType();
    const DataType id = counter->get();
    // Only an INT counter is raised; a counter of any other type is returned as it is and left
    // unchanged.
    if (id.getType() == DataType::INT) counter->set(DataType(id.getInt() + 1), NDX(), 0);
    // The value from before the raise is returned: a counter of 5 gives 5 and leaves 6.
    return id;
}

bool ImportIntoDMHelper::setUniqueID(Node* row) {
    const DataType id = getNextUniqueID();
    return setValue(row, "UniqueID", id);
}

Node* ImportIntoDMHelper::appendRow(Node* parent, const char* name) {
    auto* table = dynamic_cast<NodeTable*>(parent ? parent->getNode(NDX(name)) : nullptr);
    if (!table) return nullptr;
    // create gets count + 1, the position after the last row, and returns the new position or 0
    // when it refuses: a table of 3 rows gets row 4.
    const std::uint16_t position = table->create(static_cast<std::uint16_t>(table->count() + 1));
    return position ? table->getNodeNum(position) : nullptr;
}

Node* ImportIntoDMHelper::createNewDataSet() { return appendRow(m_pTargetNode, "DataSets"); }

bool ImportIntoDMHelper::setIDsInDataSet(Node* row, const SeesionInfo& session) {
    // Short-circuit: when ImportID cannot be written, no UniqueID is drawn and the counter stays
    // where it is.
    return setValue(row, "ImportID", session.getImportID()) && setUniqueID(row);
}

void ImportIntoDMHelper::writeLastImportDate(const SeesionInfo& session) {
    setValue(m_pTargetNode, "LetztesImportDatum", session.getImportDate());
}

void ImportIntoDMHelper::writeNewDataExists() { setValue(m_pTargetNode, "NeueDatenVorhanden", DataType(true)); }

bool ImportIntoDMHelper::removeRow(Node* row) {
    // The row's owner must be a NodeTable; a row held by any other kind of node is not removed.
    auto* table = dynamic_cast<NodeTable*>(row ? row->getOwner() : nullptr);
    return table && table->destroy(row, true) != 0;
}
