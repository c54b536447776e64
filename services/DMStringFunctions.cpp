/*
 * Implements the text helpers as static functions over byte strings, without shared state. Case
 * folding goes through the local ASCII-only helpers or through CrossPlatformApi::strCmpNoCase. The
 * no-case orderings at the end build on compareNoCase, so they group keys the same way
 * equalsNoCase does. The stream readers use gcount after getline and get to learn how many bytes
 * were taken.
 */
#include "services/DMStringFunctions.h"

#include "services/CrossPlatformApi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <istream>

namespace {

// Only 'A' to 'Z' and 'a' to 'z' change, so bytes above 0x7F pass through as they are, whether
// char is signed or not.
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The longest line readLine takes, with room for a terminating zero byte.
constexpr std::streamsize kLineBuffer = 512;
// get() stores a terminating zero, so each round of readFromFile takes at most 1023 bytes.
constexpr std::streamsize kFileChunk = 1024;

}  // namespace

// For "  ab" with ' ' this gives 2; an empty text or one made only of c gives its size.
DMStringFunctions::size_type DMStringFunctions::findFirstDifferent(const std::string& text, char c) {
    const size_type pos = text.find_first_not_of(c);
    return pos == std::string::npos ? text.size() : pos;
}

DMStringFunctions::size_type DMStringFunctions::findLastDifferent(const std::string& text, char c,
                                                                  size_type lowest) {
    // A lowest at or past the end comes back unchanged, even beyond the text's size.
    if (lowest >= text.size()) return lowest;
    const size_type pos = text.find_last_not_of(c);
    // For "ab  " with ' ' and lowest 0, the last other byte is at 1, so the result is 2; for "   "
    // with lowest 1 it is 1.
    return (pos == std::string::npos || pos < lowest) ? lowest : pos + 1;
}

std::uint32_t DMStringFunctions::hash(const char* text) {
    std::uint32_t h = 0;
    if (!text) return h;
    for (; *text; ++text) {
        // Bytes from 0x80 on are widened as signed chars: they carry ones in
        // the upper 24 bits, as the stored hash values expect.
        const auto widened = static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(*text)));
        // Rotates left by 7 bits and then xors the byte: "A" gives 0x41, and "AB" gives 0x2080 ^
        // 0x42 = 0x20C2.
        h = ((h >> 25) | (h << 7)) ^ widened;
    }
    return h;
}

std::uint32_t DMStringFunctions::hash(const std::string& text) { return hash(text.c_str()); }

int DMStringFunctions::findNoCase(const std::string& text, const std::string& part) {
    if (text.empty()) return -1;
    // Compares byte pairs with nocase_compare, so only ASCII letters fold.
    const auto it = std::search(text.begin(), text.end(), part.begin(), part.end(), nocase_compare);
    return it == text.end() ? -1 : static_cast<int>(it - text.begin());
}

bool DMStringFunctions::containsNoCase(const std::string& text, const std::string& part) {
    return findNoCase(text, part) != -1;
}

bool DMStringFunctions::equalsNoCase(const char* a, const char* b) { return compareNoCase(a, b) == 0; }

bool DMStringFunctions::equalsNoCase(const std::string& a, const std::string& b) {
    return compareNoCase(a, b) == 0;
}

int DMStringFunctions::compareNoCase(const char* a, const char* b) { return CrossPlatformApi::strCmpNoCase(a, b); }

// Only pointers are passed, so bytes behind an embedded zero byte take no part in the comparison.
int DMStringFunctions::compareNoCase(const std::string& a, const std::string& b) {
    return CrossPlatformApi::strCmpNoCase(a.c_str(), b.c_str());
}

bool DMStringFunctions::nocase_compare(char a, char b) { return asciiUpper(a) == asciiUpper(b); }

// Leading blanks and a sign are accepted, and reading stops at the first non-digit: "12ab" gives
// 12, and text without digits gives 0.
int DMStringFunctions::stringToInt(const std::string& text) {
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string DMStringFunctions::intToString(int value) { return std::to_string(value); }

bool DMStringFunctions::replace(std::string& text, const std::string& part, const std::string& replacement) {
    const size_type pos = text.find(part);
    if (pos == std::string::npos) return false;
    text.replace(pos, part.size(), replacement);
    return true;
}

bool DMStringFunctions::replaceAll(std::string& text, const std::string& part, const std::string& replacement) {
    // An empty part occurs everywhere, also behind every replacement: it
    // would never end, so it replaces nothing.
    if (part == replacement || part.empty()) return false;
    bool replaced = false;
    // The search resumes behind the inserted replacement, so a replacement that contains part is
    // not replaced again. "a" to "aa" on "aa" gives "aaaa".
    for (size_type pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos)) {
        text.replace(pos, part.size(), replacement);
        pos += replacement.size();
        replaced = true;
    }
    return replaced;
}

// A side whose string ends at or before position compares as empty. For "abc" against "ab" from 2,
// "c" is compared with "", which gives a positive result.
int DMStringFunctions::compare(const std::string& a, const std::string& b, size_type position, size_type n) {
    const char* pa = a.size() > position ? a.c_str() + position : "";
    const char* pb = b.size() > position ? b.c_str() + position : "";
    return std::strncmp(pa, pb, n);
}

bool DMStringFunctions::readLine(std::istream& in, std::string& text) {
    char line[kLineBuffer];
    in.getline(line, kLineBuffer);
    // Only a good stream proves that a line feed was consumed, so the gcount - 1 below cannot
    // wrap. "ab\n" gives gcount 3 and the text "ab".
    if (!in.good()) return false;
    // gcount counts the consumed line feed; zero bytes inside the line stay.
    text.assign(line, static_cast<size_type>(in.gcount() - 1));
    return true;
}

int DMStringFunctions::readFromFile(std::istream& in, std::string& text) {
    text.clear();
    if (!in.good()) return -1;
    int count = 0;
    char chunk[kFileChunk];
    // get() stops before a zero byte and reads nothing at it, which fails
    // the stream: the loop ends there, at the end and on any failure.
    while (in.get(chunk, kFileChunk, '\0')) {
        const auto got = static_cast<size_type>(in.gcount());
        text.append(chunk, got);
        count += static_cast<int>(got);
    }
    // The loop only ends on a failed get, so the stream is always left failed. A stream that is
    // good but already at its end returns 0 and an empty text.
    return count;
}

void DMStringFunctions::toLower(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), asciiLower); }

void DMStringFunctions::toUpper(std::string& text) { std::transform(text.begin(), text.end(), text.begin(), asciiUpper); }

void DMStringFunctions::reverse(std::string& text) { std::reverse(text.begin(), text.end()); }

std::string DMStringFunctions::lower(const std::string& text) {
    std::string copy = text;
    toLower(copy);
    return copy;
}

std::string DMStringFunctions::upper(const std::string& text) {
    std::string copy = text;
    toUpper(copy);
    return copy;
}

// Each byte is looked at once, so an existing entity is quoted again: "&lt;" becomes "&amp;lt;".
std::string DMStringFunctions::translateSpecialCharsToXml(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '\'': out += "&apos;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

// expand("abc", 5, '.') gives "abc..", width 2 gives "ab", and width 0 gives "".
std::string DMStringFunctions::expand(const std::string& text, unsigned width, char fill) {
    if (text.size() >= width) return text.substr(0, width);
    return text + std::string(width - text.size(), fill);
}

std::string DMStringFunctions::strip(const std::string& text, StripType type, char c) {
    if (text.empty()) return text;
    switch (type) {
    case StripLeading: return text.substr(findFirstDifferent(text, c));
    // For "xxabxx" with 'x', the end is 4, which gives "xxab".
    case StripTrailing: return text.substr(0, findLastDifferent(text, c, 0));
    case StripBoth: {
        const size_type first = findFirstDifferent(text, c);
        // For "xxabxx", first is 2 and the end is 4, which gives "ab". For "xxx", first and end
        // are both 3, which gives "".
        return text.substr(first, findLastDifferent(text, c, first) - first);
    }
    }
    // Reached only for a value outside the three enumerators.
    return std::string();
}

// Keys that differ only in ASCII case compare as equivalent, so a set ordered by this keeps just
// one of them.
bool DMStringLessNoCase::operator()(const std::string& a, const std::string& b) const {
    return DMStringFunctions::compareNoCase(a, b) < 0;
}

// The reverse ordering, for containers that keep keys in descending order.
bool DMStringGreaterNoCase::operator()(const std::string& a, const std::string& b) const {
    return DMStringFunctions::compareNoCase(a, b) > 0;
}
