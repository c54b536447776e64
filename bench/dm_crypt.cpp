// Enciphering and deciphering a tax file's object block (AES-128-CBC with
// space padding) through DMCryptRijndael, beside the floor: libcrypto
// deciphering the same bytes with the same key and vector in this process.
// Every run checks its result against the plain bytes, so a cipher that
// fails to set up cannot pass for a fast one.

#include "services/DMCrypt.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The shipped settings are not installed here; the block chains from this
// vector instead.
const char* const kInitVector = "000102030405060708090a0b0c0d0e0f";
const char* const kPassword = "Passwort";

const std::string& plainBlock(std::size_t size) {
    static std::string bytes;
    if (bytes.size() != size) {
        bytes.resize(size);
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 31 + i / 97);
    }
    return bytes;
}

bool useVector(benchmark::State& state) {
    if (DMCryptRijndael::setInitVector(kInitVector)) return true;
    state.SkipWithError("the vector was refused");
    return false;
}

// The enciphered form of the plain block, or empty when enciphering failed.
std::string cipherOf(const std::string& plain) {
    DMCryptRijndael crypt(kPassword, DMCrypt::Key128, false);
    crypt.setBuffer(plain);
    if (crypt.encode() != 0) return std::string();
    return std::string(crypt.getBuffer(), crypt.getCryptedSize());
}

void BM_Encode(benchmark::State& state) {
    if (!useVector(state)) return;
    const std::string& plain = plainBlock(static_cast<std::size_t>(state.range(0)));
    const std::string expected = cipherOf(plain);
    DMCryptRijndael crypt(kPassword, DMCrypt::Key128, false);
    for (auto _ : state) {
        crypt.setBuffer(plain);
        if (crypt.encode() != 0) {
            state.SkipWithError("encode failed");
            return;
        }
        benchmark::DoNotOptimize(crypt.getBuffer());
    }
    if (expected.empty() || std::memcmp(crypt.getBuffer(), expected.data(), expected.size()) != 0)
        state.SkipWithError("the cipher text differs between runs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Encode)->Arg(1 << 16)->Arg(8 << 20);

void BM_Decode(benchmark::State& state) {
    if (!useVector(state)) return;
    const std::string& plain = plainBlock(static_cast<std::size_t>(state.range(0)));
    const std::string cipher = cipherOf(plain);
    if (cipher.empty()) {
        state.SkipWithError("encode failed");
        return;
    }
    DMCryptRijndael crypt(kPassword, DMCrypt::Key128, false);
    for (auto _ : state) {
        crypt.setCryptedBuffer(cipher.data(), static_cast<std::uint32_t>(cipher.size()),
                               static_cast<std::uint32_t>(plain.size()));
        if (crypt.decode() != 0) {
            state.SkipWithError("decode failed");
            return;
        }
        benchmark::DoNotOptimize(crypt.getBuffer());
    }
    if (std::memcmp(crypt.getBuffer(), plain.data(), plain.size()) != 0)
        state.SkipWithError("decode did not give the plain bytes back");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_Decode)->Arg(1 << 16)->Arg(8 << 20);

// The floor: the same cipher text deciphered in place by libcrypto, with
// the key DMCryptRijndael derives from the password (its bytes, padded with
// zero bytes) and the same vector, into the buffer it came in.
void BM_LibcryptoDecodeFloor(benchmark::State& state) {
    if (!useVector(state)) return;
    const std::string& plain = plainBlock(static_cast<std::size_t>(state.range(0)));
    const std::string cipher = cipherOf(plain);
    if (cipher.empty()) {
        state.SkipWithError("encode failed");
        return;
    }
    unsigned char key[16] = {};
    std::memcpy(key, kPassword, std::strlen(kPassword));
    unsigned char vector[16];
    for (int i = 0; i < 16; ++i) vector[i] = static_cast<unsigned char>(i);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    std::string buffer;
    for (auto _ : state) {
        buffer = cipher;
        int written = 0;
        auto* bytes = reinterpret_cast<unsigned char*>(&buffer[0]);
        if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key, vector) != 1 ||
            EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
            EVP_DecryptUpdate(context.get(), bytes, &written, bytes, static_cast<int>(buffer.size())) != 1) {
            state.SkipWithError("libcrypto failed");
            return;
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    if (buffer.compare(0, plain.size(), plain) != 0) state.SkipWithError("libcrypto did not give the plain bytes back");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_LibcryptoDecodeFloor)->Arg(1 << 16)->Arg(8 << 20);

}  // namespace
