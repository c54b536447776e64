#pragma once
// Text helpers of the basic services. Texts are Windows-1252 bytes; every
// case-insensitive operation folds the ASCII letters only, so umlauts and ß
// stay as they are (the program runs in the "C" locale).

#include <cstdint>
#include <iosfwd>
#include <string>

class DMStringFunctions {
public:
    using size_type = std::string::size_type;

    enum StripType : int { StripLeading = 0, StripTrailing = 1, StripBoth = 2 };

    // Position of the first byte that is not c (the end when all are c).
    static size_type findFirstDifferent(const std::string& text, char c);
    // Position just after the last byte that is not c, never below `lowest`.
    static size_type findLastDifferent(const std::string& text, char c, size_type lowest);

    // The hash the string-resource blocks of the content files build on;
    // a text counts up to its first zero byte, null and "" give 0.
    static std::uint32_t hash(const char* text);
    static std::uint32_t hash(const std::string& text);

    // -1 when the part does not occur; an empty part is found at 0 in a
    // non-empty text.
    static int findNoCase(const std::string& text, const std::string& part);
    static bool containsNoCase(const std::string& text, const std::string& part);
    static bool equalsNoCase(const char* a, const char* b);
    static bool equalsNoCase(const std::string& a, const std::string& b);
    static int compareNoCase(const char* a, const char* b);
    static int compareNoCase(const std::string& a, const std::string& b);
    static bool nocase_compare(char a, char b);

    // The leading decimal number as atoi reads it.
    static int stringToInt(const std::string& text);
    static std::string intToString(int value);

    // Replaces the first occurrence; false and no change when there is none.
    static bool replace(std::string& text, const std::string& part, const std::string& replacement);
    // Replaces every occurrence, scanning on behind each inserted
    // replacement. False when nothing was replaced, when part and
    // replacement are equal, and for an empty part.
    static bool replaceAll(std::string& text, const std::string& part, const std::string& replacement);
    // strncmp over at most n bytes of a and b, each from `position` on.
    static int compare(const std::string& a, const std::string& b, size_type position, size_type n);

    // One line of at most 511 bytes without its line feed. False, with the
    // text unchanged, when the stream reports end of file or failure after
    // it (a last line without a line feed, a longer line).
    static bool readLine(std::istream& in, std::string& text);
    // The rest of the stream up to its end or its first zero byte; the
    // number of bytes read, -1 when the stream is not good to begin with.
    static int readFromFile(std::istream& in, std::string& text);

    static void toLower(std::string& text);
    static void toUpper(std::string& text);
    static void reverse(std::string& text);
    static std::string lower(const std::string& text);
    static std::string upper(const std::string& text);

    // Quotes " & ' < > as XML entities.
    static std::string translateSpecialCharsToXml(const std::string& text);
    // Cut to the width, or padded on the right with the fill character.
    static std::string expand(const std::string& text, unsigned width, char fill);
    // Without the runs of c at the chosen ends; "" for an unknown type.
    static std::string strip(const std::string& text, StripType type, char c);
};

// Orderings for containers keyed by text, ignoring ASCII case.
struct DMStringLessNoCase {
    bool operator()(const std::string& a, const std::string& b) const;
};
struct DMStringGreaterNoCase {
    bool operator()(const std::string& a, const std::string& b) const;
};
