/*
 * Removes one enclosing pair of double quotes; null gives an empty string, and a lone quote is
 * kept.
 */
#include "import/ImportCSVInterface.h"

#include <cstring>

std::string ImportCSVInterface::stripQuotes(const char* text) {
    if (!text) return std::string();
    const std::size_t length = std::strlen(text);
    if (length >= 2 && text[0] == '"' && text[length - 1] == '"') return std::string(text + 1, length - 2);
    return std::string(text, length);
}
