// The installation checksum over a large file: CCRC's whole-file routine
// against zlib's crc32 over the same file read in 64 KB blocks. Both must
// give the same CRC.

#include "app/Core/CRC.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Times CCRC::CalcFileCRC over one 64 MB file of pseudo-random bytes against zlib's crc32 fed the
// same file block by block. Both benchmarks fetch the file through largeFile() before their timed
// loop, so it is written once, on first use, and never inside a measurement. finish() then
// recomputes the zlib CRC untimed and fails the run on a mismatch or a zero result.
constexpr std::size_t kFileSize = 64u * 1024 * 1024;
constexpr std::size_t kBlockSize = 64u * 1024;

// A 64 MB file of pseudo-random bytes, removed at exit.
class LargeFile {
public:
    LargeFile() {
        std::mt19937 random(20260101);
        std::vector<unsigned char> block(kBlockSize);
        std::ofstream out(path(), std::ios::binary);
        // Each pass writes one full block; 64 MB is exactly 1024 blocks of 64 KB, so the file ends
        // at kFileSize.
        for (std::size_t written = 0; written < kFileSize; written += block.size()) {
            for (unsigned char& byte : block) byte = static_cast<unsigned char>(random());
            out.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size()));
        }
    }
    std::string path() const { return m_folder.file("large.bin"); }

private:
    testkit::TempDir m_folder;
};

const LargeFile& largeFile() {
    static LargeFile file;
    return file;
}

uLong zlibFileCrc(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    // An unopenable file yields 0, which finish() treats as a failed run.
    if (!file) return 0;
    std::vector<unsigned char> block(kBlockSize);
    // A null buffer makes crc32 return the starting value of a new CRC.
    uLong crc = crc32(0, nullptr, 0);
    // fread returns 0 at end of file or on error, ending the loop; a short read feeds only the
    // bytes read.
    for (std::size_t read; (read = std::fread(block.data(), 1, block.size(), file)) > 0;)
        crc = crc32(crc, block.data(), static_cast<uInt>(read));
    std::fclose(file);
    return crc;
}

void finish(benchmark::State& state, std::uint32_t crc) {
    if (crc == 0 || crc != zlibFileCrc(largeFile().path())) state.SkipWithError("the two CRCs differ");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kFileSize));
}

void BM_CalcFileCRC(benchmark::State& state) {
    const std::string path = largeFile().path();
    const CCRC crc;
    std::uint32_t result = 0;
    // Only the last iteration's result reaches finish().
    for (auto _ : state) benchmark::DoNotOptimize(result = crc.CalcFileCRC(path));
    finish(state, result);
}
BENCHMARK(BM_CalcFileCRC)->Unit(benchmark::kMillisecond);

void BM_ZlibCrc32Blocks(benchmark::State& state) {
    const std::string path = largeFile().path();
    uLong result = 0;
    for (auto _ : state) benchmark::DoNotOptimize(result = zlibFileCrc(path));
    finish(state, static_cast<std::uint32_t>(result));
}
BENCHMARK(BM_ZlibCrc32Blocks)->Unit(benchmark::kMillisecond);

}  // namespace
