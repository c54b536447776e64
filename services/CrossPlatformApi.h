#pragma once
// The platform layer: static functions whose contracts keep the shape of the
// Windows calls the rest of the program is written against.

#include <string>

class CrossPlatformApi {
public:
    // Windows-1252 to UTF-8 (the file-system encoding). Input that is not
    // valid Windows-1252 comes back unchanged after a note on standard error.
    static std::string fileSystemEncoding(const std::string& text);
    // UTF-8 to Windows-1252 (the internal encoding); same failure rule.
    static std::string internalEncoding(const std::string& text);
    // Writes the text to standard error as it is, without a line end.
    static void outputDebugString(const char* text);
};
