#pragma once
// The settings of the tax-file format that ship beside the program: the
// initialisation vector of the cipher and the constant that completes the
// key text of a file without password. Every stored file depends on both,
// so the installation fixes them, not the code.

#include <string>

namespace DMFormatSettings {

constexpr const char* FILE_NAME = "Dateiformat.ini";
constexpr const char* SECTION = "Verschluesselung";
constexpr const char* INIT_VECTOR_KEY = "InitVector";
constexpr const char* KEY_CONSTANT_KEY = "KeyConstant";

// The shipped file in the application folder.
std::string installedFile();

// The key's value in the file; the fallback when the file or key is missing.
std::string value(const std::string& file, const char* key, const std::string& fallback);

// The key's value in the shipped file; without it the empty text, and a
// note on the debug output, since nothing can be enciphered then.
std::string installedValue(const char* key);

}  // namespace DMFormatSettings
