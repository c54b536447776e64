#pragma once
// A small pattern matcher of its own (not POSIX, not Perl): literals with
// backslash escapes, '.', classes "[...]" and "[^...]", '^' at the start,
// '$' at the end, and '*', '+', '?' after a token. No alternation, no
// groups, case-sensitive. Repetitions take as many bytes as they can and
// give back one at a time; '?' never gives back.
//
// The compiled form keeps the size budget of its 128-byte block (a class
// costs 17 bytes, every other token and each repetition 1), so patterns
// that do not fit fail to compile; classes hold all 256 byte values.

#include <array>
#include <bitset>
#include <cstdint>
#include <string>

class DMRegExp {
public:
    // Bytes of the compiled form, its terminating zero included.
    static constexpr int maxpat = 128;

    DMRegExp(const char* pattern);
    DMRegExp(const DMRegExp& other) = default;
    DMRegExp& operator=(const DMRegExp& other) = default;
    DMRegExp& operator=(const char* pattern);
    ~DMRegExp();

    // Compiles the pattern. 0: compiled; 1: empty, or starts with '*', '+',
    // '?' or a line feed; 2: no memory; 3: does not fit, or a repetition
    // follows a token that cannot repeat. Also kept for status().
    int gen_pattern(const char* pattern);
    // The status of the last compilation; reading it resets it to 0.
    int status();

    // Position of the leftmost match at or after `start` (counted from the
    // beginning of the text) or -1; the match's length goes to `length` (0
    // when there is none). A match of no bytes at `start` reports length 1.
    // A pattern that did not compile and a start beyond the end of the text
    // find nothing. A zero-terminated text ends at its zero byte; a string is
    // searched whole, in time independent of the text before `start`.
    int find(const char* text, unsigned long& length, unsigned long start = 0) const;
    int find(const std::string& text, unsigned long& length, unsigned long start = 0) const;

private:
    enum Kind : std::uint8_t { Literal, AnyByte, Class, LineStart, LineEnd };
    enum Repeat : std::uint8_t { Once, AnyNumber, AtLeastOnce, Optional };
    struct Token {
        Kind kind;
        Repeat repeat;
        std::uint8_t value;  // the byte of a literal, the index of a class
    };
    // One class costs 17 of the 127 usable bytes.
    static constexpr int maxClasses = 7;

    friend class DMRegExpSearch;
    friend class DMRegExpTestAccess;

    int failWith(int status);
    int findIn(const char* text, std::size_t size, unsigned long& length, unsigned long start) const;
    const unsigned char* compileClass(const unsigned char* p);
    // Searches with at most `stepBudget` steps of backtracking; beyond them
    // (or with a budget of 0) an exhaustive search linear in the text gives
    // the same result.
    int search(const unsigned char* text, std::size_t size, unsigned long& length, std::size_t start,
               std::int64_t stepBudget) const;

    std::array<Token, maxpat> m_pattern{};
    int m_tokenCount = 0;
    std::array<std::bitset<256>, maxClasses> m_classes{};
    int m_classCount = 0;
    bool m_compiled = false;
    int m_status = 0;
};
