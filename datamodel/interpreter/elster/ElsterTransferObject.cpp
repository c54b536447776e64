/*
 * Describes one ELSTER transfer record, read from the TRANSFER-DB, and turns a script value into
 * that record's text and writes it out. writeElsterRecord runs a fixed pipeline: zero fixup, the
 * skip for empty or default values, the index limit, conversion by record type with charset
 * translation, the length and character checks, and output as an XML Feld line or a fixed-field
 * record. Each refusing step sets a script error and returns false. A skipped value returns true
 * with nothing written. Name, form and field are ids into the shared string resource sm_strings.
 */
#include "datamodel/interpreter/elster/ElsterTransferObject.h"

#include "datamodel/interpreter/script/DMScriptContext.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/values/DataType.h"
#include "services/DMDate.h"
#include "services/DMStringFunctions.h"
#include "services/Encoding.h"

#include <cmath>
#include <cstdio>
#include <istream>
#include <ostream>

// Shared by all descriptions; ElsterElementTransferDB fills it on read and empties it on clear.
DMStringRes ElsterTransferObject::sm_strings;

namespace {

// Little-endian: bytes are read in stream order and combined from the last one, so 0x34,0x12 gives
// 0x1234 for a u16. Bytes that could not be read stay zero; the caller checks the stream once
// after all fields.
template <typename T>
void readLE(std::istream& in, T& value) {
    unsigned char bytes[sizeof(T)] = {};
    in.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    T result = 0;
    for (std::size_t i = sizeof bytes; i-- > 0;) result = static_cast<T>((result << 8) | bytes[i]);
    value = result;
}

// An unknown id yields an empty text instead of a null pointer.
std::string resText(std::uint16_t id) {
    const char* text = ElsterTransferObject::sm_strings.getString(id);
    return text ? std::string(text) : std::string();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(const std::string& text) {
    for (char c : text)
        if (!isDigit(c)) return false;
    return true;
}

// "JJJJ/JJJJ": a fiscal year that spans two calendar years.
bool isFiscalYear(const std::string& text) {
    // Four digits, a slash, four digits: 1234/5678 passes, while 12345678 and 12/34 fail.
    if (text.size() != 9 || text[4] != '/') return false;
    return allDigits(text.substr(0, 4)) && allDigits(text.substr(5));
}

// Thirteen digits with 0 in the fifth place: the nationwide form of a
// tax number.
bool isElsterTaxNumber(const std::string& text) { return text.size() == 13 && allDigits(text) && text[4] == '0'; }

// Only the length of 11 and the digits are checked.
bool isIdentificationNumber(const std::string& text) { return text.size() == 11 && allDigits(text); }

// Pads to two digits: 7 gives "07", and 123 stays "123".
std::string twoDigits(unsigned value) { return ElsterTransferObject::elsterFormat(static_cast<long>(value), 2); }

// The refusal texts shared by several record types.
const std::string& msgNumberExpected() {
    static const std::string text = w1252("Fehler: Numerischer Typ erwartet statt ");
    return text;
}
const std::string& msgPositiveExpected() {
    static const std::string text = w1252("Fehler: Positiver Numerischer Typ erwartet statt ");
    return text;
}
const std::string& msgDateKind() {
    static const std::string text = w1252("Fehler: Der Datentyp für die Datumsangabe stimmt nicht.");
    return text;
}
const std::string& msgBoolExpected() {
    static const std::string text = w1252("Fehler: Boolescher Typ erwartet statt ");
    return text;
}

}  // namespace

// ---- the description ---------------------------------------------------------

bool ElsterTransferObject::read(std::istream& in) {
    // The ELSTER number is a fixed kNumberSize field. The text stops at the first zero byte or at
    // the field end, so a full field needs no terminator.
    char number[kNumberSize] = {};
    in.read(number, sizeof number);
    std::size_t length = 0;
    while (length < kNumberSize && number[length] != '\0') ++length;
    m_elsterNumber.assign(number, length);
    // One byte that selects the conversion in handleElsterTransferValueTypes; unknown values are
    // refused there.
    m_recordType = static_cast<std::uint8_t>(in.get());
    // The order of these reads is the field layout on file, so it must not change.
    readLE(in, m_maxLength);
    readLE(in, m_maxIndex);
    readLE(in, m_name);
    readLE(in, m_form);
    readLE(in, m_field);
    readLE(in, m_line);
    readLE(in, m_number);
    // One check at the end is enough, because a failed read leaves the stream failed for all later
    // reads.
    return !in.fail();
}

std::string ElsterTransferObject::name() const { return resText(m_name); }
std::string ElsterTransferObject::form() const { return resText(m_form); }
std::string ElsterTransferObject::field() const { return resText(m_field); }

std::string ElsterTransferObject::elsterID(bool withName) const {
    if (!withName) return m_elsterNumber;
    return m_elsterNumber + " (" + name() + ")";
}

std::string ElsterTransferObject::getRecordInfo() const {
    std::string info = "Formular: >" + form() + "<";
    info += " Feld: >" + field() + "<";
    if (m_line != 0) info += " Zeile: " + std::to_string(m_line);
    if (m_number != 0) info += " Nr.: " + std::to_string(m_number);
    info += " Datensatz: " + elsterID(true);
    return info;
}

// ---- writing a record ------------------------------------------------------------

bool ElsterTransferObject::writeElsterRecord(DMScriptContext& context, const DataType& value, std::uint16_t index,
                                             std::uint16_t lfdNum, bool transferAlways, std::uint16_t width,
                                             bool asXml) const {
    // Works on a copy, so the caller's value stays as evaluated.
    DataType adjusted(value);
    adjustNearZeroValues(adjusted);
    // A skip counts as success, and the index limit is not reached for it.
    if (isEmptyOrDefault(context, adjusted, transferAlways)) return true;
    if (isOutOfIndex(context, index)) return false;
    std::string text;
    if (!handleElsterTransferValueTypes(context, adjusted, text, transferAlways, width)) return false;
    // The checks run on the final text, after formatting and charset translation.
    if (!checkElsterTransferValueRules(context, text)) return false;
    return outputElsterTransferObject(context, index, lfdNum, text, asXml);
}

void ElsterTransferObject::adjustNearZeroValues(DataType& value) {
    // A value that compares equal to zero under DataType's comparison is replaced by an exact
    // zero, so the default check and the formatter see that zero.
    if (value.getType() == DataType::DOUBLE && value == DataType(0.0))
        value = 0.0;
    else if (value.getType() == DataType::CURRENCY && value == DataType(DMCurrency()))
        value = DMCurrency();
}

bool ElsterTransferObject::isEmptyOrDefault(DMScriptContext&, const DataType& value, bool transferAlways) const {
    // With transferAlways off, default values and empty strings are skipped.
    if (!transferAlways && (value.isDefaultValue() || value.isEmptyString())) return true;
    // An empty text has nothing to transfer, whatever the entry asks for.
    return value.getType() == DataType::STRING && value == DataType(std::string());
}

bool ElsterTransferObject::isOutOfIndex(DMScriptContext& context, std::uint16_t index) const {
    // m_maxIndex 0 means no limit; with a limit of 3, index 3 passes and index 4 is refused.
    if (m_maxIndex == 0 || index <= m_maxIndex) return false;
    context.setScriptErrorMsg(w1252("Fehler: Der Index des Datensatzes übersteigt die zulässige Anzahl."));
    return true;
}

bool ElsterTransferObject::handleElsterTransferValueTypes(DMScriptContext& context, const DataType& value,
                                                          std::string& text, bool transferAlways,
                                                          std::uint16_t width) const {
    const std::uint8_t kind = value.getType();
    // Non-numbers give 0.0 here, which is only used once isNumber holds.
    const double number = dataTypeAsDouble(value);
    // An overflowed DOUBLE would go out as "inf" or "nan", which the
    // receiving side cannot read as a number: refuse it like a non-number.
    const bool isNumber = dataTypeIsNumber(value) && std::isfinite(number);
    const bool isString = kind == DataType::STRING;
    // The empty date is no calendar date: its day, month and year would be
    // meaningless digits, so it is refused like any value of another kind.
    const bool isDate = kind == DataType::DATE && !value.getDate().isEmpty();
    auto refuse = [&context](const std::string& message) {
        context.setScriptErrorMsg(message);
        return false;
    };
    // Formats with a decimal comma, then pads with zeros to the entry's width: 1234.5 with
    // precision 2 and width 8 gives "01234,50".
    auto fixed = [&](std::uint16_t precision) { return ExpandNumToSize(elsterFormat(number, precision), width); };
    auto trimmed = [&](const std::string& s) {
        // Only spaces at both ends are stripped, and only when transferAlways is off.
        return transferAlways ? s : DMStringFunctions::strip(s, DMStringFunctions::StripBoth, ' ');
    };
    // Types 7, 9, 11, 13 and 15: numbers that must not be negative.
    auto positive = [&](std::uint16_t precision) {
        if (!isNumber) return refuse(msgNumberExpected() + value.typeName());
        if (number < 0.0) return refuse(msgPositiveExpected() + value.asString(false, 2));
        text = fixed(precision);
        return true;
    };

    // Each case either sets text or refuses; a refusal returns before translateCharset.
    switch (m_recordType) {
    case 1:
        // Types 1 and 2 take the string as it is, neither trimmed nor checked for format.
        if (!isString) return refuse(w1252("Fehler: Format oder Datentyp für kurzen Datumsbereich stimmt nicht."));
        text = value.getString();
        break;
    case 2:
        if (!isString) return refuse(w1252("Fehler: Format oder Datentyp für langen Datumsbereich stimmt nicht."));
        text = value.getString();
        break;
    case 3:
        if (!isDate) return refuse(msgDateKind());
        {
            const DMDate date = value.getDate();
            // Two-digit day and month, and a year padded to at least four digits, separated by
            // points.
            text = twoDigits(date.DayOfMonth()) + "." + twoDigits(date.Month()) + "." +
                   elsterFormat(static_cast<long>(date.Year()), 4);
        }
        break;
    case 4:
    case 23:
        if (!isString) return refuse(w1252("Fehler: Es wurde ein STRING erwartet statt ") + value.typeName());
        text = trimmed(value.getString());
        break;
    case 5:
    case 14:
        if (!isNumber) return refuse(msgNumberExpected() + value.typeName());
        // Precision 0 rounds through printf: 12.6 gives "13".
        text = fixed(0);
        break;
    case 6:
    case 16:
        if (!isNumber) return refuse(msgNumberExpected() + value.typeName());
        text = fixed(2);
        break;
    case 7:
    case 13:
        if (!positive(0)) return false;
        break;
    case 8:
        if (kind != DataType::BOOL) return refuse(msgBoolExpected() + value.typeName());
        // FALSE gives an empty text, which is still written, since the skip test looked at the
        // value and not at the text.
        text = value.getBool() ? "X" : "";
        break;
    case 9:
    case 15:
        if (!positive(2)) return false;
        break;
    case 10:
        if (!isNumber) return refuse(msgNumberExpected() + value.typeName());
        if (number < 0.0) return refuse(w1252("Fehler: Negative Werte sind hier nicht zulässig."));
        text = fixed(4);
        break;
    case 11:
        // A string goes through as it is; any other value must be a non-negative number and is
        // written without decimals.
        if (isString)
            text = value.getString();
        else if (!positive(0))
            return false;
        break;
    case 12:
        if (!isDate) return refuse(msgDateKind());
        {
            const DMDate date = value.getDate();
            // The tax year is the schema's default year for the date's month. The date must lie in
            // it, and the year is then left out of the text, giving DD.MM.
            const std::uint16_t taxYear =
                context.getSchemaContext().getDefaultYear(static_cast<std::uint16_t>(date.Month()));
            if (date.Year() != taxYear)
                return refuse(w1252("Fehler: Das Datum liegt nicht im Veranlagungszeitraum."));
            text = twoDigits(date.DayOfMonth()) + "." + twoDigits(date.Month()) + ".";
        }
        break;
    case 17: {
        // An INT is taken as the month itself, and a valid DATE gives its month. Other kinds keep
        // 0 and are refused, so 7 gives "07" and 13 is refused.
        long month = 0;
        if (kind == DataType::INT)
            month = value.getInt();
        else if (kind == DataType::DATE && value.valid())
            month = static_cast<long>(value.getDate().Month());
        if (month < 1 || month > 12)
            return refuse(w1252("Fehler: Die Datums- oder Monatsangabe ist nicht im gültigen Bereich."));
        text = elsterFormat(month, 2);
        break;
    }
    case 18:
        if (!isNumber) return refuse(msgNumberExpected() + value.typeName());
        text = fixed(4);
        break;
    case 19:
        if (!isDate) return refuse(msgDateKind());
        {
            const DMDate date = value.getDate();
            // Month and two-digit year: a date in month 3 of year 1999 gives "03.99".
            text = twoDigits(date.Month()) + "." + twoDigits(date.Year() % 100);
        }
        break;
    case 20:
        if (!isDate) return refuse(msgDateKind());
        {
            const DMDate date = value.getDate();
            text = twoDigits(date.DayOfMonth()) + "." + twoDigits(date.Month()) + "." + twoDigits(date.Year() % 100);
        }
        break;
    case 21:
        if (kind != DataType::BOOL) return refuse(msgBoolExpected() + value.typeName());
        if (!value.getBool())
            return refuse(w1252("Fehler: Bei diesem Typ (Elstertyp J) darf nur TRUE übertragen werden"));
        text = "1";
        break;
    case 22:
        if (kind != DataType::BOOL) return refuse(msgBoolExpected() + value.typeName());
        // TRUE is written as "1" and FALSE as "2".
        text = value.getBool() ? "1" : "2";
        break;
    case 24:
        if (!isString || !isFiscalYear(value.getString()))
            return refuse(w1252("Fehler: Das Wirtschaftsjahr muss als String im Format >JJJJ/JJJJ< vorliegen."));
        text = value.getString();
        break;
    case 25:
        if (!isString || !isElsterTaxNumber(value.getString()))
            return refuse(w1252("Fehler: Die ELSTER-Steuernummer muss ein 13-stelliger String aus Ziffern sein, "
                                "mit 0 an der 5-ten Stelle."));
        text = value.getString();
        break;
    case 26:
        if (!isString)
            return refuse(w1252("Fehler: Für den Typ >Listenfeld< ist derzeit nur ein String vorgesehen. "
                                "Bitte an Hersteller/Entwickler melden.") +
                          value.typeName());
        text = trimmed(value.getString());
        break;
    case 27:
        if (!isString || !isIdentificationNumber(value.getString()))
            return refuse(w1252("Fehler: Die Identifikationsnummer muss ein 11-stelliger String aus Ziffern sein."));
        text = value.getString();
        break;
    default:
        return refuse(w1252("Fehler: Unbekannter ELSTER-Datensatztyp."));
    }
    // Translation runs after conversion and before the checks, so the bytes it moves out of 0x80
    // to 0x9F are not refused as control characters.
    translateCharset(text);
    return true;
}

bool ElsterTransferObject::checkElsterTransferValueRules(DMScriptContext& context, const std::string& text) const {
    // The general limit is checked first, then the description's own limit where it is nonzero.
    if (text.size() > kMaxValueLength) {
        context.setScriptErrorMsg(w1252("Fehler: Der folgende Wert übersteigt die zulässige Größe von 999 Zeichen:"));
        context.setScriptErrorMsg(text);
        return false;
    }
    if (m_maxLength != 0 && text.size() > m_maxLength) {
        context.setScriptErrorMsg(w1252("Fehler: Der folgende Wert übersteigt die zulässige Größe von ") +
                                  elsterFormat(static_cast<long>(m_maxLength), 3) + " Zeichen:");
        context.setScriptErrorMsg(text);
        return false;
    }
    // Every byte is examined, a zero byte included: a text that went on
    // behind a zero byte would otherwise carry unchecked characters.
    for (const char c : text) {
        const unsigned char code = static_cast<unsigned char>(c);
        if (c == '\n' || c == '\r' || c == '\t') {
            context.setScriptErrorMsg(
                w1252("Fehler: Elster akzeptiert keinen Zeilenumbruch oder Tabulator: >") + text + "<");
            return false;
        }
        if (code == 0xB4) {
            context.setScriptErrorMsg(w1252("Fehler: Elster akzeptiert kein Akut-Zeichen (´): >") + text +
                                      w1252("<. Bitte prüfen Sie, ob hier ein Apostroph (') stehen sollte."));
            return false;
        }
        // Refuses the control bytes up to 0x1F, DEL, and 0x80 to 0x9F.
        if (code <= 0x1F || (code >= 0x7F && code <= 0x9F)) {
            context.setScriptErrorMsg(w1252("Fehler: Elster akzeptiert das Zeichen >") + c +
                                      w1252("< nicht in Ihrer Eingabe: >") + text + "<.");
            return false;
        }
    }
    return true;
}

bool ElsterTransferObject::outputElsterTransferObject(DMScriptContext& context, std::uint16_t index,
                                                      std::uint16_t lfdNum, const std::string& text,
                                                      bool asXml) const {
    // The current output stream: an ELSTER context answers the file of an
    // open OPENOUTPUT statement here.
    std::ostream& out = context.getOutStream();
    // The same text goes out either as an XML Feld line or as a fixed-field record.
    if (asXml)
        outputElsterTransferObjectToXML(out, index, lfdNum, text);
    else
        outputElsterTransferObjectToEDS(out, index, lfdNum, text);
    // Success is judged by the stream state after the write.
    return !out.fail();
}

void ElsterTransferObject::outputElsterTransferObjectToXML(std::ostream& out, std::uint16_t index,
                                                           std::uint16_t lfdNum, const std::string& text) const {
    // Ten spaces of indent, the same as the Usb lines use.
    std::string line(10, ' ');
    line += "<Feld";
    // The alias value is the same constant text in every line.
    line += " alias = " + xmlQuoted("##########");
    // Index padded to two digits and running number to five: index 1 and lfdNum 3 give "01" and
    // "00003".
    line += " index = " + xmlQuoted(elsterFormat(static_cast<long>(index), 2));
    line += " lfdNr = " + xmlQuoted(elsterFormat(static_cast<long>(lfdNum), 5));
    line += " nr = " + xmlQuoted(m_elsterNumber);
    // The value is escaped by translateSpecialCharsToXml inside the quotes, and the line ends with
    // CR LF.
    line += " wert = " + xmlQuoted(text);
    line += "/>\r\n";
    out << line;
}

void ElsterTransferObject::outputElsterTransferObjectToEDS(std::ostream& out, std::uint16_t index,
                                                           std::uint16_t lfdNum, const std::string& text) const {
    // Fields follow each other without separators: number, two-digit index, five-digit running
    // number, the constant text, three-digit length, value. For example, "abc" at index 1 and
    // lfdNum 1 gives the number, then "01", "00001", the constant, "003" and "abc".
    std::string record = m_elsterNumber;
    record += elsterFormat(static_cast<long>(index), 2);
    record += elsterFormat(static_cast<long>(lfdNum), 5);
    record += "##########";
    // The length counts bytes after charset translation.
    record += elsterFormat(static_cast<long>(text.size()), 3);
    record += text;
    out << record;
}

std::string ElsterTransferObject::xmlQuoted(const std::string& text) {
    return "\"" + DMStringFunctions::translateSpecialCharsToXml(text) + "\"";
}

// ---- formatting ------------------------------------------------------------------

std::string ElsterTransferObject::elsterFormat(double value, std::uint16_t precision) {
    if (value == 0.0) value = 0.0;  // -0 is written as 0
    // Sized by a first call: large amounts and many decimals never overrun.
    const int length = std::snprintf(nullptr, 0, "%.*f", static_cast<int>(precision), value);
    // A formatting error from snprintf gives an empty text.
    if (length <= 0) return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), "%.*f", static_cast<int>(precision), value);
    text.resize(static_cast<std::size_t>(length));
    const std::size_t point = text.find('.');
    // Decimal comma: 1234.5 with precision 2 gives "1234,50".
    if (point != std::string::npos) text[point] = ',';
    return text;
}

std::string ElsterTransferObject::elsterFormat(long value, std::uint16_t width) {
    // Zeros go in front up to the width: 7 with width 3 gives "007".
    return ExpandNumToSize(std::to_string(value), width);
}

// Rewrites eight single bytes in place, all within 0x80 to 0x9F, and leaves every other byte as it
// is.
void ElsterTransferObject::translateCharset(std::string& text) {
    for (char& c : text) {
        switch (static_cast<unsigned char>(c)) {
        case 0x80: c = static_cast<char>(0xA4); break;  // euro sign
        case 0x8A: c = static_cast<char>(0xA6); break;  // S with caron
        case 0x8C: c = static_cast<char>(0xBC); break;  // OE ligature
        case 0x8E: c = static_cast<char>(0xB4); break;  // Z with caron
        case 0x9A: c = static_cast<char>(0xA8); break;  // s with caron
        case 0x9C: c = static_cast<char>(0xBD); break;  // oe ligature
        case 0x9E: c = static_cast<char>(0xB8); break;  // z with caron
        case 0x9F: c = static_cast<char>(0xBE); break;  // Y with diaeresis
        default: break;
        }
    }
}

bool ElsterTransferObject::dataTypeIsNumber(const DataType& value) {
    const std::uint8_t kind = value.getType();
    // Only INT, DOUBLE and CURRENCY count as numbers; BOOL, DATE and STRING do not.
    return kind == DataType::INT || kind == DataType::DOUBLE || kind == DataType::CURRENCY;
}

double ElsterTransferObject::dataTypeAsDouble(const DataType& value) {
    switch (value.getType()) {
    case DataType::INT: return static_cast<double>(value.getInt());
    case DataType::DOUBLE: return value.getDouble();
    case DataType::CURRENCY: return value.getCurrency();
    default: return 0.0;
    }
}

std::string ExpandNumToSize(const std::string& text, std::uint16_t width) {
    // Width 0, or a text that is already wide enough, is returned unchanged: "1234" with width 3
    // stays "1234".
    if (width == 0 || text.size() >= width) return text;
    return std::string(width - text.size(), '0') + text;
}
