/*
 * Free helpers on byte strings: case-insensitive search and comparison, replacing, stripping and
 * padding, number conversion, and simple lookup of XML elements and delimited pieces of text.
 * Searching and case conversion fold ASCII letters only, through asciiUpper and asciiLower, so any
 * other byte matches only itself. The search helpers share findNoCaseFrom, which works in
 * size_type positions; those returning int report a miss or an out-of-range position as -1. All
 * the XML helpers find their element through getXmlElementLocation.
 */
#include "base/StringFunctions.h"

#include "base/ValidatedBuffer.h"
#include "services/CrossPlatformApi.h"

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

char asciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

char asciiLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Case-insensitive search at or after `start`; npos when there is none. An
// empty part is found at `start` only while `start` lies inside the text.
std::string::size_type findNoCaseFrom(const std::string& text, const std::string& part,
                                      std::string::size_type start)
{
    // For example, text "abc" with start 3 gives npos, even for an empty part.
    if (start >= text.size())
        return std::string::npos;
    const auto hit = std::search(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                 part.begin(), part.end(), StringFunctions::nocase_compare);
    // For a non-empty part, reaching the end means there is no match; an empty part is found at
    // start itself.
    if (hit == text.end() && !part.empty())
        return std::string::npos;
    return static_cast<std::string::size_type>(hit - text.begin());
}

int toIntPosition(std::string::size_type pos)
{
    // Positions above INT_MAX cannot be returned as int and are reported like a miss.
    return (pos == std::string::npos || pos > static_cast<std::string::size_type>(INT_MAX))
               ? -1
               : static_cast<int>(pos);
}

}  // namespace

std::string::size_type StringFunctions::findFirstDifferent(const std::string& text, char c)
{
    const auto pos = text.find_first_not_of(c);
    // An empty text, or one made only of c, gives its size, which is the end.
    return pos == std::string::npos ? text.size() : pos;
}

std::string::size_type StringFunctions::findLastDifferent(const std::string& text, char c,
                                                          std::string::size_type lowest)
{
    // lowest bounds the result from below: for "  ab  " with ' ' and lowest 2, the result is 4,
    // the end of "ab".
    if (lowest >= text.size())
        return lowest;
    const auto pos = text.find_last_not_of(c);
    if (pos == std::string::npos || pos < lowest)
        return lowest;
    return pos + 1;
}

int StringFunctions::xToD(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Any other character counts as 0, so "1g" reads like "10".
    return 0;
}

int StringFunctions::findNoCase(const std::string& text, const std::string& part, int start)
{
    // A negative start is refused before it could turn into a huge size_type.
    if (start < 0)
        return -1;
    return toIntPosition(findNoCaseFrom(text, part, static_cast<std::string::size_type>(start)));
}

bool StringFunctions::containsNoCase(const std::string& text, const std::string& part)
{
    return findNoCase(text, part, 0) != -1;
}

int StringFunctions::countOccurrences(const std::string& text, const std::string& part, int start)
{
    // An empty part would be found everywhere without advancing.
    if (part.empty() || start < 0)
        return 0;
    int count = 0;
    auto pos = findNoCaseFrom(text, part, static_cast<std::string::size_type>(start));
    while (pos != std::string::npos) {
        ++count;
        // The search continues behind each match, so matches do not overlap: "aaaa" holds "aa"
        // twice.
        pos = findNoCaseFrom(text, part, pos + part.size());
    }
    return count;
}

std::string StringFunctions::leftOf(const std::string& text, char c)
{
    // Without c, find gives npos and the whole text is returned.
    return text.substr(0, text.find(c));
}

bool StringFunctions::equalsNoCase(const char* a, const char* b)
{
    return compareNoCase(a, b) == 0;
}

bool StringFunctions::equalsNoCase(const std::string& a, const std::string& b)
{
    return compareNoCase(a, b) == 0;
}

int StringFunctions::compareNoCase(const char* a, const char* b)
{
    // A missing text compares as the empty text.
    return CrossPlatformApi::strCmpNoCase(a ? a : "", b ? b : "");
}

int StringFunctions::compareNoCase(const std::string& a, const std::string& b)
{
    return CrossPlatformApi::strCmpNoCase(a.c_str(), b.c_str());
}

int StringFunctions::stringToInt(const std::string& text)
{
    // atoi's reading, but a number beyond the int range stops at its limit
    // instead of being undefined.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // For example, "99999999999" gives INT_MAX where long is 64 bits; with a 32-bit long, strtol
    // itself stops at LONG_MAX, which equals INT_MAX.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

int StringFunctions::hexToDec(const std::string& text)
{
    std::uint32_t result = 0;
    // The sum is kept in 32 unsigned bits, so only the last eight hex digits count, and on two's
    // complement "FFFFFFFF" comes back as -1.
    for (char c : text)
        result = result * 16u + static_cast<std::uint32_t>(xToD(c));
    return static_cast<int>(result);
}

int StringFunctions::compare(const std::string& a, const std::string& b,
                             std::string::size_type position, std::string::size_type n)
{
    // A text no longer than position compares as empty; at most n bytes are compared.
    const char* pa = a.size() > position ? a.c_str() + position : "";
    const char* pb = b.size() > position ? b.c_str() + position : "";
    return std::strncmp(pa, pb, n);
}

bool StringFunctions::nocase_compare(char a, char b)
{
    return asciiUpper(a) == asciiUpper(b);
}

void StringFunctions::replaceAllOf(std::string& text, const std::string& characters, char c)
{
    for (char& byte : text) {
        // Each byte found in characters becomes c; an empty characters string leaves the text
        // unchanged.
        if (characters.find(byte) != std::string::npos)
            byte = c;
    }
}

bool StringFunctions::replace(std::string& text, const std::string& part,
                              const std::string& replacement)
{
    const auto pos = text.find(part);
    if (pos == std::string::npos)
        return false;
    // Only the first occurrence is replaced, matched case sensitively.
    text.replace(pos, part.size(), replacement);
    return true;
}

bool StringFunctions::replaceAll(std::string& text, const std::string& part,
                                 const std::string& replacement)
{
    // An empty part would match at the same position forever, and an equal replacement would
    // change nothing.
    if (part == replacement || part.empty())
        return false;
    bool replaced = false;
    std::string::size_type pos = 0;
    while ((pos = text.find(part, pos)) != std::string::npos) {
        text.replace(pos, part.size(), replacement);
        // The search resumes behind the inserted text, so a replacement that contains the part is
        // not replaced again: "a" to "aa" in "a" gives "aa".
        pos += replacement.size();
        replaced = true;
    }
    return replaced;
}

void StringFunctions::toLower(std::string& text)
{
    std::transform(text.begin(), text.end(), text.begin(), asciiLower);
}

void StringFunctions::toUpper(std::string& text)
{
    std::transform(text.begin(), text.end(), text.begin(), asciiUpper);
}

void StringFunctions::reverse(std::string& text)
{
    std::reverse(text.begin(), text.end());
}

bool StringFunctions::getXmlElementLocation(const std::string& xml, const std::string& tagName,
                                            std::string::size_type& elementStart,
                                            std::string::size_type& elementEnd,
                                            std::string::size_type& contentStart,
                                            std::string::size_type& contentEnd)
{
    if (xml.empty() || tagName.empty())
        return false;
    // The opening tag is matched case-insensitively as a prefix, so tag "ab" also matches "<abc>".
    const auto start = findNoCaseFrom(xml, "<" + tagName, 0);
    if (start == std::string::npos)
        return false;
    // The first '>' behind the tag name ends the opening tag; any attributes before it are
    // skipped.
    const auto tagClose = xml.find('>', start + 1 + tagName.size());
    if (tagClose == std::string::npos)
        return false;
    const std::string closingTag = "</" + tagName + ">";
    // The first closing tag after the opening one counts, so nested elements of the same name end
    // at the inner closing tag: in "<a><a>x</a></a>" the content is "<a>x".
    const auto end = findNoCaseFrom(xml, closingTag, tagClose + 1);
    if (end == std::string::npos)
        return false;
    elementStart = start;
    contentStart = tagClose + 1;
    contentEnd = end;
    elementEnd = end + closingTag.size();
    return true;
}

std::string StringFunctions::getXmlElement(const std::string& xml, const std::string& tagName)
{
    std::string::size_type elementStart, elementEnd, contentStart, contentEnd;
    if (!getXmlElementLocation(xml, tagName, elementStart, elementEnd, contentStart, contentEnd))
        return std::string();
    return xml.substr(contentStart, contentEnd - contentStart);
}

bool StringFunctions::replaceXmlElement(std::string& xml, const std::string& tagName,
                                        const std::string& content)
{
    std::string::size_type elementStart, elementEnd, contentStart, contentEnd;
    if (!getXmlElementLocation(xml, tagName, elementStart, elementEnd, contentStart, contentEnd))
        return false;
    // Only the content is replaced; both tags stay.
    xml.replace(contentStart, contentEnd - contentStart, content);
    return true;
}

std::string StringFunctions::extractXmlElement(std::string& xml, const std::string& tagName)
{
    std::string::size_type elementStart, elementEnd, contentStart, contentEnd;
    if (!getXmlElementLocation(xml, tagName, elementStart, elementEnd, contentStart, contentEnd))
        return std::string();
    std::string content = xml.substr(contentStart, contentEnd - contentStart);
    xml.erase(elementStart, elementEnd - elementStart);
    return content;
}

std::string StringFunctions::extract(std::string& text, const std::string& startText,
                                     const std::string& endText)
{
    std::string::size_type begin = 0;
    std::string::size_type behindStart = 0;
    // With an empty startText, the piece starts at the beginning of the text.
    if (!startText.empty()) {
        begin = findNoCaseFrom(text, startText, 0);
        if (begin == std::string::npos)
            return std::string();
        behindStart = begin + startText.size();
    }
    // The end text is looked for behind the start text, so that a start text
    // that also matches the end text (a quote, say) is not taken as its end.
    const auto end = endText.empty() ? behindStart : findNoCaseFrom(text, endText, behindStart);
    // An empty endText ends the piece right behind the start text, which gives an empty result and
    // erases only the start text.
    if (end == std::string::npos)
        return std::string();
    std::string result = text.substr(behindStart, end - behindStart);
    // The start text, piece and end text are all removed: extracting between "(" and ")" from
    // "a(b)c" returns "b" and leaves "ac".
    text.erase(begin, end + endText.size() - begin);
    return result;
}

std::string StringFunctions::toHex(const std::string& bytes)
{
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // The high nibble comes first, so byte 0x1F gives the entries at 1 and 15 of hexArray.
        hex += hexArray[byte >> 4];
        hex += hexArray[byte & 0x0F];
    }
    return hex;
}

std::string StringFunctions::formatString(const char* format, ...)
{
    if (!format)
        return std::string();
    try {
        // vsnprintf cuts longer output, so results hold at most 16383 characters; any exception
        // yields an empty text.
        ValidatedBuffer buffer(16384, '\0');
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer.get(), buffer.getSize(), format, args);
        va_end(args);
        return std::string(buffer.getConst());
    } catch (...) {
        return std::string();
    }
}

bool StringFunctions::replaceEnvironmenVariable(std::string& text)
{
    const auto open = text.find('%');
    if (open == std::string::npos)
        return false;
    const auto close = text.find('%', open + 1);
    // Only the first pair of '%' counts; an empty name ("%%") or an unpaired '%' replaces nothing.
    if (close == std::string::npos || close == open + 1)
        return false;
    const std::string name = text.substr(open + 1, close - open - 1);
    // The environment speaks the file-system encoding.
    const char* value = std::getenv(CrossPlatformApi::fileSystemEncoding(name).c_str());
    if (!value)
        return false;
    // For example, with HOME set, "%HOME%/x" becomes its value followed by "/x"; later pairs are
    // left for further calls.
    text.replace(open, close - open + 1, CrossPlatformApi::internalEncoding(value));
    return true;
}

std::string StringFunctions::expand(const std::string& text, unsigned width, char fill)
{
    // Longer texts are cut to width and shorter ones padded with fill: "ab", 4, '.' gives "ab..".
    if (text.size() >= width)
        return text.substr(0, width);
    return text + std::string(width - text.size(), fill);
}

std::string StringFunctions::strip(const std::string& text, char c, StripType type)
{
    if (text.empty())
        return std::string();
    switch (type) {
    case StripLeading:
        return text.substr(findFirstDifferent(text, c));
    case StripTrailing:
        return text.substr(0, findLastDifferent(text, c, 0));
    case StripBoth: {
        const auto first = findFirstDifferent(text, c);
        // The end is searched no lower than first, so a text made only of c gives an empty result:
        // first equals the size, and findLastDifferent returns it.
        return text.substr(first, findLastDifferent(text, c, first) - first);
    }
    }
    return std::string();
}

bool StringFunctions::split(const std::string& text, const std::string& separator,
                            std::string& left, std::string& right)
{
    const auto pos = text.find(separator);
    if (pos == std::string::npos)
        return false;
    left = text.substr(0, pos);
    // Only the first occurrence splits; on a miss, left and right stay untouched.
    right = text.substr(pos + separator.size());
    return true;
}

std::string StringFunctions::intToString(int value)
{
    return std::to_string(value);
}
