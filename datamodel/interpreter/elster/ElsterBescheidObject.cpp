/*
 * Reads assessment-record descriptions from their 16-byte stored form and turns the value texts of
 * returned records into script variables. The parsing does not depend on the process locale and is
 * checked. leadingInteger holds at the long bounds, fitsInt then refuses values outside INT, and
 * leadingNumber uses the C locale, so a "," already turned into "." reads under any locale.
 * convertValue picks the conversion by m_kind, and storeValue adds the CONTAINER case, which
 * appends pairs to a list variable. Names come from the shared sm_strings table.
 */
#include "datamodel/interpreter/elster/ElsterBescheidObject.h"

#include "datamodel/interpreter/elster/ElsterTransferObject.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DMCurrency.h"
#include "datamodel/values/DMException.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"
#include "services/BinaryStream.h"
#include "services/Encoding.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <istream>

// The name ids of all descriptions index into this one table.
DMStringRes ElsterBescheidObject::sm_strings;

namespace {

// The white space that atol skips, tested without the process locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// An INT holds 32 bits; a number beyond them is refused, never wrapped.
bool fitsInt(long value) { return value >= INT_MIN && value <= INT_MAX; }

std::string outOfRange(const std::string& text) {
    // Both fixed parts are converted to Windows-1252; the value text is inserted as it came.
    return w1252("Fehler: Der Wert >") + text + w1252("< ist für den Datentyp im Bescheid zu groß.");
}

}  // namespace

bool ElsterBescheidObject::read(std::istream& in) {
    // Zero-filled, and strnlen is bounded to the array, so a number that fills all 10 bytes needs
    // no terminating zero.
    char number[kNumberSize] = {};
    in.read(number, sizeof number);
    // Example: the bytes "0101234" followed by three zeros give "0101234"; ten non-zero bytes give
    // all ten.
    m_elsterNumber.assign(number, strnlen(number, sizeof number));
    readU16(in, m_name);
    readU8(in, m_kind);
    readU8(in, m_precision);
    readU16(in, m_textRepeat);
    // A stream that ends early sets failbit, so a partly read description gives false.
    return !in.fail();
}

std::string ElsterBescheidObject::name() const {
    const char* text = sm_strings.getString(m_name);
    // An id with no text gives the empty name.
    return text ? std::string(text) : std::string();
}

std::string ElsterBescheidObject::elsterID(bool withName) const {
    if (!withName) return m_elsterNumber;
    return m_elsterNumber + " (" + name() + ")";
}

std::string ElsterBescheidObject::getRecordInfo() const {
    std::string info = "Datensatz " + elsterID(true) + " Typ: " + DataType::typeName(m_kind) +
                       " Prec: " + std::to_string(m_precision);
    if (m_textRepeat != 0) info += " TextRepeat: " + std::to_string(m_textRepeat);
    return info;
}

long ElsterBescheidObject::leadingInteger(const char* text, std::size_t length) {
    std::size_t i = 0;
    while (i < length && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Accumulate towards the sign so LONG_MIN is reachable; hold at the
        // bound instead of overflowing.
        if (negative) {
            // With a 64-bit long: -922337203685477580 followed by digit 8 reaches LONG_MIN
            // exactly; followed by 9, it is below (LONG_MIN + 9) / 10 and gives LONG_MIN.
            if (value < (LONG_MIN + digit) / 10) return LONG_MIN;
            value = value * 10 - digit;
        } else {
            // With a 64-bit long: 922337203685477580 followed by 7 reaches LONG_MAX exactly;
            // followed by 8, it gives LONG_MAX at once.
            if (value > (LONG_MAX - digit) / 10) return LONG_MAX;
            value = value * 10 + digit;
        }
    }
    return value;
}

double ElsterBescheidObject::leadingNumber(const std::string& text) {
    // atof's reading with "." as the decimal point whatever the process
    // locale says; beyond the range of double it gives infinity.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    // Text after the number is ignored: "12.5abc" gives 12.5, and text without a number gives 0.
    return strtod_l(text.c_str(), nullptr, cLocale);
}

bool ElsterBescheidObject::convertValue(const std::string& text, DataType& value, std::string& error) const {
    switch (m_kind) {
        case DataType::INT: {
            // Example: "  42 EUR" gives 42.
            const long number = leadingInteger(text);
            if (!fitsInt(number)) {
                error = outOfRange(text);
                return false;
            }
            value = DataType(number);
            return true;
        }
        case DataType::DOUBLE:
        case DataType::CURRENCY: {
            std::string decimal = text;
            const std::size_t comma = decimal.find(',');
            // Only the first comma is changed: with precision 0, "12,5" becomes "12.5" and gives
            // 12.5.
            if (comma != std::string::npos) decimal[comma] = '.';
            // Dividing by the exact power of ten keeps 123456 at 1234.56.
            const double number = leadingNumber(decimal) / std::pow(10.0, m_precision);
            // A DOUBLE only has to be finite, which refuses the infinity of a huge text; a
            // CURRENCY must lie within the currency range.
            const bool fits = m_kind == DataType::DOUBLE
                                  ? std::isfinite(number)
                                  : number >= DMCurrency::MIN_CURRENCY && number <= DMCurrency::MAX_CURRENCY;
            if (!fits) {
                error = outOfRange(text);
                return false;
            }
            value = m_kind == DataType::DOUBLE ? DataType(number) : DataType(DMCurrency(number));
            return true;
        }
        case DataType::STRING:
            value = DataType(text);
            return true;
        case DataType::BOOL:
            // "0" and "abc" give false; "-3" gives true.
            value = DataType(leadingInteger(text) != 0);
            return true;
        default:
            // Any kind not listed above, such as 0, is refused.
            error = w1252("Fehler: Der Datentyp wird im Bescheid nicht unterstützt.");
            return false;
    }
}

bool ElsterBescheidObject::storeValue(DMIVariable& table, const std::string& text, std::string& error) const {
    const std::string variable = name();
    if (m_kind != DataType::CONTAINER) {
        DataType value;
        if (!convertValue(text, value, error)) return false;
        // Without a name no script statement could reach the value.
        if (!variable.empty()) table.defineValue(variable, value);  // a defined name keeps its first value
        return true;
    }

    // The number is checked as for INT before the name, so an out-of-range number is refused even
    // when nothing would be stored.
    const long number = leadingInteger(text);
    if (!fitsInt(number)) {
        error = outOfRange(text);
        return false;
    }
    if (variable.empty()) return true;
    // Unless isDefined reports 1, the name is defined with an empty list.
    if (table.isDefined(variable) != 1) table.defineValue(variable, DataType(DMContainerType(new DMContainerList())));
    // A reference, so appending changes the stored list in place.
    DataType& list = table.getRef(variable);
    // A name that an earlier description of another kind already holds
    // keeps that first value, like every other name.
    if (list.getType() != DataType::CONTAINER || list.getContainer().type() != DMContainerType::LIST) return true;

    // Example: "000123abc" gives the pair (123, "abc"); a text of six characters or fewer gives
    // (n, "").
    auto* pair = new DMContainerArray(2);
    DMContainerType element(pair);
    element.getRef(1) = DataType(number);
    element.getRef(2) = DataType(text.size() > 6 ? text.substr(6) : std::string());
    try {
        list.getContainerRef() += DataType(element);
    } catch (const DMException& e) {
        // A list holds at most 65,535 elements.
        error = e.message();
        return false;
    }
    return true;
}

std::string ElsterBescheidObject::elsterFormat(double value, std::uint16_t precision) {
    return ElsterTransferObject::elsterFormat(value, precision);
}

std::string ElsterBescheidObject::elsterFormat(long value, std::uint16_t width) {
    return ElsterTransferObject::elsterFormat(value, width);
}
