// Enciphering and deciphering a tax file's object block (AES-128-CBC with
// space padding) through DMCryptRijndael, beside the floor: the openssl
// command line deciphering the same bytes, started with an argument vector.

#include "services/DMCrypt.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryFile>
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

const std::string& plainBlock(std::size_t size) {
    static std::string bytes;
    if (bytes.size() != size) {
        bytes.resize(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + i / 97);
    }
    return bytes;
}

void BM_Encode(benchmark::State& state) {
    const std::string& plain = plainBlock(static_cast<std::size_t>(state.range(0)));
    DMCryptRijndael crypt("Passwort", DMCrypt::Key128, false);
    for (auto _ : state) {
        crypt.setBuffer(plain);
        crypt.encode();
        benchmark::DoNotOptimize(crypt.getBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Encode)->Arg(1 << 16)->Arg(8 << 20);

void BM_Decode(benchmark::State& state) {
    const std::string& plain = plainBlock(static_cast<std::size_t>(state.range(0)));
    DMCryptRijndael crypt("Passwort", DMCrypt::Key128, false);
    crypt.setBuffer(plain);
    crypt.encode();
    const std::string cipher(crypt.getBuffer(), crypt.getCryptedSize());
    for (auto _ : state) {
        crypt.setCryptedBuffer(cipher.data(), static_cast<std::uint32_t>(cipher.size()),
                               static_cast<std::uint32_t>(plain.size()));
        crypt.decode();
        benchmark::DoNotOptimize(crypt.getBuffer());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Decode)->Arg(1 << 16)->Arg(8 << 20);

// The floor reads the enciphered bytes from a file; it includes starting
// the process.
void BM_OpensslDecodeFloor(benchmark::State& state) {
    const std::string& plain = plainBlock(static_cast<std::size_t>(state.range(0)));
    DMCryptRijndael crypt("Passwort", DMCrypt::Key128, false);
    crypt.setBuffer(plain);
    crypt.encode();
    QTemporaryFile file;
    if (!file.open()) {
        state.SkipWithError("no temporary file");
        return;
    }
    file.write(crypt.getBuffer(), crypt.getCryptedSize());
    file.flush();
    std::string key = "50617373776f7274";  // "Passwort", zero-padded below
    key.resize(32, '0');
    const QStringList arguments = {"enc", "-d", "-aes-128-cbc", "-nopad", "-K", QString::fromStdString(key), "-iv",
                                   QString::fromStdString(DMCryptRijndael::initVector()),
                                   "-in", file.fileName(), "-out", "/dev/null"};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QProcess openssl;
        openssl.start("openssl", arguments);
        openssl.waitForFinished(-1);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0)
            state.SkipWithError("openssl failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_OpensslDecodeFloor)->Arg(1 << 16)->Arg(8 << 20)->UseManualTime();

}  // namespace
