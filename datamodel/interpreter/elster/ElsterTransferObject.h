#pragma once
// One transfer-record description of the TRANSFER-DB table: a field of an
// electronic return, known to ELSTER by its 7-character number. It decides
// which values the field accepts, turns a value into the text ELSTER
// expects (ISO 8859-15, German decimal comma), refuses what ELSTER cannot
// take and writes the record as an XML field line or as a fixed-width
// record. A value the format cannot carry is refused with a message and
// never written altered.
//
// Stored form, 22 bytes little-endian: number (7 bytes, up to the first
// zero byte), record type (u8), maximum length, maximum index, string ids
// of name, form and field, line and number (each u16).

#include "datamodel/model/DMStringRes.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class DataType;
class DMScriptContext;

class ElsterTransferObject {
public:
    // The texts of all descriptions; filled when a TRANSFER-DB is read and
    // emptied when it is cleared.
    static DMStringRes sm_strings;

    static constexpr std::size_t kNumberSize = 7;
    // Longest value text any field accepts.
    static constexpr std::size_t kMaxValueLength = 999;

    ElsterTransferObject() = default;

    // The 22 bytes of the stored form; true when the stream has not failed.
    bool read(std::istream& in);

    // The ELSTER number; with name, followed by " (<name>)".
    std::string elsterID(bool withName) const;
    // "Formular: >form< Feld: >field<", " Zeile: n" and " Nr.: n" where
    // set, then " Datensatz: " and the number with its name.
    std::string getRecordInfo() const;

    // Writes one record of the value to the context's current output
    // stream. True when it was written, or skipped as empty or default;
    // false, after reporting why, when the value is refused, and false
    // without a message when the stream failed.
    bool writeElsterRecord(DMScriptContext& context, const DataType& value, std::uint16_t index,
                           std::uint16_t lfdNum, bool transferAlways, std::uint16_t width, bool asXml) const;

    // --- the steps of writeElsterRecord -------------------------------------
    // Numbers within the comparison tolerance of 0 become exactly 0.
    static void adjustNearZeroValues(DataType& value);
    bool isEmptyOrDefault(DMScriptContext& context, const DataType& value, bool transferAlways) const;
    bool isOutOfIndex(DMScriptContext& context, std::uint16_t index) const;
    // The value text by record type, translated to ISO 8859-15; false after
    // reporting a refusal.
    bool handleElsterTransferValueTypes(DMScriptContext& context, const DataType& value, std::string& text,
                                        bool transferAlways, std::uint16_t width) const;
    // Length limits and the characters ELSTER accepts; false after
    // reporting a refusal.
    bool checkElsterTransferValueRules(DMScriptContext& context, const std::string& text) const;
    bool outputElsterTransferObject(DMScriptContext& context, std::uint16_t index, std::uint16_t lfdNum,
                                    const std::string& text, bool asXml) const;
    void outputElsterTransferObjectToXML(std::ostream& out, std::uint16_t index, std::uint16_t lfdNum,
                                         const std::string& text) const;
    void outputElsterTransferObjectToEDS(std::ostream& out, std::uint16_t index, std::uint16_t lfdNum,
                                         const std::string& text) const;
    // The text in quotation marks with its XML special characters quoted.
    static std::string xmlQuoted(const std::string& text);

    // --- formatting ---------------------------------------------------------
    // "%.*f" with a decimal comma; exactly 0 (also -0) is written positive.
    static std::string elsterFormat(double value, std::uint16_t precision);
    // Decimal, "0" put in front up to the width; a longer text stays whole.
    static std::string elsterFormat(long value, std::uint16_t width);
    // Windows-1252 to ISO 8859-15 in place: the eight differing codes.
    static void translateCharset(std::string& text);
    // INT, DOUBLE and CURRENCY are numbers.
    static bool dataTypeIsNumber(const DataType& value);
    // The number widened to double; 0 for other kinds.
    static double dataTypeAsDouble(const DataType& value);

    // --- the description ----------------------------------------------------
    std::uint8_t recordType() const { return m_recordType; }
    std::uint16_t maxLength() const { return m_maxLength; }
    std::uint16_t maxIndex() const { return m_maxIndex; }
    const std::string& elsterNumber() const { return m_elsterNumber; }
    std::uint16_t nameId() const { return m_name; }
    std::uint16_t formId() const { return m_form; }
    std::uint16_t fieldId() const { return m_field; }
    std::uint16_t line() const { return m_line; }
    std::uint16_t number() const { return m_number; }
    // The texts of the ids; "" for an id without text.
    std::string name() const;
    std::string form() const;
    std::string field() const;

private:
    std::uint8_t m_recordType = 0;
    std::uint16_t m_maxLength = 0;
    std::uint16_t m_maxIndex = 0;
    std::string m_elsterNumber;
    std::uint16_t m_name = 0;
    std::uint16_t m_form = 0;
    std::uint16_t m_field = 0;
    std::uint16_t m_line = 0;
    std::uint16_t m_number = 0;
};

// Puts "0" in front of the text up to the width (0: none). A sign stays
// behind the zeros ("-12,50" to width 8 gives "00-12,50"): the receiving
// format has always been written this way.
std::string ExpandNumToSize(const std::string& text, std::uint16_t width);
