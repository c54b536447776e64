#pragma once
// Overwriting memory that held deciphered data or keys before it is given
// back. The zero bytes are written in a way the compiler may not drop as
// dead stores, and at memset speed: a tax file's whole plain content goes
// through here on every open and save.

#include <cstddef>
#include <string>

void secureWipe(void* bytes, std::size_t size);
// Wipes the text, then empties it and releases its memory.
void secureWipe(std::string& text);
