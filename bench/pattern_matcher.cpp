// The pattern matcher against glibc regexec on 1 MB of text: every match of
// ordinary patterns (as the script's replace function walks them), and the
// first search of patterns that make a backtracking matcher exponential.

#include "services/DMRegExp.h"

#include <benchmark/benchmark.h>
#include <regex.h>

#include <string>

namespace {

constexpr std::size_t kTextSize = 1 << 20;

const std::string& prose() {
    static const std::string text = [] {
        const char* words[] = {"Steuer", "Einkommen", "Betrag", "2023", "Werbungskosten", "Kinder", "Zeile", "42",
                               "Anlage", "N", "Summe", "1.234,56", "EUR", "und", "oder", "abzuziehen"};
        std::string out;
        unsigned seed = 12345;
        while (out.size() < kTextSize) {
            seed = seed * 1103515245u + 12345u;
            out += words[(seed >> 16) % 16];
            out += ((seed >> 8) % 11 == 0) ? '\n' : ' ';
        }
        out.resize(kTextSize);
        return out;
    }();
    return text;
}

const std::string& onlyA() {
    static const std::string text(kTextSize, 'a');
    return text;
}

struct Case {
    const char* pattern;  // the same text in both syntaxes
    const std::string& (*text)();
    bool allMatches;
};

const Case kCases[] = {
    {"Werbungskosten", prose, true},  {"[0-9]+", prose, true},     {"Zeile [0-9]*", prose, true},
    {"S.*e", prose, true},            {"a*a*a*a*b", onlyA, false}, {"[ab]*[ab]*[ab]*c", onlyA, false},
};

// Matches as the script's replace function walks them: each search starts
// behind the last match (one byte further after an empty one). A case that
// wants only the first search counts whether it found something.
std::size_t countMatches(const DMRegExp& re, const std::string& text, bool allMatches) {
    std::size_t matches = 0;
    unsigned long length = 0;
    for (int pos = re.find(text, length, 0); pos >= 0;
         pos = re.find(text, length, static_cast<unsigned long>(pos) + (length ? length : 1))) {
        ++matches;
        if (!allMatches) break;
    }
    return matches;
}

// The same walk with regexec. REG_STARTEND hands it the text's length, as
// the pattern matcher knows it, instead of measuring it again every call.
std::size_t countMatches(const regex_t& re, const std::string& text, bool allMatches) {
    std::size_t matches = 0;
    const auto size = static_cast<regoff_t>(text.size());
    regmatch_t m{0, size};
    int flags = REG_STARTEND;
    while (regexec(&re, text.c_str(), 1, &m, flags) == 0) {
        ++matches;
        if (!allMatches) break;
        const regoff_t next = m.rm_eo > m.rm_so ? m.rm_eo : m.rm_so + 1;
        if (next > size) break;
        m = regmatch_t{next, size};
        flags = REG_STARTEND | REG_NOTBOL;
    }
    return matches;
}

// The pattern matcher's '.' and '$' stop at line feeds; REG_NEWLINE makes
// regexec do the same work.
struct PosixPattern {
    explicit PosixPattern(const char* pattern) : ok(regcomp(&re, pattern, REG_EXTENDED | REG_NEWLINE) == 0) {}
    ~PosixPattern() {
        if (ok) regfree(&re);
    }
    PosixPattern(const PosixPattern&) = delete;
    PosixPattern& operator=(const PosixPattern&) = delete;
    regex_t re;
    bool ok;
};

// Both sides must find the same matches, or the comparison is void.
bool sameWork(benchmark::State& state, const Case& c) {
    DMRegExp ours(c.pattern);
    PosixPattern posix(c.pattern);
    if (ours.status() != 0 || !posix.ok) {
        state.SkipWithError("pattern does not compile");
        return false;
    }
    const std::size_t expected = countMatches(posix.re, c.text(), c.allMatches);
    if (countMatches(ours, c.text(), c.allMatches) != expected) {
        state.SkipWithError("the two matchers found different matches");
        return false;
    }
    state.counters["matches"] = static_cast<double>(expected);
    state.SetLabel(c.pattern);
    return true;
}

void BM_DMRegExp(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    if (!sameWork(state, c)) return;
    const std::string& text = c.text();
    DMRegExp re(c.pattern);
    for (auto _ : state) benchmark::DoNotOptimize(countMatches(re, text, c.allMatches));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_regexec(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    if (!sameWork(state, c)) return;
    const std::string& text = c.text();
    PosixPattern posix(c.pattern);
    for (auto _ : state) benchmark::DoNotOptimize(countMatches(posix.re, text, c.allMatches));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_DMRegExp)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_regexec)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace
