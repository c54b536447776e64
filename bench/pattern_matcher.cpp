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

void BM_DMRegExp(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const std::string& text = c.text();
    DMRegExp re(c.pattern);
    if (re.status() != 0) {
        state.SkipWithError("pattern does not compile");
        return;
    }
    state.SetLabel(c.pattern);
    for (auto _ : state) {
        std::size_t matches = 0;
        unsigned long length = 0;
        for (int pos = re.find(text, length, 0); pos >= 0 && c.allMatches;
             pos = re.find(text, length, static_cast<unsigned long>(pos) + (length ? length : 1)))
            ++matches;
        benchmark::DoNotOptimize(matches);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_regexec(benchmark::State& state) {
    const Case& c = kCases[state.range(0)];
    const std::string& text = c.text();
    regex_t re;
    if (regcomp(&re, c.pattern, REG_EXTENDED) != 0) {
        state.SkipWithError("pattern does not compile");
        return;
    }
    state.SetLabel(c.pattern);
    for (auto _ : state) {
        std::size_t matches = 0;
        const char* at = text.c_str();
        regmatch_t m;
        int flags = 0;
        while (regexec(&re, at, 1, &m, flags) == 0 && c.allMatches) {
            ++matches;
            at += m.rm_eo > m.rm_so ? m.rm_eo : m.rm_so + 1;
            flags = REG_NOTBOL;
        }
        benchmark::DoNotOptimize(matches);
    }
    regfree(&re);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

BENCHMARK(BM_DMRegExp)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(0.2);
BENCHMARK(BM_regexec)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace
