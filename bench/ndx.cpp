// Node paths: parsing one million path texts against a loaded name table,
// printing them back, and copying parsed paths.

#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeNameTable.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Each benchmark iteration does this many operations, cycling through the 64 path texts, and
// SetItemsProcessed reports the rate per single operation.
constexpr int kParses = 1000000;

const std::vector<std::string>& pathTexts() {
    // Built once per process: all 2,000 generated names and the fixed ones are defined in the
    // shared name table before any text is returned, so every name the texts use is known when
    // they are parsed.
    static const std::vector<std::string> texts = [] {
        NodeNameTable* names = NodeNameTable::instance();
        for (int i = 0; i < 2000; ++i) names->define("Name" + std::to_string(i));
        const char* fixed[] = {"System", "Program", "Elster", "File", "IsBackup", "Rows", "Betrag"};
        for (const char* name : fixed) names->define(name);
        std::vector<std::string> out = {
            "/.System.Program.Elster", "/.System.File.IsBackup", "Rows.3.Betrag", "^.^.Betrag", "Betrag",
        };
        // Example for i = 2: "/.Name62.3.Name14.Name1997". The indexes stay within the defined
        // range, at most 58 * 31 = 1798 and at least 1999 - 58 = 1941.
        for (int i = 0; i < 59; ++i)
            out.push_back("/.Name" + std::to_string(i * 31) + "." + std::to_string(i + 1) + ".Name" +
                          std::to_string(i * 7) + ".Name" + std::to_string(1999 - i));
        return out;
    }();
    return texts;
}

void BM_ParsePaths(benchmark::State& state) {
    const std::vector<std::string>& texts = pathTexts();
    for (auto _ : state) {
        for (int i = 0; i < kParses; ++i) {
            // Indexing by modulo repeats the 64 texts in a fixed order, so each iteration parses
            // the same mix.
            NDX path(texts[static_cast<std::size_t>(i) % texts.size()].c_str());
            benchmark::DoNotOptimize(path);
        }
    }
    state.SetItemsProcessed(state.iterations() * kParses);
}
BENCHMARK(BM_ParsePaths)->Unit(benchmark::kMillisecond);

void BM_PrintPaths(benchmark::State& state) {
    std::vector<NDX> paths;
    // Parsed once before the loop, so only asString is timed.
    for (const std::string& text : pathTexts()) paths.emplace_back(text);
    for (auto _ : state) {
        for (int i = 0; i < kParses; ++i) {
            std::string text = paths[static_cast<std::size_t>(i) % paths.size()].asString();
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * kParses);
}
BENCHMARK(BM_PrintPaths)->Unit(benchmark::kMillisecond);

void BM_CopyPaths(benchmark::State& state) {
    std::vector<NDX> paths;
    for (const std::string& text : pathTexts()) paths.emplace_back(text);
    for (auto _ : state) {
        for (int i = 0; i < kParses; ++i) {
            // Only the copy constructor is timed; the paths were parsed beforehand.
            NDX copy(paths[static_cast<std::size_t>(i) % paths.size()]);
            benchmark::DoNotOptimize(copy);
        }
    }
    state.SetItemsProcessed(state.iterations() * kParses);
}
BENCHMARK(BM_CopyPaths)->Unit(benchmark::kMillisecond);

}  // namespace
