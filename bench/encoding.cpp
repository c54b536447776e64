// Path conversions between Windows-1252 and UTF-8: the platform layer's two
// crossings against glibc's iconv on the same paths. Every file operation
// goes through these, so they should stay cheap next to the system call.

#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <benchmark/benchmark.h>

#include <iconv.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Fixes the iteration count of every benchmark below, so all six convert the same number of paths.
constexpr int kConversions = 1000000;

// The paths are built once, on the first call, and shared by every benchmark: 1,000 of them, the
// year 2000 + i % 25 and the name i % 5, so i = 27 gives the year 2002 with the third name.
const std::vector<std::string>& windows1252Paths() {
    static const std::vector<std::string> paths = [] {
        const std::string names[] = {w1252("Steuererklärung 2024.jvx"), w1252("Müller, Jürgen"),
                                     w1252("Belege €"), "Anlage N", w1252("Größe–Übersicht.pdf")};
        std::vector<std::string> out;
        for (int i = 0; i < 1000; ++i)
            out.push_back(w1252("/home/benutzer/Dokumente/Steuer/Jahr ") + std::to_string(2000 + i % 25) +
                          "/" + names[i % 5]);
        return out;
    }();
    return paths;
}

// Returns a fresh copy converted by the platform layer itself, so the reverse benchmarks start
// from its own UTF-8 output and pay for it before timing.
std::vector<std::string> utf8Paths() {
    std::vector<std::string> out;
    for (const std::string& p : windows1252Paths()) out.push_back(CrossPlatformApi::fileSystemEncoding(p));
    return out;
}

// Owns one iconv conversion descriptor; copying is deleted because each copy's destructor would
// close the same descriptor.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        // iconv_open reports failure as (iconv_t)-1, which turns into an exception here instead of
        // a descriptor that cannot be used.
        if (m_cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv_open");
    }
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    std::string operator()(const std::string& in) {
        // Three output bytes per input byte covers a Windows-1252 character that becomes a
        // three-byte UTF-8 sequence, such as €; the reverse direction only shrinks.
        std::string out(in.size() * 3, '\0');
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        // Calling iconv with no input resets the shift state, so no path's conversion carries over
        // into the next.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<std::size_t>(-1)) return in;
        // Trims the buffer to what was written: a 40-byte input gets 120 bytes, and 75 left unused
        // leaves 45.
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t m_cd;
};

void BM_FileSystemEncoding(benchmark::State& state) {
    const auto& paths = windows1252Paths();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CrossPlatformApi::fileSystemEncoding(paths[i]));
        // The index wraps around the 1,000 paths, so a million iterations convert each path 1,000
        // times.
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IconvToUtf8(benchmark::State& state) {
    const auto& paths = windows1252Paths();
    Iconv toUtf8("UTF-8", "WINDOWS-1252");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(toUtf8(paths[i]));
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_InternalEncoding(benchmark::State& state) {
    const auto paths = utf8Paths();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CrossPlatformApi::internalEncoding(paths[i]));
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_IconvToWindows1252(benchmark::State& state) {
    const auto paths = utf8Paths();
    Iconv toW1252("WINDOWS-1252", "UTF-8");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(toW1252(paths[i]));
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_RoundTripPlatformLayer(benchmark::State& state) {
    const auto& paths = windows1252Paths();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            CrossPlatformApi::internalEncoding(CrossPlatformApi::fileSystemEncoding(paths[i])));
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}

// Both directions run per iteration, including the intermediate UTF-8 string, to match the
// platform round trip above.
void BM_RoundTripIconv(benchmark::State& state) {
    const auto& paths = windows1252Paths();
    Iconv toUtf8("UTF-8", "WINDOWS-1252");
    Iconv toW1252("WINDOWS-1252", "UTF-8");
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(toW1252(toUtf8(paths[i])));
        i = (i + 1) % paths.size();
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_FileSystemEncoding)->Iterations(kConversions);
BENCHMARK(BM_IconvToUtf8)->Iterations(kConversions);
BENCHMARK(BM_InternalEncoding)->Iterations(kConversions);
BENCHMARK(BM_IconvToWindows1252)->Iterations(kConversions);
BENCHMARK(BM_RoundTripPlatformLayer)->Iterations(kConversions);
BENCHMARK(BM_RoundTripIconv)->Iterations(kConversions);
