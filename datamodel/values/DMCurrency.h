#pragma once
// A money amount in euros: the payload of CURRENCY values. It carries the
// rounding rules for amounts, the display text with a currency sign, the
// script literal of an amount and a small format language that prints an
// amount in euros or in Deutsche Mark. The currency of a text is chosen when
// the text is made; the amount itself is always in euros.

#include <string>

class DMCurrency {
public:
    // Index into sm_properties. Fixed underlying type: callers pass numbers
    // they got from scripts, and every number must be a valid enum value.
    enum curr_type : int { DEM = 0, EUR = 1 };
    // Where formatted amounts show the currency sign.
    enum curr_sym_pos : int { SYM_NONE = 0, SYM_BEFORE = 1, SYM_AFTER = 2 };

    struct Properties {
        double factor;             // value of one unit in euros
        const char* name;          // "Deutsche Mark"
        const char* abbreviation;  // "DM"
        char sign;                 // one-byte sign, 0 for none
    };
    static const Properties sm_properties[2];

    // Range the importers accept; the value type itself does not enforce it.
    static constexpr double MAX_CURRENCY = 1e12;
    static constexpr double MIN_CURRENCY = -1e12;
    static constexpr double eps = 1e-12;

    // Show the one-byte sign instead of the abbreviation where there is one.
    static bool sm_showShortCurrencySign;
    static curr_sym_pos sm_currencySymPos;

    constexpr DMCurrency() : m_value(0.0) {}
    constexpr explicit DMCurrency(double amount) : m_value(amount) {}

    double getValue() const { return m_value; }
    void setValue(double amount) { m_value = amount; }

    // Returns the previous position.
    static curr_sym_pos setCurrencySymPos(curr_sym_pos position);
    static std::string getCurrencySign(curr_type kind);

    // Halves away from zero, without tolerance.
    static double doRound(double x, int places);
    static double doFloor(double x);
    static double doCeil(double x);
    // Cut towards zero after a relative nudge of 1e-12, so 0.29 stays 0.29.
    static double doTruncDecimal(double x, int places);

    DMCurrency& round(int places);
    DMCurrency& truncDecimal(int places);

    // Unformatted: "12.50c" (the script literal). Formatted: German digits
    // with the sign of the euro where sm_currencySymPos puts it.
    std::string asString(bool formatted, unsigned short precision) const;
    // %<width>.<precision>f, %C, %c, %S, %s; any other byte after "%" is
    // copied. Numeric directives print the amount in the given currency.
    std::string asFormatString(const std::string& format, curr_type kind) const;

private:
    double m_value;
};
