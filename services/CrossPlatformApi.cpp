/*
 * Converts text between Windows-1252 and UTF-8 through Encoding. On failure it returns the input
 * unchanged and writes a note to standard error.
 */
#include "services/CrossPlatformApi.h"

#include "services/Encoding.h"

#include <cstdio>

std::string CrossPlatformApi::fileSystemEncoding(const std::string& text) {
    std::string out;
    if (Encoding::windows1252ToUtf8(text, out)) return out;
    outputDebugString("Fehler in fileSystemEncoding:");
    outputDebugString(text.c_str());
    return text;
}

std::string CrossPlatformApi::internalEncoding(const std::string& text) {
    std::string out;
    if (Encoding::utf8ToWindows1252(text, out)) return out;
    outputDebugString("Fehler in internalEncoding:");
    outputDebugString(text.c_str());
    return text;
}

void CrossPlatformApi::outputDebugString(const char* text) {
    // A null text writes nothing. Flushing makes each note visible at once.
    if (!text) return;
    std::fputs(text, stderr);
    std::fflush(stderr);
}
