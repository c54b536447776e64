// Bank-name lookups in the code-lookup library, loaded once, beside a
// std::unordered_map of the same bank codes and names: 1M codes, half of
// them in the table and half not, in a fixed shuffled order. Both sides
// count their hits, which must agree. Goal: the library within 3x of the
// map.
//
// Then what the data model pays for a new code: CodeLookups opens the
// library, asks and closes it again for every code it has not just
// answered. The benchmark opens the library as the data model does, by
// file name, and holds it only while it measures, so those loads are real.

#include "datamodel/interpreter/builtins/DMInterpreterLookups.h"
#include "services/CrossPlatformApi.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::size_t kLookups = 1000000;

// A record of the library's bank table, as it lays them out.
struct BankRecord {
    std::uint32_t blz;
    const char* name;
};

// The library lies with the programs, one folder over from here.
std::string libraryFolder() {
    return CrossPlatformApi::getApplicationfolder() + "/../bin";
}

// The library, open while the object lives.
class Library {
public:
    Library() : m_handle(::dlopen((libraryFolder() + "/" + CodeLookups::kLibraryFileName).c_str(), RTLD_NOW)) {
        if (!m_handle) return;
        getBankName = reinterpret_cast<const char* (*)(int)>(::dlsym(m_handle, "getBankName"));
        table = static_cast<const BankRecord*>(::dlsym(m_handle, "g_BlzToName"));
        const int* count = static_cast<const int*>(::dlsym(m_handle, "g_BlzCount"));
        size = count ? *count : 0;
    }
    ~Library() {
        if (m_handle) ::dlclose(m_handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    bool usable() const { return getBankName && table && size > 0; }

    const char* (*getBankName)(int) = nullptr;
    const BankRecord* table = nullptr;
    int size = 0;

private:
    void* m_handle;
};

// Every code of the table and as many that are not in it, repeated and
// shuffled to 1M keys.
std::vector<int> keys(const Library& library) {
    std::vector<int> codes;
    for (int i = 0; i < library.size; ++i) {
        const int code = static_cast<int>(library.table[i].blz);
        int missing = code + 1;
        while (library.getBankName(missing)) ++missing;
        codes.push_back(code);
        codes.push_back(missing);
    }
    std::vector<int> result;
    result.reserve(kLookups);
    while (result.size() < kLookups) result.insert(result.end(), codes.begin(), codes.end());
    result.resize(kLookups);
    std::shuffle(result.begin(), result.end(), std::mt19937(20130201));
    return result;
}

double g_librarySeconds = 0;
double g_mapSeconds = 0;
long g_libraryHits = -1;
long g_mapHits = -2;

template <typename Lookup>
void runLookups(benchmark::State& state, const std::vector<int>& codes, Lookup lookup, double& seconds, long& hits) {
    std::chrono::steady_clock::duration total{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        long found = 0;
        for (int code : codes) found += lookup(code) != nullptr;
        total += std::chrono::steady_clock::now() - start;
        benchmark::DoNotOptimize(found);
        hits = found;
    }
    seconds = std::chrono::duration<double>(total).count() / static_cast<double>(state.iterations());
    state.counters["hits"] = static_cast<double>(hits);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * codes.size()));
}

void BM_LibraryBankName(benchmark::State& state) {
    const Library library;
    if (!library.usable()) {
        state.SkipWithError("libCodeLookup.so not found beside the programs");
        return;
    }
    runLookups(state, keys(library), library.getBankName, g_librarySeconds, g_libraryHits);
}
BENCHMARK(BM_LibraryBankName)->Unit(benchmark::kMillisecond);

void BM_UnorderedMapBankName(benchmark::State& state) {
    const Library library;
    if (!library.usable()) {
        state.SkipWithError("libCodeLookup.so not found beside the programs");
        return;
    }
    std::unordered_map<int, const char*> map;
    for (int i = 0; i < library.size; ++i) map.emplace(static_cast<int>(library.table[i].blz), library.table[i].name);
    runLookups(
        state, keys(library),
        [&map](int code) -> const char* {
            const auto found = map.find(code);
            return found == map.end() ? nullptr : found->second;
        },
        g_mapSeconds, g_mapHits);
}
BENCHMARK(BM_UnorderedMapBankName)->Unit(benchmark::kMillisecond);

void BM_Ratio(benchmark::State& state) {
    for (auto _ : state) {
    }
    if (g_libraryHits != g_mapHits) {
        state.SkipWithError("the two sides found different numbers of banks");
        return;
    }
    state.counters["library_over_map"] = g_librarySeconds / g_mapSeconds;
}
BENCHMARK(BM_Ratio)->Iterations(1);

// A new code each time: the data model loads the library for it.
void BM_CodeLookupsNewCode(benchmark::State& state) {
    std::vector<int> codes;
    {
        const Library library;
        for (int i = 0; i < library.size; ++i) codes.push_back(static_cast<int>(library.table[i].blz));
    }
    if (codes.empty()) {
        state.SkipWithError("libCodeLookup.so not found beside the programs");
        return;
    }
    CodeLookups& lookups = CodeLookups::theInstance();
    lookups.setApplicationFolder(libraryFolder());
    std::size_t i = 0;
    long found = 0;
    for (auto _ : state) {
        found += !lookups.getBankName(codes[i]).empty();
        i = (i + 1) % codes.size();
    }
    if (found != static_cast<long>(state.iterations())) state.SkipWithError("the library did not answer");
    lookups.setApplicationFolder(std::string());
}
BENCHMARK(BM_CodeLookupsNewCode)->Unit(benchmark::kMicrosecond);

}  // namespace
