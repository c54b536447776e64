/*
 * Chooses a delimiter from the lines fed to scanLine. Only characters in the first line are
 * counted, and each pair of lines must hold a candidate equally often, tracked by a running
 * balance that adds the odd lines and subtracts the even ones. endScan then checks a trailing
 * unpaired line, and getBestDelimiter picks the winner.
 */
#include "import/DelimiterFinder.h"

#include <cctype>

// Resetting to a new object zeroes all counts and balances.
void DelimiterFinder::clear() { *this = DelimiterFinder(); }

void DelimiterFinder::scanLine(const char* line) {
    if (!line || !*line) return;
    // The first, third, fifth... lines add, and the others subtract.
    const int sign = m_linesScanned % 2 == 0 ? 1 : -1;
    for (const char* p = line; *p; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        // Codes from 127 up, including every byte above ASCII, are never candidates.
        if (code >= kCodes) continue;
        // Candidates and their counts come from the first line only.
        if (m_linesScanned == 0) ++m_count[code];
        m_balance[code] += sign;
    }
    m_lastSign = sign;
    if (sign < 0) {
        // After the second line of a pair, a balance other than 0 means the pair differed. For
        // "a;b;c" then "d;e", ';' ends at 1 and is dropped.
        for (int code = 0; code < kCodes; ++code)
            if (m_balance[code] != 0) m_count[code] = 0;
    }
    ++m_linesScanned;
}

void DelimiterFinder::endScan() {
    // After an unpaired last line a candidate's balance is its number of
    // occurrences in that line.
    if (m_lastSign <= 0) return;
    for (int code = 0; code < kCodes; ++code)
        if (m_count[code] != m_balance[code]) m_count[code] = 0;
}

char DelimiterFinder::getBestDelimiter() const {
    if (m_linesScanned == 0) return 0;
    // Scanned in this order with a strict comparison, so on equal counts the earlier character
    // wins.
    static const char usual[] = {',', ';', '|', '\t', '#', '/', ':', '\\'};
    char best = 0;
    int bestCount = 0;
    for (char c : usual) {
        if (m_count[static_cast<unsigned char>(c)] > bestCount) {
            best = c;
            bestCount = m_count[static_cast<unsigned char>(c)];
        }
    }
    if (best) return best;
    // Reached only when every usual delimiter has count 0. Ties go to the lower code, and space or
    // control characters can win.
    for (int code = 0; code < kCodes; ++code) {
        if (std::isalnum(code)) continue;
        if (m_count[code] > bestCount) {
            best = static_cast<char>(code);
            bestCount = m_count[code];
        }
    }
    return best;
}
