/*
 * Converts between text and its escaped form one character at a time, keeping no state.
 */
#include "services/EscapedText.h"

std::string txt2c(const std::string& escaped) {
    std::string out;
    for (const char* p = escaped.c_str(); *p; ++p) {
        // A backslash that is the last byte is copied as it stands; otherwise the next byte is
        // consumed with it, so an escaped backslash is not read twice.
        if (*p != '\\' || !p[1]) {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        default: out += *p;
        }
    }
    return out;
}

std::string c2txt(const char* text) {
    std::string out;
    if (!text) return out;
    for (; *text; ++text) {
        switch (*text) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += *text;
        }
    }
    return out;
}
