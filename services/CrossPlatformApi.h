#pragma once
// The platform layer: static functions whose contracts keep the shape of the
// Windows calls the rest of the program is written against.

#include <string>
#include <vector>

class CrossPlatformApi {
public:
    // Windows-1252 to UTF-8 (the file-system encoding). Input that is not
    // valid Windows-1252 comes back unchanged after a note on standard error.
    static std::string fileSystemEncoding(const std::string& text);
    // UTF-8 to Windows-1252 (the internal encoding); same failure rule.
    static std::string internalEncoding(const std::string& text);
    // Writes the text to standard error as it is, without a line end.
    static void outputDebugString(const char* text);

    // --- Ini access (CrossPlatformApiIni.cpp) ---------------------------
    // Windows private-profile style; the file path comes last. Section and
    // key names are case sensitive; values come back exactly as written.
    // A missing file reads as empty. Nothing throws or shows a message.
    static std::string getIniString(const char* section, const char* key, const char* defaultText,
                                    const char* file);
    // The default when the key is missing; 0 when its value is not a number.
    static int getIniInt(const char* section, const char* key, int defaultValue, const char* file);
    // Creates file, section and key as needed and writes the file before it
    // returns. A name or value with a line break (or a key with '=') is not
    // written, since it would add lines of its own to the file.
    static void writeIniString(const char* section, const char* key, const char* value, const char* file);
    static std::vector<std::string> getIniSections(const char* file);
    // One "key=value" text per key of the section, in file order.
    static std::vector<std::string> getIniSectionEntries(const char* section, const char* file);
    // --- end of ini access ------------------------------------------------
};
