// Reading stored strings: readString over a memory stream and a file
// stream, beside glibc iconv converting the same strings (Windows-1252 to
// UTF-8) as a yardstick for per-string work.

#include "services/BinaryStream.h"
#include "services/Encoding.h"

#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One million strings, all read in each timed iteration.
constexpr int kStrings = 1000000;

const std::vector<std::string>& sampleTexts() {
    // Seven texts, six converted to Windows-1252 by w1252, are cycled with the index appended, so
    // every string differs; i = 8 gives the second text followed by " 8".
    static const std::vector<std::string> texts = [] {
        const std::string words[] = {w1252("Einkünfte"), w1252("aus nichtselbständiger Arbeit"),
                                     w1252("Werbungskosten"), w1252("Fahrten zwischen Wohnung und Tätigkeitsstätte"),
                                     "/.System.File.IsBackup", w1252("Kirchensteuer"), w1252("Sonderausgaben §10")};
        std::vector<std::string> out;
        out.reserve(kStrings);
        for (int i = 0; i < kStrings; ++i) out.push_back(words[i % 7] + " " + std::to_string(i));
        return out;
    }();
    return texts;
}

const std::string& storedStrings() {
    // The strings are stored once by writeString into one byte block, which readAll reads back in
    // the same order and number.
    static const std::string bytes = [] {
        std::ostringstream out;
        for (const std::string& text : sampleTexts()) writeString(text, out);
        return out.str();
    }();
    return bytes;
}

// Reads the kStrings stored strings; the total length keeps the reads alive.
std::size_t readAll(std::istream& in) {
    std::string text;
    std::size_t total = 0;
    for (int i = 0; i < kStrings; ++i) {
        readString(text, in);
        total += text.size();
    }
    return total;
}

void BM_readString_memory(benchmark::State& state) {
    const std::string& bytes = storedStrings();
    for (auto _ : state) {
        // A fresh stream each iteration, since readAll reads to the end.
        std::istringstream in(bytes);
        benchmark::DoNotOptimize(readAll(in));
    }
    state.SetItemsProcessed(state.iterations() * kStrings);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_readString_memory)->Unit(benchmark::kMillisecond)->MinTime(0.3);

void BM_readString_file(benchmark::State& state) {
    // The process id in the name keeps concurrent runs from sharing the file.
    const std::string path = "/tmp/bench_binary_stream." + std::to_string(getpid());
    {
        std::ofstream out(path, std::ios::binary);
        out << storedStrings();
    }
    for (auto _ : state) {
        // Reopened each iteration, so each read starts at the beginning of the file.
        std::ifstream in(path, std::ios::binary);
        benchmark::DoNotOptimize(readAll(in));
    }
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_readString_file)->Unit(benchmark::kMillisecond)->MinTime(0.3);

void BM_iconv_windows1252_to_utf8(benchmark::State& state) {
    const std::vector<std::string>& texts = sampleTexts();
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1252");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv cannot convert Windows-1252");
        return;
    }
    // 256 bytes hold any sample: the longest text is under 60 bytes, and each Windows-1252 byte
    // becomes at most three UTF-8 bytes.
    std::string out(256, '\0');
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& text : texts) {
            char* inPtr = const_cast<char*>(text.data());
            std::size_t inLeft = text.size();
            char* outPtr = out.data();
            std::size_t outLeft = out.size();
            // Each call starts again at the start of the output buffer; total adds the bytes
            // written for each string.
            iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
            total += out.size() - outLeft;
        }
        benchmark::DoNotOptimize(total);
    }
    iconv_close(cd);
    state.SetItemsProcessed(state.iterations() * kStrings);
}
BENCHMARK(BM_iconv_windows1252_to_utf8)->Unit(benchmark::kMillisecond)->MinTime(0.3);

}  // namespace
