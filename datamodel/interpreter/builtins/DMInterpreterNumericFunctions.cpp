// Numeric, rounding and bit built-ins: the roundings of amounts that the
// tax rules ask for, integer division, minimum and maximum over mixed
// numeric kinds, a range test and bit operations on INT values.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kMaxDecimalsN = 10;
constexpr int kMaxTruncDecimals = 8;
constexpr double kMaxPowExponent = 100.0;

// Steps of 5 and 10 hundredths. The tolerance is taken off before rounding
// up (added before rounding down) so that an amount a hair beside a step
// through floating-point error still lands on that step. The last step is a
// multiplication, so results are exactly that product.
double roundedUp(double amount, double stepsPerUnit, double step) {
    return std::ceil((amount - DataType::eps) * stepsPerUnit) * step;
}
double roundedDown(double amount, double stepsPerUnit, double step) {
    return std::floor((amount + DataType::eps) * stepsPerUnit) * step;
}

bool isInt(const DataType& value) { return value.getType() == DataType::INT; }

// ceilN and floorN: x[, n] with n an INT from -10 to 10 (default 0); a
// negative n rounds to tens, hundreds and so on. A CURRENCY stays one, a
// DOUBLE or an INT gives a DOUBLE.
void roundToDecimals(DMInterpreter& in, DataType& result, bool up) {
    DataType x;
    in.aexpr(x);
    int decimals = 0;
    if (in.token() == ',') {
        in.match(',');
        DataType n;
        in.aexpr(n);
        if (!isInt(n) || n.getInt() < -kMaxDecimalsN || n.getInt() > kMaxDecimalsN) {
            result.del_ptr();
            return;
        }
        decimals = n.getInt();
    }
    const double f = std::pow(10.0, decimals);
    switch (x.getType()) {
    case DataType::CURRENCY: {
        const double amount = x.getCurrency();
        result = DMCurrency(up ? DMCurrency::doCeil((amount - DataType::eps) * f) / f
                               : DMCurrency::doFloor((amount + DataType::eps) * f) / f);
        break;
    }
    case DataType::DOUBLE:
    case DataType::INT: {
        const double value = x.getDouble();
        result = up ? std::ceil(value * f - DataType::eps) / f : std::floor(value * f + DataType::eps) / f;
        break;
    }
    default: result.del_ptr(); break;
    }
}

// mod and div: a, b. A first argument that is no INT ends the call before
// the second is read.
void integerDivision(DMInterpreter& in, DataType& result, bool remainder) {
    in.aexpr(result);
    if (!isInt(result)) {
        result.del_ptr();
        return;
    }
    const int a = result.getInt();
    in.match(',');
    DataType divisor;
    in.aexpr(divisor);
    const int b = isInt(divisor) ? divisor.getInt() : 0;
    // A zero divisor has no result, and neither has the smallest INT by -1,
    // whose quotient does not fit (the machine division would trap).
    if (b == 0 || (a == INT_MIN && b == -1)) {
        result.del_ptr();
        return;
    }
    result = remainder ? a % b : a / b;
}

// min and max: the first argument is taken as it is; each further one must
// be valid and comparable with the result so far, else the call ends.
// Only a strictly better argument replaces the result, so a tie keeps the
// earlier argument and its kind.
void extremum(DMInterpreter& in, DataType& result, bool smallest) {
    in.aexpr(result);
    while (in.token() == ',') {
        in.match(',');
        DataType next;
        in.aexpr(next);
        if (!next.valid() || !DataType::compatible(result.getType(), next.getType(), 3)) {
            result.del_ptr();
            return;
        }
        if (smallest ? next < result : next > result) result = std::move(next);
    }
}

}  // namespace

void DMInterpreter::f_Rund5PfAuf(DataType& result) {
    aexpr(result);
    result = DMCurrency(roundedUp(result.getCurrency(), 20.0, 0.05));
}

void DMInterpreter::f_Rund5PfAb(DataType& result) {
    aexpr(result);
    result = DMCurrency(roundedDown(result.getCurrency(), 20.0, 0.05));
}

void DMInterpreter::f_Rund10PfAuf(DataType& result) {
    aexpr(result);
    result = DMCurrency(roundedUp(result.getCurrency(), 10.0, 0.1));
}

void DMInterpreter::f_Rund10PfAb(DataType& result) {
    aexpr(result);
    result = DMCurrency(roundedDown(result.getCurrency(), 10.0, 0.1));
}

void DMInterpreter::f_round(DataType& result) {
    aexpr(result);
    int decimals = 0;
    if (m_token == ',') {
        match(',');
        // Only an integer literal names the decimals; anything else ends the
        // call and, through the failed match, the enclosing expression.
        if (m_token != TK_INT) {
            result.del_ptr();
            match(TK_INT);
            return;
        }
        decimals = m_literal.getInt() % 256;
        match(TK_INT);
    }
    result.toRound(decimals);
}

void DMInterpreter::f_ceil(DataType& result) {
    aexpr(result);
    if (!result.toCeil()) result.del_ptr();
}

void DMInterpreter::f_floor(DataType& result) {
    aexpr(result);
    if (!result.toFloor()) result.del_ptr();
}

void DMInterpreter::f_ceilN(DataType& result) { roundToDecimals(*this, result, true); }

void DMInterpreter::f_floorN(DataType& result) { roundToDecimals(*this, result, false); }

void DMInterpreter::f_trunc(DataType& result) {
    aexpr(result);
    int decimals = 0;
    if (m_token == ',') {
        match(',');
        DataType n;
        aexpr(n);
        if (!isInt(n) || n.getInt() < 0 || n.getInt() > kMaxTruncDecimals) {
            result.del_ptr();
            return;
        }
        decimals = n.getInt();
    }
    if (!result.truncDecimal(decimals)) result.del_ptr();
}

void DMInterpreter::f_abs(DataType& result) {
    aexpr(result);
    // The smallest INT has no positive counterpart.
    if (isInt(result) && result.getInt() == INT_MIN) {
        result.del_ptr();
        return;
    }
    if (!result.toAbs()) result.del_ptr();
}

void DMInterpreter::f_pow(DataType& result) {
    DataType base;
    aexpr(base);
    match(',');
    DataType exponent;
    aexpr(exponent);
    const double b = base.getDouble();
    const double e = exponent.getDouble();
    if (b < 0 || e > kMaxPowExponent) {
        result.del_ptr();
        return;
    }
    result = std::pow(b, e);
}

void DMInterpreter::f_mod(DataType& result) { integerDivision(*this, result, true); }

void DMInterpreter::f_div(DataType& result) { integerDivision(*this, result, false); }

void DMInterpreter::f_min(DataType& result) { extremum(*this, result, true); }

void DMInterpreter::f_max(DataType& result) { extremum(*this, result, false); }

void DMInterpreter::f_between(DataType& result) {
    DataType x;
    bexpr(x);
    match(',');
    DataType low;
    bexpr(low);
    match(',');
    DataType high;
    bexpr(high);
    bool exclusiveLow = false;
    bool exclusiveHigh = false;
    if (m_token == ',') {
        match(',');
        DataType flag;
        bexpr(flag);
        exclusiveLow = flag.getType() == DataType::BOOL && flag.getBool();
        exclusiveHigh = exclusiveLow;
        if (m_token == ',') {
            match(',');
            bexpr(flag);
            exclusiveHigh = flag.getType() == DataType::BOOL && flag.getBool();
        }
    }
    if (x.getType() == DataType::INVALID || !DataType::compatible(x.getType(), low.getType(), 3) ||
        !DataType::compatible(x.getType(), high.getType(), 3)) {
        result.del_ptr();
        return;
    }
    const bool lowerOk = x > low || (!exclusiveLow && x == low);
    const bool upperOk = x < high || (!exclusiveHigh && x == high);
    result = lowerOk && upperOk;
}

void DMInterpreter::f_setBits(DataType& result) {
    DataType value;
    aexpr(value);
    match(',');
    DataType mask;
    aexpr(mask);
    DataType set(true);
    if (m_token == ',') {
        match(',');
        bexpr(set);
    }
    if (!isInt(value) || !isInt(mask) || set.getType() != DataType::BOOL) {
        result.del_ptr();
        return;
    }
    result = set.getBool() ? (value.getInt() | mask.getInt()) : (value.getInt() & ~mask.getInt());
}

void DMInterpreter::f_isBitSet(DataType& result) {
    DataType value;
    aexpr(value);
    DataType bits;
    if (m_token == ',') {
        match(',');
        aexpr(bits);
    }
    if (!isInt(value) || !isInt(bits)) {
        result.del_ptr();
        return;
    }
    const std::int32_t v = value.getInt();
    const std::int32_t b = bits.getInt();
    result = (v & b) > 0 && (b & ~v) == 0;
}
