/*
 * Implements the masking rules: mask walks the text from one '=' to the next and reads the key
 * backwards from each '='. For a secret key it copies everything up to the value's first
 * non-blank, writes the mask instead of the value and resumes behind it; all other text is copied
 * unchanged.
 */
#include "base/TraceSecrets.h"

#include <algorithm>
#include <array>

namespace {

const std::string_view kMask = "***";

bool isNameChar(char c)
{
    // Bytes from 0x80 up count as name characters, so keys with Windows-1252 umlauts are read
    // whole.
    return static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '.' || c == '-';
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isPairSeparator(char c) { return isBlank(c) || c == '&' || c == ',' || c == ';'; }

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// A key=value pair starts at `p`: name characters, optional blanks, '='.
bool startsPair(std::string_view text, std::size_t p)
{
    std::size_t q = p;
    while (q < text.size() && isNameChar(text[q])) ++q;
    if (q == p) return false;
    while (q < text.size() && isBlank(text[q])) ++q;
    return q < text.size() && text[q] == '=';
}

std::size_t valueEnd(std::string_view text, std::size_t from)
{
    for (std::size_t j = from; j < text.size(); ++j) {
        if (isLineEnd(text[j])) return j;
        // A separator ends the value only when a new key=value pair follows it, so in "PIN=a b,c"
        // the whole "a b,c" is masked.
        if (isPairSeparator(text[j]) && startsPair(text, j + 1)) return j;
    }
    return text.size();
}

}  // namespace

namespace TraceSecrets {

bool isSecretKey(std::string_view key)
{
    // Umlauts are not folded, so both cases of the Windows-1252 u-umlaut.
    static const std::array<std::string_view, 10> kParts = {
        "passw", "kennw", "pin", "pw", "key", "secret", "geheim",
        "schluessel", "schl\xfcssel", "schl\xdcssel"};
    std::string lower(key);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return std::any_of(kParts.begin(), kParts.end(),
                       [&](std::string_view part) { return lower.find(part) != std::string::npos; });
}

std::string mask(std::string_view text)
{
    std::size_t eq = text.find('=');
    if (eq == std::string_view::npos) return std::string(text);

    std::string out;
    out.reserve(text.size());
    std::size_t done = 0;  // text before this position is in `out`
    while (eq != std::string_view::npos) {
        std::size_t keyEnd = eq;
        while (keyEnd > done && isBlank(text[keyEnd - 1])) --keyEnd;
        std::size_t keyBegin = keyEnd;
        while (keyBegin > done && isNameChar(text[keyBegin - 1])) --keyBegin;

        std::size_t next = eq + 1;
        // Example: "user=bob PIN = 1234 mode=x" becomes "user=bob PIN = *** mode=x"; the blank
        // after '=' is kept and the value ends at the blank before "mode=".
        if (keyBegin < keyEnd && isSecretKey(text.substr(keyBegin, keyEnd - keyBegin))) {
            std::size_t valueBegin = eq + 1;
            while (valueBegin < text.size() && isBlank(text[valueBegin])) ++valueBegin;
            const std::size_t end = valueEnd(text, valueBegin);
            out.append(text.substr(done, valueBegin - done));
            // An empty value, as in "PIN=", gets no mask.
            if (end > valueBegin) out.append(kMask);
            next = end;
        } else {
            out.append(text.substr(done, next - done));
        }
        done = next;
        eq = text.find('=', done);
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace TraceSecrets
