// Conversion, formatting and selection built-ins: values between kinds,
// numbers and amounts as German text, the kind of a value, and the choices
// that evaluate only the chosen argument.

#include "datamodel/interpreter/expression/DMInterpreter.h"

#include "datamodel/interpreter/builtins/DMBuiltinArgs.h"
#include "datamodel/values/DMException.h"
#include "services/NumberText.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Bounds of a conversion in a format for a DOUBLE: wide enough for every
// layout a form needs, small enough that no script text asks for a huge
// field.
constexpr int kMaxFormatWidth = 64;
constexpr int kMaxFormatPrecision = 30;

// Euros per Deutsche Mark.
double demFactor() { return DMCurrency::sm_properties[DMCurrency::DEM].factor; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A run of at most three digits from `i`, as a number; -1 when longer.
int boundedNumber(const std::string& text, std::size_t& i) {
    int value = 0;
    int digits = 0;
    while (i < text.size() && isDigit(text[i])) {
        if (++digits > 3) return -1;
        value = value * 10 + (text[i++] - '0');
    }
    return value;
}

// Whether a format for a DOUBLE is literal text, "%%" and exactly one
// floating-point conversion: flags, a width up to 64, a precision up to 30,
// an optional "l" (no effect on a double) and one of e, E, f, F, g, G, a, A.
// Only such a format may reach printf: any other conversion would read an
// argument that is not there ("%s", "%n"), and a huge width would ask for a
// huge output.
bool isSingleRealFormat(const std::string& format) {
    int conversions = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        if (format[i++] != '%') continue;
        if (i < format.size() && format[i] == '%') {
            ++i;
            continue;
        }
        while (i < format.size() && std::string("-+ #0").find(format[i]) != std::string::npos) ++i;
        const int width = boundedNumber(format, i);
        if (width < 0 || width > kMaxFormatWidth) return false;
        if (i < format.size() && format[i] == '.') {
            const int precision = boundedNumber(format, ++i);
            if (precision < 0 || precision > kMaxFormatPrecision) return false;
        }
        if (i < format.size() && format[i] == 'l') ++i;
        if (i >= format.size() || std::string("eEfFgGaA").find(format[i]) == std::string::npos) return false;
        ++i;
        ++conversions;
    }
    return conversions == 1;
}

// printf of one double with a checked format, into a text of the length
// the format makes.
std::string printedReal(const char* format, double value) {
    const int length = std::snprintf(nullptr, 0, format, value);
    if (length <= 0) return std::string();
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, value);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// A currency kind given by a script: 0 Deutsche Mark or 1 Euro.
bool isCurrencyKind(const DataType& value) {
    return isKind(value, DataType::INT) && (value.getInt() == DMCurrency::DEM || value.getInt() == DMCurrency::EUR);
}

// "string" of a DOUBLE: "%6.2f", or the format given behind a ",", in the
// German number layout. A format that is not one floating-point conversion
// in literal text gives INVALID.
void h_convertToStringFromDouble(DMBuiltinArgs& args, DataType& value) {
    double number = value.getDouble();
    if (number == 0.0) number = 0.0;  // no minus sign for a negative zero
    std::string text = printedReal("%6.2f", number);
    if (const std::optional<DataType> format = args.optValue()) {
        const std::string formatText = format->getString();
        args.check(isSingleRealFormat(formatText));
        text = printedReal(formatText.c_str(), number);
    }
    value = reformatNumString(text, true);
}

// "string" of a CURRENCY. Further arguments: a format (STRING), then either
// a main kind (INT) and a second kind (INT), or an order (BOOL); or a main
// kind and a second kind; or an order alone. An order asks for a two-part
// text: euros first when true, Deutsche Mark first when false. No argument
// is read after an order.
void h_convertToStringFromCurrency(DMBuiltinArgs& args, DataType& value) {
    const DMCurrency amount(value.getCurrency());
    std::string format = "%c";
    int mainKind = DMCurrency::EUR;
    int secondKind = -1;  // none: a single text
    // The position in the list: 0 format, 1 main kind, 2 second kind.
    int place = 0;
    while (args.more()) {
        const DataType argument = args.value(DMBuiltinArgs::EXPRESSION);
        if (place == 0 && isKind(argument, DataType::STRING)) {
            format = argument.getString();
            place = 1;
        } else if (isKind(argument, DataType::BOOL) && place <= 1) {
            mainKind = argument.getBool() ? DMCurrency::EUR : DMCurrency::DEM;
            secondKind = argument.getBool() ? DMCurrency::DEM : DMCurrency::EUR;
            break;
        } else if (isCurrencyKind(argument) && place <= 1) {
            mainKind = argument.getInt();
            place = 2;
        } else if (isCurrencyKind(argument) && place == 2) {
            secondKind = argument.getInt();
            break;
        } else {
            args.fail();
        }
    }
    std::string text = amount.asFormatString(format, static_cast<DMCurrency::curr_type>(mainKind));
    if (secondKind >= 0)
        text += " (" + amount.asFormatString(format, static_cast<DMCurrency::curr_type>(secondKind)) + ")";
    value = text;
}

}  // namespace

void DMInterpreter::f_int(DataType& result) {
    bexpr(result);
    if (isKind(result, DataType::STRING)) {
        result.fromString(result.getString(), DataType::INT);
        return;
    }
    // A BOOL gives 0 or 1; a DOUBLE is moved 1e-12 away from zero and cut.
    if (!result.convert(DataType::INT)) result.del_ptr();
}

void DMInterpreter::f_double(DataType& result) {
    DMBuiltinArgs args(*this);
    result = args.value();
    if (isKind(result, DataType::STRING)) {
        result.fromString(result.getString(), DataType::DOUBLE);
        return;
    }
    if (isKind(result, DataType::CURRENCY)) {
        const double euros = result.getCurrency();
        result = euros;
        if (!args.more()) return;
        const DataType kind = args.value(DMBuiltinArgs::SUM);
        args.check(isCurrencyKind(kind));
        if (kind.getInt() == DMCurrency::DEM) result = euros / demFactor();
        return;
    }
    if (!result.convert(DataType::DOUBLE)) result.del_ptr();
}

void DMInterpreter::f_c(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    const DataType value = args.value();
    const DataType kind = args.optValue().value_or(DataType(static_cast<int>(DMCurrency::EUR)));
    double amount = 0.0;
    switch (value.getType()) {
    case DataType::STRING: {
        DataType number;
        number.fromString(value.getString(), DataType::DOUBLE);
        amount = number.getDouble();
        break;
    }
    case DataType::INT:
    case DataType::DOUBLE: amount = value.getDouble(); break;
    default: args.fail();
    }
    args.check(isCurrencyKind(kind));
    // Deutsche Mark amounts are held in euros.
    result = DMCurrency(kind.getInt() == DMCurrency::DEM ? amount * demFactor() : amount);
}

void DMInterpreter::f_char(DataType& result) {
    aexpr(result);
    if (!result.convert(DataType::CHAR)) result.del_ptr();
}

void DMInterpreter::f_ascii(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = static_cast<int>(static_cast<unsigned char>(args.ofKind(DataType::CHAR).getChar()));
}

void DMInterpreter::f_string(DataType& result) {
    DMBuiltinArgs args(*this, DMBuiltinArgs::SUM);
    result = args.value();
    switch (result.getType()) {
    case DataType::INT: result = std::to_string(result.getInt()); return;
    case DataType::DOUBLE: h_convertToStringFromDouble(args, result); return;
    case DataType::DATE: h_convertToStringFromDate(result, args); return;
    case DataType::CURRENCY: h_convertToStringFromCurrency(args, result); return;
    case DataType::CONTAINER: {
        bool formatted = false;
        if (args.more()) {
            const DataType flag = args.value(DMBuiltinArgs::EXPRESSION);
            args.check(isKind(flag, DataType::BOOL));
            formatted = flag.getBool();
        }
        result = result.asString(formatted, 2);
        return;
    }
    case DataType::NODE: result = result.asString(false, 2); return;
    default:
        if (!result.convert(DataType::STRING)) result.del_ptr();
        return;
    }
}

void DMInterpreter::f_type(DataType& result) {
    bexpr(result);
    result = static_cast<int>(result.getType());
}

void DMInterpreter::f_typeName(DataType& result) {
    bexpr(result);
    result = result.typeName();
}

void DMInterpreter::f_techString(DataType& result) {
    bexpr(result);
    result = result.asScriptString(2);
}

void DMInterpreter::f_case(DataType& result) {
    DataType condition;
    bexpr(condition);
    match(',');
    if (isKind(condition, DataType::BOOL) && condition.getBool()) {
        bexpr(result);
        return;
    }
    skip_expr();
    result.del_ptr();
}

void DMInterpreter::f_if(DataType& result) {
    DataType condition;
    bexpr(condition);
    match(',');
    // The branch not taken is passed over unevaluated: it calls nothing,
    // assigns nothing and reads no node.
    if (!isKind(condition, DataType::BOOL)) {
        skip_expr();
        match(',');
        skip_expr();
        result.del_ptr();
    } else if (condition.getBool()) {
        bexpr(result);
        match(',');
        skip_expr();
    } else {
        skip_expr();
        match(',');
        bexpr(result);
    }
}

void DMInterpreter::f_switch(DataType& result) {
    bexpr(result);
    while (m_token == ',') {
        match(',');
        if (!isKind(result, DataType::INVALID)) {
            skip_expr();
            continue;
        }
        bexpr(result);
    }
}

void DMInterpreter::f_validVal(DataType& result) {
    const char* const start = m_pos;
    const int startToken = m_token;
    DataType x;
    try {
        bexpr(x);
    } catch (const DMException&) {
        x.del_ptr();
    }
    // Wherever the evaluation of x stopped (a failed call abandons the rest
    // of the text), the scan goes on right behind x.
    m_pos = start;
    m_token = startToken;
    skip_expr();
    match(',');
    if (x.valid()) {
        skip_expr();
        result = std::move(x);
    } else {
        bexpr(result);
    }
}
