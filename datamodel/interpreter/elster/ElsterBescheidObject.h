#pragma once
// One assessment-record description of the BESCHEID-DB table: a field of
// the assessment data that the tax administration sends back, known by its
// ELSTER number (up to 10 characters). It names the script variable that
// receives the field's value and the kind that value gets, and it turns
// the value text of a data record into that variable.
//
// Stored form, 16 bytes little-endian: number (10 bytes, up to the first
// zero byte), name string id (u16), kind (u8: 2 INT, 3 DOUBLE, 4 STRING,
// 6 BOOL, 7 CURRENCY, 8 CONTAINER), precision (u8, implied decimal places
// of a DOUBLE or CURRENCY value), text repeat (u16: when not 0, the
// description also serves the following numbers).

#include "datamodel/model/DMStringRes.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>

class DataType;
class DMIVariable;

class ElsterBescheidObject {
public:
    // The texts of all descriptions; filled when a BESCHEID-DB is read and
    // emptied when it is cleared.
    static DMStringRes sm_strings;

    static constexpr std::size_t kNumberSize = 10;
    static constexpr std::size_t kStoredSize = 16;

    ElsterBescheidObject() = default;

    // The 16 bytes of the stored form; true when the stream has not failed.
    bool read(std::istream& in);

    // The ELSTER number; with name, followed by " (<name>)".
    std::string elsterID(bool withName) const;
    // "Datensatz <number> (<name>) Typ: <kind> Prec: <precision>", and
    // " TextRepeat: <r>" when the text repeat is set.
    std::string getRecordInfo() const;

    // The value text of a data record converted by the description's kind
    // and stored in the table under the description's name:
    //   INT       the leading integer (as atol reads it)
    //   DOUBLE    the first "," taken as the decimal point, the leading
    //             number divided by 10 to the power of the precision
    //   CURRENCY  as DOUBLE, as a currency amount
    //   STRING    the text
    //   BOOL      the leading integer is not 0
    //   CONTAINER a list under the name (created empty when missing) gets
    //             the pair (leading integer, text from the 7th character)
    // A name the table already holds keeps its first value. A description
    // without a name text stores nothing. False, with the reason in
    // `error`, for a kind the assessment cannot carry and for a number the
    // kind cannot hold (beyond the INT range, not finite, or beyond the
    // currency range): such a value is refused, never stored altered.
    bool storeValue(DMIVariable& table, const std::string& text, std::string& error) const;
    // The value alone, as storeValue converts it for every kind but
    // CONTAINER (whose element is the pair above); false with the reason.
    bool convertValue(const std::string& text, DataType& value, std::string& error) const;

    // The leading decimal integer of the text as atol reads it (leading
    // white space, a sign, digits up to the first other character; 0
    // without digits); beyond the range of long it holds at the bound.
    static long leadingInteger(const char* text, std::size_t length);
    static long leadingInteger(const std::string& text) { return leadingInteger(text.data(), text.size()); }
    // The leading decimal number as atof reads it, always with "." as the
    // decimal point; 0 without a number.
    static double leadingNumber(const std::string& text);

    // The formatting helpers of the transfer records.
    static std::string elsterFormat(double value, std::uint16_t precision);
    static std::string elsterFormat(long value, std::uint16_t width);

    // --- the description ----------------------------------------------------
    const std::string& elsterNumber() const { return m_elsterNumber; }
    std::uint16_t nameId() const { return m_name; }
    // The text of the name id; "" for an id without text.
    std::string name() const;
    std::uint8_t kind() const { return m_kind; }
    std::uint8_t precision() const { return m_precision; }
    std::uint16_t textRepeat() const { return m_textRepeat; }

private:
    std::string m_elsterNumber;
    std::uint16_t m_name = 0;
    std::uint8_t m_kind = 0;
    std::uint8_t m_precision = 0;
    std::uint16_t m_textRepeat = 0;
};
