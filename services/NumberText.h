#pragma once
// German number texts, as the data model shows amounts and numbers:
// decimal comma and a point between groups of three digits.

#include <cstdint>
#include <string>

// Replaces the last '.' by ','; with `thousands`, puts '.' in front of each
// group of three digits of the integer part as long as a digit stands in
// front of the group: "1234567.891" -> "1.234.567,891".
std::string reformatNumString(const std::string& text, bool thousands);

// printf "%.*f" with the given decimals; a character 0 means none. Exact zero
// never shows a minus sign. A text shorter than `width` is padded with
// blanks in front, so numbers line up on the right.
std::string formatDoubleToString(double value, std::uint16_t decimals, std::uint16_t width, char decimalChar,
                                 char thousandsChar);

// Base 16, lower-case digits; a negative value as its 32-bit two's
// complement (the value is taken as the 32-bit long of the interfaces the
// program was written against). With `prefix`, "0x" in front.
std::string lTohex(long value, bool prefix);
