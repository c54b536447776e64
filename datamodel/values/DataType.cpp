/*
 * Implements DataType, a tagged union holding one value of a script kind: character, integer,
 * real, text, date, flag, money amount, container or node reference. m_type selects the live
 * member of the union. Text and node references live on the heap, and the container sits in place,
 * so every assignment that changes kind allocates the new payload first and releases the old one
 * after. Access methods throw DMException on a kind mismatch, while conversions and rounding
 * report failure by returning false. The compatibility table answers, by bit mask, which pairs of
 * kinds combine.
 */
#include "datamodel/values/DataType.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "datamodel/model/DMNodeObserver.h"
#include "services/EscapedText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

// Indexed by the Type values. STRUCT has a name but lies above NODE, which is treated as the last
// real kind elsewhere in this file.
const char* const DataType::typeNames[11] = {"INVALID", "CHAR",     "INT",       "DOUBLE", "STRING", "DATE",
                                             "BOOL",    "CURRENCY", "CONTAINER", "NODE",   "STRUCT"};
const char* const DataType::noValidType = "NOTYPE";

// Rows and columns are kind minus one, for CHAR through NODE. Each entry is a bit mask that
// compatible() ANDs with the caller's mask, so compatible(INT, DOUBLE, 8) reads 123 and returns
// true because 123 & 8 is 8.
const std::uint8_t DataType::compatibility[9][9] = {
    //  CHAR INT DOUBLE STRING DATE BOOL CURRENCY CONTAINER NODE
    {3, 0, 0, 0, 0, 0, 0, 0, 0},        // CHAR
    {0, 123, 123, 0, 24, 8, 96, 0, 0},  // INT
    {0, 123, 123, 0, 0, 0, 96, 0, 0},   // DOUBLE
    {0, 0, 0, 11, 0, 0, 0, 0, 0},       // STRING
    {0, 0, 0, 0, 19, 0, 0, 0, 0},       // DATE
    {0, 8, 0, 0, 0, 11, 0, 0, 0},       // BOOL
    {0, 32, 32, 0, 0, 0, 91, 0, 0},     // CURRENCY
    {0, 0, 0, 0, 0, 0, 0, 2, 0},        // CONTAINER
    {0, 0, 0, 0, 0, 0, 0, 0, 2},        // NODE
};

const DMDate DataType::DEF_DATE(0u, 0u, 0u);
const DMContainerType DataType::DEF_CONTAINER;

namespace {

DMDate emptyDate() { return DMDate(0u, 0u, 0u); }

}  // namespace

// ---- construction and assignment -------------------------------------

DataType::DataType(const std::string& s) : m_type(INVALID), um_raw(0) {
    // m_type is set only after allocation succeeds. If new throws, the object never claims a
    // payload it does not hold.
    um_string = new std::string(s);
    m_type = STRING;
}

DataType::DataType(std::string&& s) : m_type(INVALID), um_raw(0) {
    um_string = new std::string(std::move(s));
    m_type = STRING;
}

DataType::DataType(const char* s) : m_type(INVALID), um_raw(0) {
    um_string = new std::string(s ? s : "");
    m_type = STRING;
}

// The container is built in place inside the union, so its destructor has to be called by hand in
// releaseOwning().
DataType::DataType(const DMContainerType& c) : m_type(CONTAINER), um_raw(0) { new (&um_container) DMContainerType(c); }

DataType::DataType(Node* node) : m_type(INVALID), um_raw(0) {
    // The node is held through an observer adapter, not as a raw pointer.
    um_node = new DMSingleNodeObserverAdapter(node);
    m_type = NODE;
}

DataType::DataType(unsigned kind, const void* data, std::size_t length) : m_type(INVALID), um_raw(0) {
    // A null buffer leaves the value INVALID. Otherwise the bytes are read in the same layout that
    // get(kind, buffer, length) writes.
    if (!data) return;
    const auto* bytes = static_cast<const unsigned char*>(data);
    switch (kind) {
    case CHAR: *this = static_cast<char>(bytes[0]); break;
    case BOOL: *this = bytes[0] != 0; break;
    case INT: {
        std::int32_t i;
        std::memcpy(&i, bytes, sizeof i);
        *this = static_cast<int>(i);
        break;
    }
    case DOUBLE: {
        double d;
        std::memcpy(&d, bytes, sizeof d);
        *this = d;
        break;
    }
    case STRING: {
        const char* text = static_cast<const char*>(data);
        *this = std::string(text, length ? strnlen(text, length - 1) : std::strlen(text));
        break;
    }
    case DATE: {
        std::uint32_t word;
        std::memcpy(&word, bytes, sizeof word);
        *this = DMDate(word & 0xFFu, (word >> 8) & 0xFFu, word >> 16);
        break;
    }
    default: break;
    }
}

void DataType::copyOwning(const DataType& other) {
    // Only the three kinds with owned payloads are handled. For any other kind this returns early
    // without setting m_type.
    switch (other.m_type) {
    case STRING: um_string = new std::string(*other.um_string); break;
    case CONTAINER: new (&um_container) DMContainerType(other.um_container); break;
    case NODE: um_node = new DMSingleNodeObserverAdapter(other.um_node->getNode()); break;
    default: return;
    }
    m_type = other.m_type;
}

DataType& DataType::assignOwning(const DataType& other) {
    // For the same kind the existing payload is reused: the text is assigned, the container
    // assigned and the adapter re-aimed, so nothing is allocated.
    if (m_type == other.m_type) {
        switch (m_type) {
        case STRING: *um_string = *other.um_string; return *this;
        case CONTAINER: um_container = other.um_container; return *this;
        case NODE: um_node->setNode(other.um_node->getNode()); return *this;
        default: break;
        }
    }
    // The source may live inside this value's container: copy it before
    // the old payload goes.
    DataType copy(other);
    return *this = std::move(copy);
}

DataType& DataType::operator=(DataType&& other) noexcept {
    if (this == &other) return *this;
    // The old payload is released only after the source's payload is
    // taken, since the source may live inside it.
    DataType old(std::move(*this));
    // Kinds above NODE arrive as INVALID, so no unknown tag is carried over with the raw bytes.
    m_type = other.m_type <= NODE ? other.m_type : INVALID;
    // The whole union is copied bytewise, which moves the heap pointers and the in-place container
    // bytes together. Clearing the source afterwards keeps it from releasing them again.
    std::memcpy(&um_raw, &other.um_raw, sizeof um_raw);
    other.m_type = INVALID;
    other.um_raw = 0;
    return *this;
}

void DataType::releaseOwning() {
    switch (m_type) {
    case STRING: delete um_string; break;
    case CONTAINER: um_container.~DMContainerType(); break;
    case NODE: delete um_node; break;
    default: break;
    }
}

DataType& DataType::operator=(const std::string& s) {
    // Assigning text to text reuses the buffer. Otherwise the new string is made before the old
    // payload goes, so a failed allocation leaves the value as it was.
    if (m_type == STRING) {
        *um_string = s;
        return *this;
    }
    auto* copy = new std::string(s);
    del_ptr();
    um_string = copy;
    m_type = STRING;
    return *this;
}

DataType& DataType::operator=(const char* s) { return *this = std::string(s ? s : ""); }

DataType& DataType::operator=(const DMDate& d) {
    del_ptr();
    new (&um_date) DMDate(d);
    m_type = DATE;
    return *this;
}

DataType& DataType::operator=(const DMCurrency& c) {
    del_ptr();
    new (&um_currency) DMCurrency(c);
    m_type = CURRENCY;
    return *this;
}

DataType& DataType::operator=(const DMContainerType& c) {
    if (m_type == CONTAINER) {
        um_container = c;
        return *this;
    }
    // The copy is taken before the old payload is released, because c may be part of this value's
    // own container.
    DMContainerType copy(c);
    del_ptr();
    new (&um_container) DMContainerType(std::move(copy));
    m_type = CONTAINER;
    return *this;
}

DataType& DataType::operator=(Node* node) {
    if (m_type == NODE) {
        um_node->setNode(node);
        return *this;
    }
    // The adapter is allocated before the old payload is dropped, for the same reason as with
    // text.
    auto* ref = new DMSingleNodeObserverAdapter(node);
    del_ptr();
    um_node = ref;
    m_type = NODE;
    return *this;
}

void DataType::setDate(int day, int month, int year) {
    *this = DMDate(static_cast<unsigned>(day), static_cast<unsigned>(month), static_cast<unsigned>(year));
}

// The argument is escaped script text, which txt2c turns into plain text. Null counts as empty.
void DataType::assign(const char* escaped) { *this = txt2c(escaped ? escaped : ""); }

// ---- access -----------------------------------------------------------

bool DataType::get(unsigned kind, void* buffer, std::size_t length) const {
    // The requested kind must equal the stored kind exactly. There is no conversion here, and a
    // mismatch writes nothing.
    if (!buffer || kind != m_type) return false;
    auto* bytes = static_cast<unsigned char*>(buffer);
    switch (m_type) {
    case CHAR: bytes[0] = static_cast<unsigned char>(um_char); return true;
    case BOOL: bytes[0] = um_bool ? 1 : 0; return true;
    case INT: std::memcpy(bytes, &um_int, sizeof um_int); return true;
    case DOUBLE: std::memcpy(bytes, &um_double, sizeof um_double); return true;
    case STRING: {
        // The whole buffer is zero-filled and at most length - 1 bytes are copied, so the result
        // is always terminated. Text that is too long is cut. Length 0 writes nothing yet reports
        // success.
        if (length == 0) return true;
        std::memset(bytes, 0, length);
        std::memcpy(bytes, um_string->data(), std::min(um_string->size(), length - 1));
        return true;
    }
    case DATE: {
        std::uint32_t word = 0;
        // An empty date is stored as word 0. Mdy yields month, day and year, which are packed in
        // the order the byte constructor unpacks.
        if (!um_date.isEmpty()) {
            unsigned month, day, year;
            um_date.Mdy(month, day, year);
            word = (day & 0xFFu) | ((month & 0xFFu) << 8) | ((year & 0xFFFFu) << 16);
        }
        std::memcpy(bytes, &word, sizeof word);
        return true;
    }
    default: return false;
    }
}

bool DataType::get(DMContainerType& container) const {
    if (m_type != CONTAINER) return false;
    container = um_container;
    return true;
}

bool DataType::get(Node*& node) const {
    if (m_type != NODE) return false;
    node = um_node->getNode();
    return true;
}

void DataType::throwWrongKind(Type expected) const {
    // The message names the expected kind, the actual kind and the unformatted value, so a
    // CURRENCY amount shows in its script literal form.
    throw DMException("Aktueller Typ ist kein " + std::string(typeNames[expected]) + " sondern " + typeName() + " (" +
                      asString(false, 2) + ")");
}

char DataType::getChar() const {
    if (m_type != CHAR) throwWrongKind(CHAR);
    return um_char;
}

int DataType::getInt() const {
    if (m_type != INT) throwWrongKind(INT);
    return um_int;
}

long DataType::getLong() const {
    if (m_type != INT) throwWrongKind(INT);
    return um_int;
}

double DataType::getDouble() const {
    // An INT is widened silently, so getDouble() works for both numeric kinds.
    if (m_type == INT) return um_int;
    if (m_type != DOUBLE) throwWrongKind(DOUBLE);
    return um_double;
}

std::string DataType::getString() const {
    if (m_type != STRING) throwWrongKind(STRING);
    return *um_string;
}

DMDate DataType::getDate() const {
    if (m_type != DATE) throwWrongKind(DATE);
    return um_date;
}

bool DataType::getBool() const {
    if (m_type != BOOL) throwWrongKind(BOOL);
    return um_bool;
}

double DataType::getCurrency() const {
    if (m_type != CURRENCY) throwWrongKind(CURRENCY);
    return um_currency.getValue();
}

DMContainerType DataType::getContainer() const {
    if (m_type != CONTAINER) throwWrongKind(CONTAINER);
    return um_container;
}

DMContainerType& DataType::getContainerRef() {
    if (m_type != CONTAINER) throwWrongKind(CONTAINER);
    return um_container;
}

Node* DataType::getNode() const {
    if (m_type != NODE) throwWrongKind(NODE);
    return um_node->getNode();
}

// ---- queries ----------------------------------------------------------

bool DataType::valid() const {
    // An empty date is not valid even though its kind is known. Any kind above NODE is not valid
    // either.
    if (m_type == DATE) return !um_date.isEmpty();
    return m_type != INVALID && m_type <= NODE;
}

std::uint16_t DataType::size() const { return m_type == CONTAINER ? um_container.size() : 0; }

std::string DataType::typeName(unsigned kind) { return kind <= NODE ? typeNames[kind] : noValidType; }

std::string DataType::typeName() const {
    std::string name = typeName(m_type);
    // A container also names its representation, or EMPTY when it has none.
    if (m_type == CONTAINER) name += ":" + (um_container.rep() ? um_container.rep()->typeName() : std::string("EMPTY"));
    return name;
}

DataType DataType::getDefaultValue(unsigned kind) {
    switch (kind) {
    case CHAR: return DataType(DEF_CHAR);
    case INT: return DataType(DEF_INT);
    case DOUBLE: return DataType(DEF_DOUBLE);
    case STRING: return DataType(DEF_STRING);
    // Dates default to the all-zero date, which isEmpty() treats as unset.
    case DATE: return DataType(emptyDate());
    case BOOL: return DataType(DEF_BOOL);
    case CURRENCY: return DataType(DMCurrency());
    case CONTAINER: return DataType(DMContainerType());
    case NODE: return DataType(DEF_NODE);
    default: return DataType();
    }
}

void DataType::setDefaultValue() {
    switch (m_type) {
    case CHAR: um_char = DEF_CHAR; break;
    case INT: um_int = DEF_INT; break;
    case DOUBLE: um_double = DEF_DOUBLE; break;
    // Text is cleared in place, and a node reference is re-aimed at null rather than freed, so the
    // kind never changes.
    case STRING: um_string->clear(); break;
    case DATE: um_date = emptyDate(); break;
    case BOOL: um_bool = DEF_BOOL; break;
    case CURRENCY: um_currency = DMCurrency(); break;
    case CONTAINER: um_container = DMContainerType(); break;
    case NODE: um_node->setNode(nullptr); break;
    default: break;
    }
}

bool DataType::isDefaultValue() const {
    switch (m_type) {
    case CHAR: return um_char == DEF_CHAR;
    case INT: return um_int == DEF_INT;
    case DOUBLE: return um_double == DEF_DOUBLE;
    case STRING: return um_string->empty();
    case DATE: return um_date.isEmpty();
    case BOOL: return um_bool == DEF_BOOL;
    case CURRENCY: return um_currency.getValue() == 0.0;
    case CONTAINER: return um_container == DMContainerType();
    case NODE: return um_node->getNode() == nullptr;
    default: return false;
    }
}

bool DataType::isEmptyString() const {
    // A string of only blanks counts as empty, and so does "". Other whitespace characters do not.
    return m_type == STRING && um_string->find_first_not_of(' ') == std::string::npos;
}

bool DataType::isNegative() const {
    switch (m_type) {
    case INT: return um_int < 0;
    case DOUBLE: return um_double < 0;
    case CURRENCY: return um_currency.getValue() < 0;
    default: return false;
    }
}

bool DataType::compatible(unsigned kindA, unsigned kindB, unsigned mask) {
    // INVALID and anything above NODE have no row in the table, so they are never compatible.
    if (kindA < CHAR || kindA > NODE || kindB < CHAR || kindB > NODE) return false;
    return (compatibility[kindA - 1][kindB - 1] & mask) != 0;
}

unsigned DataType::dataSize() const {
    switch (m_type) {
    case CHAR:
    case BOOL: return 1;
    case INT:
    case DATE: return 4;
    case DOUBLE:
    case CURRENCY: return 8;
    case STRING: return static_cast<unsigned>(um_string->size() + 1);
    case CONTAINER:
    // The size of a container or node is that of its formatted text plus a terminating zero, not
    // its memory.
    case NODE: return static_cast<unsigned>(asString(true, 2).size() + 1);
    default: return 0;
    }
}

// ---- conversions ------------------------------------------------------

bool DataType::convert(unsigned kind) {
    if (kind == m_type) return true;
    switch (m_type) {
    case CHAR:
        // CHAR converts only to a one-character STRING.
        if (kind != STRING) return false;
        *this = std::string(1, um_char);
        return true;
    case INT:
        if (kind == DOUBLE) {
            *this = static_cast<double>(um_int);
            return true;
        }
        if (kind == BOOL) {
            *this = um_int != 0;
            return true;
        }
        // Only values 0 through 255 become a CHAR. Anything else fails and the INT stays.
        if (kind == CHAR && um_int >= 0 && um_int <= 255) {
            *this = static_cast<char>(um_int);
            return true;
        }
        return false;
    case DOUBLE: {
        if (kind != INT) return false;
        // The value is moved away from zero by eps before truncating, so a real just below a whole
        // number, left there by rounding error, still reaches that number.
        const double moved = std::trunc(um_double < 0 ? um_double - eps : um_double + eps);
        // A real outside the 32-bit range (or NaN) has no INT.
        if (!(moved >= static_cast<double>(INT_MIN) && moved <= static_cast<double>(INT_MAX))) return false;
        *this = static_cast<int>(moved);
        return true;
    }
    case STRING:
        if (kind != CHAR) return false;
        *this = um_string->empty() ? ' ' : (*um_string)[0];
        return true;
    case BOOL:
        if (kind != INT) return false;
        *this = um_bool ? 1 : 0;
        return true;
    default: return false;
    }
}

bool DataType::convertDefault(unsigned kind) {
    if (kind == m_type) return true;
    // Only the two lossless widenings pass. Every other pair fails, even ones convert() would
    // accept.
    if (m_type == CHAR && kind == STRING) return convert(kind);
    if (m_type == INT && kind == DOUBLE) return convert(kind);
    return false;
}

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

const char* skipDigits(const char* p) {
    while (isDigit(*p)) ++p;
    return p;
}

// The leading decimal real: blanks, sign, digits, point, digits and an
// exponent; strtod alone would also take hexadecimal, "inf" and "nan".
double leadingDecimalReal(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    if (*p == '+' || *p == '-') ++p;
    const char* mantissa = p;
    p = skipDigits(p);
    if (*p == '.') p = skipDigits(p + 1);
    // A lone sign, a lone point or no digits at all gives 0.0 instead of letting strtod read
    // further.
    if (p == mantissa || (p == mantissa + 1 && *mantissa == '.')) return 0.0;
    if (*p == 'e' || *p == 'E') {
        const char* e = p + 1;
        if (*e == '+' || *e == '-') ++e;
        // The exponent is taken only when digits follow it. "1e" reads as 1, while "12.5e3xyz"
        // reads as 12500.
        if (isDigit(*e)) p = skipDigits(e);
    }
    // Only the checked prefix is passed to strtod, so hexadecimal, "inf" and "nan" never parse.
    return std::strtod(std::string(text, p).c_str(), nullptr);
}

// Text without leading digits gives 0.
int leadingInt(const char* text) { return static_cast<int>(std::strtol(text, nullptr, 10)); }

}  // namespace

bool DataType::fromString(const std::string& text, unsigned kind) {
    switch (kind) {
    // INVALID accepts any text and leaves the value untouched.
    case INVALID: return true;
    // Only the leading integer is used and the rest is ignored, so "42abc" gives 42.
    case INT: *this = leadingInt(text.c_str()); return true;
    case DOUBLE: *this = leadingDecimalReal(text.c_str()); return true;
    case STRING: *this = text; return true;
    case DATE: {
        const char* p = text.c_str();
        const int day = leadingInt(p);
        p = skipDigits(p);
        // The day, month and year must be joined by points. "3.4.5" gives day 3, month 4, year 5,
        // while a missing point returns false with the value unchanged.
        if (*p != '.') return false;
        const int month = leadingInt(++p);
        p = skipDigits(p);
        if (*p != '.') return false;
        const int year = leadingInt(++p);
        setDate(day, month, year);
        return true;
    }
    default: return false;
    }
}

// ---- rounding ---------------------------------------------------------

bool DataType::toRound(int places) {
    // Money and reals share DMCurrency's rounding, which rounds halves away from zero. Any other
    // kind returns false.
    if (m_type == CURRENCY) {
        um_currency.round(places);
        return true;
    }
    if (m_type == DOUBLE) {
        um_double = DMCurrency::doRound(um_double, places);
        return true;
    }
    del_ptr();
    return false;
}

bool DataType::truncDecimal(int places) {
    switch (m_type) {
    case CURRENCY: um_currency.truncDecimal(places); return true;
    case DOUBLE: um_double = DMCurrency::doTruncDecimal(um_double, places); return true;
    // Integers have no decimals, so truncating, flooring or ceiling them succeeds without change.
    case INT: return true;
    default: return false;
    }
}

bool DataType::toFloor() {
    switch (m_type) {
    case CURRENCY: um_currency.setValue(DMCurrency::doFloor(um_currency.getValue())); return true;
    case DOUBLE: um_double = DMCurrency::doFloor(um_double); return true;
    case INT: return true;
    default: return false;
    }
}

bool DataType::toCeil() {
    switch (m_type) {
    case CURRENCY: um_currency.setValue(DMCurrency::doCeil(um_currency.getValue())); return true;
    case DOUBLE: um_double = DMCurrency::doCeil(um_double); return true;
    case INT: return true;
    default: return false;
    }
}

bool DataType::toAbs() {
    switch (m_type) {
    case INT:
        // The smallest int has no positive counterpart in 32 bits, so it is left as it is.
        if (um_int < 0 && um_int != INT_MIN) um_int = -um_int;
        return true;
    case DOUBLE: um_double = std::fabs(um_double); return true;
    case CURRENCY: um_currency.setValue(std::fabs(um_currency.getValue())); return true;
    default: return false;
    }
}
