// Numeric, rounding and bit built-ins: the roundings of amounts that the
// tax rules ask for, integer division, minimum and maximum over mixed
// numeric kinds, a range test and bit operations on INT values.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"

#include <climits>
#include <cmath>
#include <optional>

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

// ceilN and floorN: x[, n] with n an INT from -10 to 10 (default 0); a
// negative n rounds to tens, hundreds and so on. A CURRENCY stays one, a
// DOUBLE or an INT gives a DOUBLE.
void roundToDecimals(DMInterpreter& in, DataType& result, bool up) {
    DMBuiltinArgs args(in, DMBuiltinArgs::SUM);
    const DataType x = args.value();
    const int decimals = args.optInteger().value_or(0);
    args.check(decimals >= -kMaxDecimalsN && decimals <= kMaxDecimalsN);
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
    default: args.fail();
    }
}

// mod and div: a, b. A first argument that is no INT ends the call before
// the second is read.
void integerDivision(DMInterpreter& in, DataType& result, bool remainder) {
    DMBuiltinArgs args(in, DMBuiltinArgs::SUM);
    const int a = args.integer();
    const int b = args.integerOr(0);
    // A zero divisor has no result, and neither has the smallest INT by -1,
    // whose quotient does not fit (the machine division would trap).
    args.check(b != 0 && !(a == INT_MIN && b == -1));
    result = remainder ? a % b : a / b;
}

// min and max: the first argument is taken as it is; each further one must
// be valid and comparable with the result so far, else the call ends.
// Only a strictly better argument replaces the result, so a tie keeps the
// earlier argument and its kind.
void extremum(DMInterpreter& in, DataType& result, bool smallest) {
    DMBuiltinArgs args(in, DMBuiltinArgs::SUM);
    result = args.value();
    while (args.more()) {
        DataType next = args.value();
        args.check(next.valid() && DataType::compatible(result.getType(), next.getType(), 3));
        if (smallest ? next < result : next > result) result = std::move(next);
    }
}

// An optional flag argument: true when it is a true BOOL.
bool isTrue(const std::optional<DataType>& flag) { return flag && isKind(*flag, DataType::BOOL) && flag->getBool(); }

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
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = args.value();
    const int decimals = args.optInteger().value_or(0);
    args.check(decimals >= 0 && decimals <= kMaxTruncDecimals);
    args.check(result.truncDecimal(decimals));
}

void DMInterpreter::f_abs(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = args.value();
    // The smallest INT has no positive counterpart.
    args.check(!(isKind(result, DataType::INT) && result.getInt() == INT_MIN));
    args.check(result.toAbs());
}

void DMInterpreter::f_pow(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    // Both are read before either is taken as a number.
    const DataType base = args.value();
    const DataType exponent = args.value();
    const double b = base.getDouble();
    const double e = exponent.getDouble();
    args.check(b >= 0 && e <= kMaxPowExponent);
    result = std::pow(b, e);
}

void DMInterpreter::f_mod(DataType& result) { integerDivision(*this, result, true); }

void DMInterpreter::f_div(DataType& result) { integerDivision(*this, result, false); }

void DMInterpreter::f_min(DataType& result) { extremum(*this, result, true); }

void DMInterpreter::f_max(DataType& result) { extremum(*this, result, false); }

void DMInterpreter::f_between(DataType& result) {
    DMBuiltinArgs args(*this);
    const DataType x = args.value();
    const DataType low = args.value();
    const DataType high = args.value();
    // Optional: whether the low end is left out, then whether the high end
    // is (by default as the low end).
    const std::optional<DataType> lowFlag = args.optValue();
    const bool exclusiveLow = isTrue(lowFlag);
    const std::optional<DataType> highFlag = args.optValue();
    const bool exclusiveHigh = highFlag ? isTrue(highFlag) : exclusiveLow;
    args.check(x.getType() != DataType::INVALID && DataType::compatible(x.getType(), low.getType(), 3) &&
               DataType::compatible(x.getType(), high.getType(), 3));
    const bool lowerOk = x > low || (!exclusiveLow && x == low);
    const bool upperOk = x < high || (!exclusiveHigh && x == high);
    result = lowerOk && upperOk;
}

void DMInterpreter::f_setBits(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DataType value = args.value();
    const DataType mask = args.value();
    const DataType set = args.more() ? args.value(DMBuiltinArgs::EXPRESSION) : DataType(true);
    args.check(isKind(value, DataType::INT) && isKind(mask, DataType::INT) && isKind(set, DataType::BOOL));
    result = set.getBool() ? (value.getInt() | mask.getInt()) : (value.getInt() & ~mask.getInt());
}

void DMInterpreter::f_isBitSet(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DataType value = args.value();
    const DataType bits = args.optValue().value_or(DataType());
    args.check(isKind(value, DataType::INT) && isKind(bits, DataType::INT));
    const std::int32_t v = value.getInt();
    const std::int32_t b = bits.getInt();
    result = (v & b) > 0 && (b & ~v) == 0;
}
