/*
 * Zeroes memory with explicit_bzero; the string overload also empties and releases the string.
 */
#include "services/SecureWipe.h"

#include <string.h>

void secureWipe(void* bytes, std::size_t size) {
    if (bytes && size) explicit_bzero(bytes, size);
}

void secureWipe(std::string& text) {
    secureWipe(text.data(), text.size());
    text.clear();
    text.shrink_to_fit();
}
