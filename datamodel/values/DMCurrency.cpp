#include "datamodel/values/DMCurrency.h"

#include "services/NumberText.h"

#include <cmath>
#include <cstdio>

namespace {

// A format directive from script text never prints more than this.
constexpr int kMaxFormatWidth = 64;
constexpr int kMaxFormatPrecision = 30;

const DMCurrency::Properties& propertiesOf(DMCurrency::curr_type kind) {
    // A kind outside the table is taken as the euro rather than read past
    // the table's end.
    return DMCurrency::sm_properties[kind == DMCurrency::DEM ? 0 : 1];
}

// -0.0 would print with a minus sign.
double withoutNegativeZero(double x) { return x == 0.0 ? 0.0 : x; }

template <typename... Args>
std::string printed(const char* format, Args... args) {
    const int length = std::snprintf(nullptr, 0, format, args...);
    if (length <= 0) return std::string();
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), format, args...);
    out.resize(static_cast<std::size_t>(length));
    return out;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits of a width or precision, capped so a long run cannot overflow or
// ask printf for a huge field.
int cappedNumber(const std::string& digits, int cap) {
    int value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        if (value > cap) return cap;
    }
    return value;
}

// The "%<digits and points>f" directive, built from width and precision
// instead of handing the script's text to printf. A run with more than one
// point is no conversion and prints nothing.
std::string fixedDirective(const std::string& run, double amount) {
    const std::size_t point = run.find('.');
    if (point != std::string::npos && run.find('.', point + 1) != std::string::npos) return std::string();
    const std::string widthText = run.substr(0, point);
    const bool zeroPadded = !widthText.empty() && widthText[0] == '0';
    const int width = cappedNumber(widthText, kMaxFormatWidth);
    const int precision =
        point == std::string::npos ? 6 : cappedNumber(run.substr(point + 1), kMaxFormatPrecision);
    return printed(zeroPadded ? "%0*.*f" : "%*.*f", width, precision, amount);
}

}  // namespace

const DMCurrency::Properties DMCurrency::sm_properties[2] = {
    {0.511291881196218, "Deutsche Mark", "DM", 0},
    {1.0, "Euro", "EUR", static_cast<char>(0x80)},
};

bool DMCurrency::sm_showShortCurrencySign = false;
DMCurrency::curr_sym_pos DMCurrency::sm_currencySymPos = DMCurrency::SYM_AFTER;

DMCurrency::curr_sym_pos DMCurrency::setCurrencySymPos(curr_sym_pos position) {
    const curr_sym_pos previous = sm_currencySymPos;
    sm_currencySymPos = position;
    return previous;
}

std::string DMCurrency::getCurrencySign(curr_type kind) {
    const Properties& properties = propertiesOf(kind);
    if (sm_showShortCurrencySign && properties.sign != 0) return std::string(1, properties.sign);
    return properties.abbreviation;
}

double DMCurrency::doRound(double x, int places) {
    const double f = std::pow(10.0, places);
    // Beyond the range of doubles the amount has no digits left to round.
    if (!std::isfinite(x * f)) return x;
    const double r = x > 0 ? std::floor(x * f + 0.5) / f : std::ceil(x * f - 0.5) / f;
    return withoutNegativeZero(r);
}

double DMCurrency::doFloor(double x) { return std::floor(x + eps); }

double DMCurrency::doCeil(double x) { return withoutNegativeZero(std::ceil(x - eps)); }

double DMCurrency::doTruncDecimal(double x, int places) {
    const double f = std::pow(10.0, places);
    const double scaled = (x + x * eps) * f;
    if (!std::isfinite(scaled)) return x;
    return std::trunc(scaled) / f;
}

DMCurrency& DMCurrency::round(int places) {
    m_value = doRound(m_value, places);
    return *this;
}

DMCurrency& DMCurrency::truncDecimal(int places) {
    m_value = doTruncDecimal(m_value, places);
    return *this;
}

std::string DMCurrency::asString(bool formatted, unsigned short precision) const {
    const double amount = withoutNegativeZero(m_value);
    if (!formatted) return printed("%.*fc", static_cast<int>(precision), amount);
    std::string prefix;
    std::string suffix;
    if (sm_currencySymPos == SYM_BEFORE) prefix = getCurrencySign(EUR);
    if (sm_currencySymPos == SYM_AFTER) suffix = getCurrencySign(EUR);
    return reformatNumString(
        printed("%s %1.*f %s", prefix.c_str(), static_cast<int>(precision), amount, suffix.c_str()), true);
}

std::string DMCurrency::asFormatString(const std::string& format, curr_type kind) const {
    const Properties& properties = propertiesOf(kind);
    const double amount = withoutNegativeZero(&properties == &sm_properties[EUR] ? m_value
                                                                                 : m_value / properties.factor);
    std::string out;
    const std::size_t n = format.size();
    std::size_t i = 0;
    while (i < n) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        if (i + 1 >= n) break;  // a closing "%" ends the text
        const char directive = format[i + 1];
        if (isDigit(directive) || directive == '.') {
            std::size_t end = i + 1;
            while (end < n && (isDigit(format[end]) || format[end] == '.')) ++end;
            if (end >= n) break;
            if (format[end] == 'f')
                out += reformatNumString(fixedDirective(format.substr(i + 1, end - i - 1), amount), true);
            i = end + 1;
            continue;
        }
        switch (directive) {
        case 'C': out += reformatNumString(printed("%0.0f,-", amount), true); break;
        case 'c': out += reformatNumString(printed("%0.2f", amount), true); break;
        case 'S': out += properties.name; break;
        case 's': out += getCurrencySign(kind); break;
        default: out += directive;
        }
        i += 2;
    }
    return out;
}
