#pragma once
// Static text helpers over Windows-1252 byte strings. Case is ignored or
// changed for the ASCII letters only; every other byte stays as it is.
// Failures come back as false, -1, the empty text or an unchanged text.

#include <string>

class StringFunctions {
public:
    enum StripType : int { StripLeading = 0, StripTrailing = 1, StripBoth = 2 };

    static constexpr char hexArray[] = "0123456789ABCDEF";

    // Position of the first byte that is not c; the end when all are c.
    static std::string::size_type findFirstDifferent(const std::string& text, char c);
    // Position just behind the last byte that is not c, never below `lowest`.
    static std::string::size_type findLastDifferent(const std::string& text, char c,
                                                    std::string::size_type lowest);
    // 0 to 15 for a hexadecimal digit, 0 for anything else.
    static int xToD(char c);

    // Position of `part` at or after `start`, ignoring ASCII case; -1 if none.
    static int findNoCase(const std::string& text, const std::string& part, int start = 0);
    static bool containsNoCase(const std::string& text, const std::string& part);
    // Non-overlapping occurrences, ignoring ASCII case; an empty part counts 0.
    static int countOccurrences(const std::string& text, const std::string& part, int start = 0);
    static std::string leftOf(const std::string& text, char c);

    static bool equalsNoCase(const char* a, const char* b);
    static bool equalsNoCase(const std::string& a, const std::string& b);
    static int compareNoCase(const char* a, const char* b);
    static int compareNoCase(const std::string& a, const std::string& b);

    // The leading decimal number as atoi reads it.
    static int stringToInt(const std::string& text);
    // Hexadecimal digits without prefix; other bytes count as 0; wraps at 32 bits.
    static int hexToDec(const std::string& text);
    // strncmp over at most n bytes of a and b, each from `position` on.
    static int compare(const std::string& a, const std::string& b, std::string::size_type position,
                       std::string::size_type n);
    static bool nocase_compare(char a, char b);

    static void replaceAllOf(std::string& text, const std::string& characters, char c);
    static bool replace(std::string& text, const std::string& part, const std::string& replacement);
    // Does not rescan a replacement; an empty part replaces nothing.
    static bool replaceAll(std::string& text, const std::string& part, const std::string& replacement);
    static void toLower(std::string& text);
    static void toUpper(std::string& text);
    static void reverse(std::string& text);

    // Simple element search without parsing: the first "<tag" (ignoring case,
    // attributes allowed) and its "</tag>".
    static bool getXmlElementLocation(const std::string& xml, const std::string& tagName,
                                      std::string::size_type& elementStart,
                                      std::string::size_type& elementEnd,
                                      std::string::size_type& contentStart,
                                      std::string::size_type& contentEnd);
    static std::string getXmlElement(const std::string& xml, const std::string& tagName);
    static bool replaceXmlElement(std::string& xml, const std::string& tagName,
                                  const std::string& content);
    static std::string extractXmlElement(std::string& xml, const std::string& tagName);
    // The text between `startText` and `endText`; both and what lies between
    // are removed from `text`.
    static std::string extract(std::string& text, const std::string& startText,
                               const std::string& endText);

    static std::string toHex(const std::string& bytes);
    // printf-style; the result is cut at 16383 bytes.
    static std::string formatString(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;
    // Replaces the first %NAME% by the environment variable NAME; false when
    // there is no such pair or the variable is not set.
    static bool replaceEnvironmenVariable(std::string& text);
    static std::string expand(const std::string& text, unsigned width, char fill);
    static std::string strip(const std::string& text, char c, StripType type);
    static bool split(const std::string& text, const std::string& separator, std::string& left,
                      std::string& right);
    static std::string intToString(int value);
};
