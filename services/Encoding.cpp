/*
 * Converts text between one-byte Windows-1252 and UTF-8 or QString. Only the 32 codes from 0x80 to
 * 0x9F are not their own code point. Both directions use the same table: codePointOf reads it
 * forward and byteOf searches it backward, so a change to the table changes every crossing at
 * once. The checked functions build their result in a local string and move it into out only on
 * success, while the QString crossings never fail and substitute characters instead.
 */
#include "services/Encoding.h"

#include <QString>

#include <algorithm>
#include <array>

namespace {

// Code points of 0x80..0x9F; 0 marks the five undefined codes.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Bytes below 0x80 and from 0xA0 on are their own code point. The five undefined codes come back
// as 0, so callers test isUndefinedWindows1252 first rather than treat that 0 as a character.
char32_t codePointOf(unsigned char c) {
    if (c >= 0x80 && c < 0xA0) return kHighControls[c - 0x80];
    return c;
}

// Windows-1252 byte for a code point, or -1 when there is none.
int byteOf(char32_t cp) {
    // Code points from 0x80 to 0x9F fall through to the table search and so get no byte, since
    // those byte values stand for other characters.
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] != 0 && kHighControls[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

// Writes at most three bytes; every input here comes from a byte or a 16-bit table entry, so it
// stays below 0x10000.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `pos`; false for a malformed, overlong or
// surrogate sequence.
bool decodeUtf8(std::string_view in, size_t& pos, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(in[pos]);
    int len;
    char32_t min;
    if (b0 < 0x80) { cp = b0; ++pos; return true; }
    if ((b0 & 0xE0) == 0xC0) { len = 2; cp = b0 & 0x1F; min = 0x80; }
    else if ((b0 & 0xF0) == 0xE0) { len = 3; cp = b0 & 0x0F; min = 0x800; }
    else if ((b0 & 0xF8) == 0xF0) { len = 4; cp = b0 & 0x07; min = 0x10000; }
    else return false;
    // A sequence cut off by the end of the input counts as malformed instead of being read past.
    if (pos + len > in.size()) return false;
    for (int i = 1; i < len; ++i) {
        const auto b = static_cast<unsigned char>(in[pos + i]);
        if ((b & 0xC0) != 0x80) return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // The minimum rejects overlong forms: C0 80, for example, decodes to 0, which is below the
    // two-byte minimum of 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    pos += len;
    return true;
}

}  // namespace

namespace Encoding {

bool isUndefinedWindows1252(unsigned char c) {
    return c >= 0x80 && c < 0xA0 && kHighControls[c - 0x80] == 0;
}

bool windows1252ToUtf8(std::string_view in, std::string& out) {
    // Paths cross here on every file operation: one table look-up per byte.
    struct Utf8Of { char bytes[3]; unsigned char length; };
    // Built once, on the first call; an undefined byte gets length 0, which the loop below treats
    // as failure.
    static const auto table = [] {
        std::array<Utf8Of, 256> t{};
        for (int c = 0; c < 256; ++c) {
            std::string u;
            appendUtf8(u, codePointOf(static_cast<unsigned char>(c)));
            t[c].length = isUndefinedWindows1252(static_cast<unsigned char>(c)) ? 0 : static_cast<unsigned char>(u.size());
            std::copy(u.begin(), u.end(), t[c].bytes);
        }
        return t;
    }();
    std::string result;
    result.reserve(in.size() + in.size() / 4);
    for (char ch : in) {
        const Utf8Of& u = table[static_cast<unsigned char>(ch)];
        if (u.length == 0) return false;
        result.append(u.bytes, u.length);
    }
    out = std::move(result);
    return true;
}

bool utf8ToWindows1252(std::string_view in, std::string& out) {
    std::string result;
    result.reserve(in.size());
    size_t pos = 0;
    while (pos < in.size()) {
        char32_t cp;
        if (!decodeUtf8(in, pos, cp)) return false;
        const int b = byteOf(cp);
        if (b < 0) return false;
        result += static_cast<char>(b);
    }
    out = std::move(result);
    return true;
}

QString toQString(std::string_view w1252) {
    QString s;
    s.reserve(static_cast<int>(w1252.size()));
    for (char ch : w1252) {
        const auto c = static_cast<unsigned char>(ch);
        s += isUndefinedWindows1252(c) ? QChar(0xFFFD) : QChar(static_cast<char16_t>(codePointOf(c)));
    }
    return s;
}

std::string fromQString(const QString& s) {
    std::string out;
    out.reserve(static_cast<size_t>(s.size()));
    for (QChar qc : s) {
        const int b = byteOf(qc.unicode());
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

}  // namespace Encoding

// On invalid UTF-8 or a character without a byte, the input bytes come back unchanged.
std::string w1252(std::string_view utf8) {
    std::string out;
    if (!Encoding::utf8ToWindows1252(utf8, out)) return std::string(utf8);
    return out;
}
