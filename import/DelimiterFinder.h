#pragma once
// Proposes the delimiter of a delimited file from its lines: a character
// stays a candidate while it occurs equally often in both lines of each
// pair of lines (first and second, third and fourth, ...), and in a last
// unpaired line as often as in the first line. Of the usual delimiters the
// most frequent candidate wins, ties going to the earlier of
// "," ";" "|" tab "#" "/" ":" "\"; without one of them, the most frequent
// other candidate that is no letter or digit.

class DelimiterFinder {
public:
    void clear();
    void scanLine(const char* line);
    void endScan();
    // 0 when no line was scanned or no character qualifies.
    char getBestDelimiter() const;

private:
    static constexpr int kCodes = 127;

    int m_linesScanned = 0;
    int m_count[kCodes] = {};
    int m_balance[kCodes] = {};
    int m_lastSign = 0;
};
