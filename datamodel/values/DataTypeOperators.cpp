// Arithmetic, logic and comparison of values. A kind pair an operator does
// not support makes the left value INVALID; nothing here throws except a
// STRUCT container refusing what it cannot merge.

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/DMNodeObserver.h"

#include <cmath>

namespace {

// Integer arithmetic wraps around at 32 bits.
std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    // Casting through unsigned makes overflow wrap instead of being undefined, so 2147483647 + 1
    // gives -2147483648; wrapSub and wrapMul wrap the same way.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// The tolerance is absolute, not relative: 0.1 + 0.2 and 0.3 differ by about 5.5e-17 and count as
// equal, while two large reals must agree almost bit for bit.
bool nearlyEqual(double a, double b) { return std::fabs(a - b) < DataType::eps; }
// Differences below eps never count as less, so two nearly equal reals are neither less nor
// greater than each other, in line with nearlyEqual in operator==.
bool clearlyLess(double a, double b) { return std::fabs(a - b) >= DataType::eps && a < b; }

}  // namespace

// Any left kind but CONTAINER becomes INVALID; otherwise the container's += decides how the
// element is taken, and a STRUCT may throw here.
DataType& DataType::appendToContainer(const DataType& element) {
    if (m_type != CONTAINER) return makeInvalid();
    um_container += element;
    return *this;
}

// ---- addition ---------------------------------------------------------

DataType& DataType::add(char c) {
    switch (m_type) {
    // A STRING grows by the character; two CHARs join into a two-character STRING, so 'a' + 'b'
    // gives "ab".
    case STRING: um_string->push_back(c); return *this;
    case CHAR: {
        const char both[2] = {um_char, c};
        return *this = std::string(both, 2);
    }
    case CONTAINER: return appendToContainer(DataType(c));
    default: return makeInvalid();
    }
}

DataType& DataType::add(int i) {
    switch (m_type) {
    case INT: um_int = wrapAdd(um_int, i); return *this;
    case DOUBLE: um_double += i; return *this;
    // BOOL counts as 0 or 1 and the result is an INT, so true + 2 gives 3.
    case BOOL: return *this = static_cast<int>(wrapAdd(um_bool ? 1 : 0, i));
    case DATE:
        // An empty date has nothing to move, so it turns INVALID instead of giving a date.
        if (um_date.isEmpty()) return makeInvalid();
        um_date = um_date + i;
        return *this;
    case CONTAINER: return appendToContainer(DataType(i));
    default: return makeInvalid();
    }
}

DataType& DataType::add(double d) {
    switch (m_type) {
    case DOUBLE: um_double += d; return *this;
    // The INT widens to DOUBLE, so 2 + 0.5 gives 2.5.
    case INT: return *this = static_cast<double>(um_int) + d;
    case CONTAINER: return appendToContainer(DataType(d));
    default: return makeInvalid();
    }
}

DataType& DataType::add(bool b) {
    switch (m_type) {
    // The sum of two BOOLs is an INT from 0 to 2, so true + true gives 2.
    case BOOL: return *this = (um_bool ? 1 : 0) + (b ? 1 : 0);
    case INT: um_int = wrapAdd(um_int, b ? 1 : 0); return *this;
    case CONTAINER: return appendToContainer(DataType(b));
    default: return makeInvalid();
    }
}

DataType& DataType::add(const std::string& s) {
    switch (m_type) {
    case STRING: um_string->append(s); return *this;
    case CONTAINER: return appendToContainer(DataType(s));
    default: return makeInvalid();
    }
}

DataType& DataType::add(const char* s) { return add(std::string(s ? s : "")); }

// Only a container can take a date; every other left kind becomes INVALID, also a DATE, since
// dates cannot be added to dates.
DataType& DataType::add(const DMDate& d) { return appendToContainer(DataType(d)); }

DataType& DataType::add(const DMCurrency& c) {
    switch (m_type) {
    // Amounts add only to amounts; INT or DOUBLE on either side of a CURRENCY makes it INVALID.
    case CURRENCY: um_currency.setValue(um_currency.getValue() + c.getValue()); return *this;
    case CONTAINER: return appendToContainer(DataType(c));
    default: return makeInvalid();
    }
}

// Whether the container is taken as one element or merged is up to the container's +=.
DataType& DataType::add(const DMContainerType& c) { return appendToContainer(DataType(c)); }

DataType& DataType::add(Node* node) { return appendToContainer(DataType(node)); }

// The right kind picks the add overload, and that overload switches on the left kind, so each
// pair's rule lives in one add.
DataType& DataType::operator+=(const DataType& right) {
    switch (right.m_type) {
    case CHAR: return add(right.um_char);
    case INT: return add(static_cast<int>(right.um_int));
    case DOUBLE: return add(right.um_double);
    case STRING: return add(*right.um_string);
    case BOOL: return add(right.um_bool);
    case CURRENCY: return add(right.um_currency);
    // The remaining kinds only go into containers; handing over the value
    // itself spares a copy.
    case DATE:
    case CONTAINER:
    case NODE: return appendToContainer(right);
    default: return makeInvalid();
    }
}

// ---- subtraction, multiplication, division ----------------------------

DataType& DataType::operator-=(const DataType& right) {
    switch (m_type) {
    case CHAR:
        if (right.m_type != CHAR) break;
        // Characters subtract as unsigned bytes that wrap at 256, so 'a' - 'b' gives the byte 255.
        um_char = static_cast<char>(static_cast<unsigned char>(um_char) - static_cast<unsigned char>(right.um_char));
        return *this;
    case INT:
        if (right.m_type == INT) {
            um_int = wrapSub(um_int, right.um_int);
            return *this;
        }
        // INT minus DOUBLE widens to DOUBLE, so 5 - 0.5 gives 4.5; INT minus INT stays INT and
        // wraps.
        if (right.m_type == DOUBLE) return *this = static_cast<double>(um_int) - right.um_double;
        break;
    case DOUBLE:
        if (right.m_type == DOUBLE) {
            um_double -= right.um_double;
            return *this;
        }
        if (right.m_type == INT) {
            um_double -= right.um_int;
            return *this;
        }
        break;
    case DATE:
        // An empty date on either side makes the result INVALID.
        if (um_date.isEmpty()) break;
        if (right.m_type == INT) {
            um_date = um_date - right.um_int;
            return *this;
        }
        // Two dates give an INT, the difference of their Hash() values cut to 32 bits.
        if (right.m_type == DATE && !right.um_date.isEmpty())
            return *this = static_cast<int>(
                       static_cast<std::int32_t>(um_date.Hash() - right.um_date.Hash()));
        break;
    case CURRENCY:
        if (right.m_type != CURRENCY) break;
        um_currency.setValue(um_currency.getValue() - right.um_currency.getValue());
        return *this;
    default: break;
    }
    // Every pair not handled above ends here as INVALID.
    return makeInvalid();
}

DataType& DataType::operator*=(const DataType& right) {
    switch (m_type) {
    case INT:
        if (right.m_type == INT) {
            um_int = wrapMul(um_int, right.um_int);
            return *this;
        }
        // The result kinds match in both orders: INT or DOUBLE times CURRENCY gives CURRENCY, just
        // as CURRENCY times INT or DOUBLE stays CURRENCY, so 3 times an amount of 10.5 gives an
        // amount of 31.5.
        if (right.m_type == DOUBLE) return *this = um_int * right.um_double;
        if (right.m_type == CURRENCY) return *this = DMCurrency(um_int * right.um_currency.getValue());
        break;
    case DOUBLE:
        if (right.m_type == DOUBLE) {
            um_double *= right.um_double;
            return *this;
        }
        if (right.m_type == INT) {
            um_double *= right.um_int;
            return *this;
        }
        if (right.m_type == CURRENCY) return *this = DMCurrency(um_double * right.um_currency.getValue());
        break;
    case CURRENCY:
        // CURRENCY times CURRENCY is not supported and becomes INVALID.
        if (right.m_type == DOUBLE) {
            um_currency.setValue(um_currency.getValue() * right.um_double);
            return *this;
        }
        if (right.m_type == INT) {
            um_currency.setValue(um_currency.getValue() * right.um_int);
            return *this;
        }
        break;
    default: break;
    }
    return makeInvalid();
}

DataType& DataType::operator/=(const DataType& right) {
    double divisor;
    // The right operand is reduced to a real first, so one zero test covers INT, DOUBLE and
    // CURRENCY divisors; dividing by zero gives INVALID, not infinity.
    switch (right.m_type) {
    case INT: divisor = right.um_int; break;
    case DOUBLE: divisor = right.um_double; break;
    case CURRENCY: divisor = right.um_currency.getValue(); break;
    default: return makeInvalid();
    }
    if (divisor == 0.0) return makeInvalid();
    switch (m_type) {
    case INT:
        if (right.m_type == CURRENCY) break;
        // INT divided by INT or DOUBLE is always a DOUBLE, so 7 / 2 gives 3.5, not 3.
        return *this = um_int / divisor;
    case DOUBLE:
        if (right.m_type == CURRENCY) break;
        um_double /= divisor;
        return *this;
    case CURRENCY:
        // An amount divided by an amount is a plain DOUBLE ratio; an amount divided by a number
        // stays an amount. INT or DOUBLE divided by CURRENCY is INVALID.
        if (right.m_type == CURRENCY) return *this = um_currency.getValue() / divisor;
        um_currency.setValue(um_currency.getValue() / divisor);
        return *this;
    default: break;
    }
    return makeInvalid();
}

// ---- logic ------------------------------------------------------------

DataType& DataType::operator&=(const DataType& right) {
    // Only BOOL with BOOL is defined; the right value is already computed, so nothing is
    // short-circuited.
    if (m_type != BOOL || right.m_type != BOOL) return makeInvalid();
    um_bool = um_bool && right.um_bool;
    return *this;
}

DataType& DataType::operator|=(const DataType& right) {
    if (m_type != BOOL || right.m_type != BOOL) return makeInvalid();
    um_bool = um_bool || right.um_bool;
    return *this;
}

DataType& DataType::operator^=(const DataType& right) {
    if (m_type != BOOL || right.m_type != BOOL) return makeInvalid();
    um_bool = um_bool != right.um_bool;
    return *this;
}

// A new value is returned and this one is unchanged; anything but BOOL gives INVALID.
DataType DataType::operator!() const { return m_type == BOOL ? DataType(!um_bool) : DataType(); }

DataType DataType::operator-() const {
    switch (m_type) {
    // Negation wraps as well, so -(-2147483648) stays -2147483648.
    case INT: return DataType(static_cast<int>(wrapSub(0, um_int)));
    case DOUBLE: return DataType(-um_double);
    // The negated amount is a plain real, not an amount.
    case CURRENCY: return DataType(-um_currency.getValue());
    default: return DataType();
    }
}

// ---- comparison -------------------------------------------------------

bool DataType::operator==(const DataType& right) const {
    // Kinds never mix except INT with DOUBLE, so 2 == 2.0 holds but 'a' == "a" does not; INVALID
    // equals nothing, not even INVALID.
    switch (m_type) {
    case CHAR: return right.m_type == CHAR && um_char == right.um_char;
    case BOOL: return right.m_type == BOOL && um_bool == right.um_bool;
    case DATE: return right.m_type == DATE && um_date == right.um_date;
    case STRING: return right.m_type == STRING && *um_string == *right.um_string;
    case INT:
        if (right.m_type == INT) return um_int == right.um_int;
        return right.m_type == DOUBLE && nearlyEqual(um_int, right.um_double);
    case DOUBLE:
        if (right.m_type == INT) return nearlyEqual(um_double, right.um_int);
        return right.m_type == DOUBLE && nearlyEqual(um_double, right.um_double);
    case CURRENCY:
        return right.m_type == CURRENCY && nearlyEqual(um_currency.getValue(), right.um_currency.getValue());
    case CONTAINER: return right.m_type == CONTAINER && um_container == right.um_container;
    // NODE values are equal when their observers report the same node.
    case NODE: return right.m_type == NODE && um_node->getNode() == right.um_node->getNode();
    default: return false;
    }
}

bool DataType::operator<(const DataType& right) const {
    // For unsupported pairs both a < b and b < a are false, so sorting mixed kinds leaves them
    // unordered against each other.
    switch (m_type) {
    // Characters order as unsigned bytes, as strings do, so umlauts sort
    // after the ASCII letters.
    case CHAR:
        return right.m_type == CHAR &&
               static_cast<unsigned char>(um_char) < static_cast<unsigned char>(right.um_char);
    case INT:
        if (right.m_type == INT) return um_int < right.um_int;
        // The INT is widened before the tolerant test, so 1 < 1.0000000000001 is false, the gap
        // 1e-13 being below eps.
        return right.m_type == DOUBLE && clearlyLess(um_int, right.um_double);
    case DOUBLE:
        if (right.m_type == INT) return clearlyLess(um_double, right.um_int);
        return right.m_type == DOUBLE && clearlyLess(um_double, right.um_double);
    case CURRENCY:
        return right.m_type == CURRENCY && clearlyLess(um_currency.getValue(), right.um_currency.getValue());
    // std::string compares unsigned bytes; on a tie the shorter is less.
    case STRING: return right.m_type == STRING && *um_string < *right.um_string;
    case DATE: return right.m_type == DATE && um_date < right.um_date;
    // Only false < true holds.
    case BOOL: return right.m_type == BOOL && !um_bool && right.um_bool;
    default: return false;
    }
}
