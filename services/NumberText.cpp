/*
 * Turns numbers into text with a chosen decimal character and separators between groups of three
 * integer digits; both public functions use insertThousands for the grouping.
 */
#include "services/NumberText.h"

#include <cstdio>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Inserts the separator in front of each group of three bytes left of
// `end`, as long as a digit stands in front of the group.
void insertThousands(std::string& text, std::size_t end, char separator) {
    // With end 7 in "1234567", the groups start at 4 and then at 1, giving "1.234.567". A leading
    // minus sign is not a digit, so "-123" gets no separator.
    for (std::size_t group = end; group > 3 && isDigit(text[group - 4]);) {
        group -= 3;
        text.insert(group, 1, separator);
    }
}

}  // namespace

std::string reformatNumString(const std::string& text, bool thousands) {
    std::string out = text;
    const std::size_t point = out.rfind('.');
    if (point != std::string::npos) out[point] = ',';
    if (!thousands) return out;

    // Without a decimal comma, the integer part ends after the last digit, so trailing text is
    // skipped: "1234 kg" gives "1.234 kg".
    std::size_t end = out.rfind(',');
    if (end == std::string::npos) {
        std::size_t i = out.size();
        while (i > 1 && !isDigit(out[i - 1])) --i;
        if (i <= 1) return out;  // no digit from the second byte on
        end = i;
    }
    insertThousands(out, end, '.');
    return out;
}

std::string formatDoubleToString(double value, std::uint16_t decimals, std::uint16_t width, char decimalChar,
                                 char thousandsChar) {
    if (value == 0.0) value = 0.0;  // -0.0 prints as "-0"
    // The first call only measures the text, so the second writes into a buffer of exactly that
    // length plus its terminator.
    const int length = std::snprintf(nullptr, 0, "%.*f", static_cast<int>(decimals), value);
    if (length <= 0) return std::string();
    std::string out(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(out.data(), out.size(), "%.*f", static_cast<int>(decimals), value);
    out.resize(static_cast<std::size_t>(length));

    if (decimalChar) {
        const std::size_t point = out.find('.');
        if (point != std::string::npos) out[point] = decimalChar;
    }
    if (thousandsChar) {
        // Groups are counted back from the decimal character, or from the end when there are no
        // decimals.
        const std::size_t separator = out.find(decimalChar ? decimalChar : '.');
        insertThousands(out, separator == std::string::npos ? out.size() : separator, thousandsChar);
    }
    if (out.size() < width) out.insert(0, width - out.size(), ' ');
    return out;
}

std::string lTohex(long value, bool prefix) {
    char buf[16];
    // The value is cut to 32 bits first, so -1 prints as ffffffff.
    std::snprintf(buf, sizeof buf, prefix ? "0x%x" : "%x", static_cast<unsigned>(static_cast<std::uint32_t>(value)));
    return buf;
}
