#pragma once
// The one value type of the data model and the script language: a kind tag
// and an 8-byte payload. Scalars (CHAR, INT, DOUBLE, DATE, BOOL, CURRENCY)
// live inline and never allocate; a STRING owns one heap string, a
// CONTAINER holds a shared copy-on-write handle inline, a NODE owns an
// observer of one node of the tax-data tree, which forgets the node when
// the node is deleted.
//
// Wrong-kind access throws DMException; operators never throw for kind
// pairs they do not support but make the value INVALID, which callers test
// with valid(). Texts are Windows-1252.

#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DMCurrency.h"
#include "services/DMDate.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <new>
#include <string>

class Node;
class DMSingleNodeObserverAdapter;

class DataType {
public:
    enum Type : std::uint32_t {
        INVALID = 0,
        CHAR = 1,
        INT = 2,
        DOUBLE = 3,
        STRING = 4,
        DATE = 5,
        BOOL = 6,
        CURRENCY = 7,
        CONTAINER = 8,
        NODE = 9
    };

    // Outcome of readStored: READ_NO_PAYLOAD is a value stored without
    // payload (INVALID, NODE, the empty container handle); the stream stands
    // right behind it, so a reader of several values can go on.
    enum ReadResult { READ_OK, READ_NO_PAYLOAD, READ_FAILED };

    // The ten kind names and "STRUCT"; "NOTYPE" for kinds above 9.
    static const char* const typeNames[11];
    static const char* const noValidType;
    // Absolute tolerance of real-number comparison.
    static constexpr double eps = 1e-12;
    // Operation bits per kind pair (left kind - 1, right kind - 1);
    // bit mask 3 asks whether two values can be compared.
    static const std::uint8_t compatibility[9][9];

    static constexpr char DEF_CHAR = ' ';
    static constexpr int DEF_INT = 0;
    static constexpr double DEF_DOUBLE = 0.0;
    static constexpr const char* DEF_STRING = "";
    static const DMDate DEF_DATE;
    static constexpr bool DEF_BOOL = false;
    static constexpr DMCurrency DEF_CURRENCY{};
    static const DMContainerType DEF_CONTAINER;
    static constexpr Node* DEF_NODE = nullptr;

    DataType() noexcept : m_type(INVALID), um_raw(0) {}
    DataType(char c) noexcept : m_type(CHAR), um_raw(0) { um_char = c; }
    DataType(int i) noexcept : m_type(INT), um_raw(0) { um_int = i; }
    // Taken as a 32-bit INT.
    DataType(long i) noexcept : m_type(INT), um_raw(0) { um_int = static_cast<std::int32_t>(i); }
    DataType(double d) noexcept : m_type(DOUBLE), um_double(d) {}
    DataType(const std::string& s);
    DataType(std::string&& s);
    DataType(const char* s);
    DataType(const DMDate& d) noexcept : m_type(DATE), um_raw(0) { new (&um_date) DMDate(d); }
    DataType(bool b) noexcept : m_type(BOOL), um_raw(0) { um_bool = b; }
    DataType(const DMCurrency& c) noexcept : m_type(CURRENCY), um_currency(c) {}
    DataType(const DMContainerType& c);
    DataType(Node* node);
    // From raw memory: CHAR and BOOL one byte, INT four, DOUBLE eight,
    // STRING the zero-terminated text (at most length - 1 bytes when length
    // is not 0), DATE a word of day, month and 16-bit year. Null data and
    // every other kind give INVALID.
    DataType(unsigned kind, const void* data, std::size_t length);

    DataType(const DataType& other) : m_type(INVALID), um_raw(0) {
        if (isOwningKind(other.m_type))
            copyOwning(other);
        else
            copyScalar(other);
    }
    DataType(DataType&& other) noexcept : m_type(other.m_type), um_raw(0) {
        std::memcpy(&um_raw, &other.um_raw, sizeof um_raw);
        if (m_type > NODE) m_type = INVALID;
        other.m_type = INVALID;
    }
    ~DataType() {
        if (isOwningKind(m_type)) releaseOwning();
    }

    DataType& operator=(const DataType& other) {
        if (this == &other) return *this;
        if (isOwningKind(m_type) || isOwningKind(other.m_type)) return assignOwning(other);
        copyScalar(other);
        return *this;
    }
    DataType& operator=(DataType&& other) noexcept;
    // The scalar kinds are set inline: formulas and scripts assign them
    // far more often than anything else.
    DataType& operator=(char c) {
        del_ptr();
        um_char = c;
        m_type = CHAR;
        return *this;
    }
    DataType& operator=(int i) {
        del_ptr();
        um_int = i;
        m_type = INT;
        return *this;
    }
    DataType& operator=(long i) { return *this = static_cast<int>(i); }
    DataType& operator=(double d) {
        del_ptr();
        um_double = d;
        m_type = DOUBLE;
        return *this;
    }
    DataType& operator=(const std::string& s);
    DataType& operator=(const char* s);
    DataType& operator=(const DMDate& d);
    DataType& operator=(bool b) {
        del_ptr();
        um_bool = b;
        m_type = BOOL;
        return *this;
    }
    DataType& operator=(const DMCurrency& c);
    DataType& operator=(const DMContainerType& c);
    DataType& operator=(Node* node);

    // The DATE of DMDate(day, month, year); the empty date when impossible.
    void setDate(int day, int month, int year);
    // The STRING of the text with its escape sequences undone.
    void assign(const char* escaped);

    // Releases the payload; the value becomes INVALID.
    void del_ptr() {
        if (isOwningKind(m_type)) releaseOwning();
        m_type = INVALID;
        um_raw = 0;
    }

    std::uint8_t getType() const { return static_cast<std::uint8_t>(m_type); }

    // Raw memory, the reverse of the raw constructor. False for a null
    // buffer, another kind, and CURRENCY, CONTAINER, NODE and INVALID.
    bool get(unsigned kind, void* buffer, std::size_t length) const;
    // A CONTAINER points the handle at its representation; false otherwise.
    bool get(DMContainerType& container) const;
    // A NODE hands out its node (possibly null); false otherwise.
    bool get(Node*& node) const;

    // Typed access; another kind throws DMException
    // "Aktueller Typ ist kein <KIND> sondern <kind> (<value>)".
    char getChar() const;
    int getInt() const;
    long getLong() const;
    double getDouble() const;  // also widens an INT
    std::string getString() const;
    DMDate getDate() const;
    bool getBool() const;
    double getCurrency() const;  // the amount
    DMContainerType getContainer() const;
    DMContainerType& getContainerRef();
    Node* getNode() const;

    // False for INVALID and for the empty date.
    bool valid() const;
    // Elements of a CONTAINER, 0 for every other kind.
    std::uint16_t size() const;
    static std::string typeName(unsigned kind);
    // A CONTAINER adds ":" and its container's type name ("EMPTY").
    std::string typeName() const;
    static DataType getDefaultValue(unsigned kind);
    void setDefaultValue();
    bool isDefaultValue() const;
    // A STRING that is empty or holds only blanks.
    bool isEmptyString() const;
    bool isNegative() const;
    static bool compatible(unsigned kindA, unsigned kindB, unsigned mask);
    unsigned dataSize() const;

    // In place; false, and the value unchanged, for an unsupported pair.
    bool convert(unsigned kind);
    bool convertDefault(unsigned kind);
    bool fromString(const std::string& text, unsigned kind);

    std::string asString(bool formatted = false, unsigned short precision = 2) const;
    std::string numAsString(unsigned short precision, bool grouped) const;
    std::string asPreciseString() const;
    // Script source text that the interpreter reads back.
    std::string asScriptString(unsigned short precision = 2) const;
    std::string asTreeString(unsigned indent, bool formatted, unsigned short precision,
                             const std::string& name) const;
    // False for INVALID, otherwise whether the stream is good. The file
    // stream overload writes a STRING in its escaped form.
    bool print(std::ostream& out) const;
    bool print(std::ofstream& out) const;

    // Stored form: one kind byte, then the payload.
    bool write(std::ostream& out) const;
    // False, leaving INVALID, for INVALID, NODE, kinds above 9, the empty
    // container and any payload that fails to read.
    bool read(std::istream& in);
    ReadResult readStored(std::istream& in);
    // Exactly the number of bytes write produces.
    unsigned getBinaryStoreSize() const;

    DataType& operator+=(const DataType& right);
    DataType& operator-=(const DataType& right);
    DataType& operator*=(const DataType& right);
    DataType& operator/=(const DataType& right);
    DataType& operator&=(const DataType& right);
    DataType& operator|=(const DataType& right);
    DataType& operator^=(const DataType& right);
    DataType operator-() const;
    DataType operator!() const;
    bool operator==(const DataType& right) const;
    bool operator!=(const DataType& right) const { return !(*this == right); }
    bool operator<(const DataType& right) const;
    bool operator>(const DataType& right) const { return right < *this; }

    // The addition rules, one per right operand kind.
    DataType& add(char c);
    DataType& add(int i);
    DataType& add(double d);
    DataType& add(bool b);
    DataType& add(const std::string& s);
    DataType& add(const char* s);
    DataType& add(const DMDate& d);
    DataType& add(const DMCurrency& c);
    DataType& add(const DMContainerType& c);
    DataType& add(Node* node);

    // Each returns whether the kind was handled.
    bool toRound(int places);
    bool truncDecimal(int places);
    bool toFloor();
    bool toCeil();
    bool toAbs();

private:
    static constexpr std::uint32_t kOwningKinds = (1u << STRING) | (1u << CONTAINER) | (1u << NODE);
    static bool isOwningKind(std::uint32_t kind) { return kind <= NODE && ((kOwningKinds >> kind) & 1u); }

    void copyScalar(const DataType& other) {
        m_type = other.m_type <= NODE ? other.m_type : INVALID;
        std::memcpy(&um_raw, &other.um_raw, sizeof um_raw);
    }
    void copyOwning(const DataType& other);
    DataType& assignOwning(const DataType& other);
    void releaseOwning();
    // Hands the value to the container as one element.
    DataType& appendToContainer(const DataType& element);
    DataType& makeInvalid() {
        del_ptr();
        return *this;
    }
    [[noreturn]] void throwWrongKind(Type expected) const;
    std::string nodePathText() const;

    std::uint32_t m_type;
    union {
        std::uint64_t um_raw;
        char um_char;
        std::int32_t um_int;
        double um_double;
        std::string* um_string;
        DMDate um_date;
        bool um_bool;
        DMCurrency um_currency;
        DMContainerType um_container;
        DMSingleNodeObserverAdapter* um_node;
    };
};

std::ostream& operator<<(std::ostream& out, const DataType& value);
