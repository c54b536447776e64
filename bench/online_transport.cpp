// The online level's three transports, each beside its floor in this
// process:
//  - reading a container of 3,000 bzip2 entries (about 30 MB) whole, against
//    libbz2 unpacking the same streams from memory (goal: at most 1.2x);
//  - AES-256-CBC with Base64 lines of 10 MB through the wrapper, against
//    libcrypto's EVP_aes_256_cbc and EVP_EncodeBlock making the same text
//    (goal: at most 2x);
//  - a 100 MB download from the local web server through the download
//    session, against a bare QNetworkAccessManager GET of the same file
//    (goal: at least half its throughput).
// Each pair checks that both sides made the same bytes.

#include "online/Archive.h"
#include "online/HttpSession.h"
#include "online/ZyvRijndael.h"
#include "testkit/ContainerWriter.h"
#include "testkit/TempDir.h"
#include "testkit/WebServerPeer.h"

#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <openssl/evp.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

namespace {

// Both container benchmarks handle kEntries entries of kEntrySize plain bytes, 60,000,000 bytes
// per pass, which is what SetBytesProcessed reports.
const int kEntries = 3000;
const std::size_t kEntrySize = 20000;
// 10 MiB (10,485,760 bytes), a multiple of 16, so CBC padding adds one whole block.
const std::size_t kCipherPlainSize = 10u << 20;
// 100 MiB, a multiple of 4, so the four-byte fill in Download ends exactly at the buffer's end.
const std::size_t kDownloadSize = 100u << 20;
const char* const kVector = "00112233445566778899AABBCCDDEEFF";
const char* const kKey = "Transportschluessel";

// One QCoreApplication for the process, made on the first call; the download benchmarks call this
// before they create event loops and network objects.
QCoreApplication& application() {
    static int argc = 1;
    static char name[] = "bench_online_transport";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

// Bytes of about four bits each: bzip2 halves them.
std::string entryBytes(int entry) {
    // Seeded with the entry index, so an entry's bytes can be made again for the checks after
    // timing without storing them.
    std::mt19937 generator(static_cast<unsigned>(entry));
    std::string bytes(kEntrySize, '\0');
    for (char& c : bytes) c = static_cast<char>('a' + generator() % 16);
    return bytes;
}

// Adds to whatever the caller's hash already holds; the int cast limits one call to INT_MAX bytes,
// which 100 MiB stays under.
std::string digest(const char* data, std::size_t size, QCryptographicHash& hash) {
    hash.addData(data, static_cast<int>(size));
    return hash.result().toHex().toStdString();
}

// --- container ------------------------------------------------------------

struct Container {
    // Writes the file once and keeps each compressed stream in memory, so the libbz2 floor unpacks
    // exactly the streams the archive reads.
    Container() {
        std::ofstream out(path(), std::ios::binary);
        for (int i = 0; i < kEntries; ++i) {
            const std::string plain = entryBytes(i);
            const std::string stream = testkit::bzip2Stream(plain);
            streams.push_back(stream);
            // The name is written with its terminating zero byte, and the length passed counts
            // that byte.
            const std::string nameField = name(i) + std::string(1, '\0');
            out << testkit::rawContainerEntry(1, static_cast<std::int32_t>(nameField.size()), nameField,
                                              static_cast<std::int32_t>(plain.size()),
                                              static_cast<std::int32_t>(stream.size()), stream);
        }
    }
    std::string path() const { return folder.file("bench.cnt"); }
    std::string name(int i) const { return "entry" + std::to_string(10000 + i); }

    testkit::TempDir folder;
    std::vector<std::string> streams;
};

// Built on first use and shared by both container benchmarks, so the file is written once per
// process and lives as long as the TempDir member.
const Container& container() {
    static const Container instance;
    return instance;
}

void BM_ContainerReadAll(benchmark::State& state) {
    const Container& data = container();
    std::string hashed;
    for (auto _ : state) {
        // Timed: opening the archive and reading it whole. Hashing the entries is paused and does
        // not count.
        cArchive archive(data.path(), true);
        archive.readAll();
        state.PauseTiming();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (int i = 0; i < kEntries; ++i) {
            const cBuffer entry = archive.GetFile(data.name(i));
            if (!entry.GetBuffer()) {
                state.SkipWithError("an entry was not read");
                return;
            }
            hash.addData(entry.GetBuffer(), static_cast<int>(entry.GetBufferLength()));
        }
        // Only the last iteration's hash survives to the check after the loop.
        hashed = hash.result().toHex().toStdString();
        state.ResumeTiming();
    }
    QCryptographicHash expected(QCryptographicHash::Sha1);
    // The expected hash comes from regenerated entries, independent of both the file and the
    // stored streams.
    for (int i = 0; i < kEntries; ++i) expected.addData(QByteArray::fromStdString(entryBytes(i)));
    if (hashed != expected.result().toHex().toStdString()) state.SkipWithError("the entries differ");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kEntries * kEntrySize);
}
BENCHMARK(BM_ContainerReadAll)->Unit(benchmark::kMillisecond);

void BM_Bzip2FromMemoryFloor(benchmark::State& state) {
    const Container& data = container();
    std::vector<std::string> out(kEntries, std::string(kEntrySize, '\0'));
    for (auto _ : state) {
        for (int i = 0; i < kEntries; ++i) {
            // On input, the room in the output string; on return, the bytes actually unpacked. Any
            // other length than kEntrySize counts as failure too.
            unsigned int length = kEntrySize;
            // The two zeros choose libbz2's normal decompressor rather than its small-memory one
            // and no diagnostics; the const_cast is needed because the library takes a non-const
            // source pointer.
            if (BZ2_bzBuffToBuffDecompress(&out[i][0], &length, const_cast<char*>(data.streams[i].data()),
                                           static_cast<unsigned int>(data.streams[i].size()), 0, 0) != BZ_OK ||
                length != kEntrySize) {
                state.SkipWithError("libbz2 failed");
                return;
            }
        }
        benchmark::DoNotOptimize(out.data());
    }
    for (int i = 0; i < kEntries; ++i)
        if (out[i] != entryBytes(i)) state.SkipWithError("the entries differ");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kEntries * kEntrySize);
}
BENCHMARK(BM_Bzip2FromMemoryFloor)->Unit(benchmark::kMillisecond);

// --- cipher ---------------------------------------------------------------

const std::string& cipherPlain() {
    // Seed 5 gives the same arbitrary bytes on every run; built once and shared by both cipher
    // benchmarks.
    static const std::string plain = [] {
        std::string bytes(kCipherPlainSize, '\0');
        std::mt19937 generator(5);
        for (char& c : bytes) c = static_cast<char>(generator());
        return bytes;
    }();
    return plain;
}

// libcrypto's cipher, and its Base64 in lines of 72 characters (54 bytes).
std::string libcryptoBase64Cipher(const std::string& plain) {
    unsigned char key[32];
    // The key is kKey padded with spaces to 32 bytes, the AES-256 key length.
    const std::string keyText = std::string(kKey) + std::string(32 - std::strlen(kKey), ' ');
    std::memcpy(key, keyText.data(), 32);
    unsigned char vector[16];
    // Vector bytes 0x00, 0x11, 0x22 up to 0xFF.
    for (int i = 0; i < 16; ++i) vector[i] = static_cast<unsigned char>(0x11 * i);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    // 16 spare bytes for the padding block that EncryptFinal adds; the 10 MiB input grows by
    // exactly one block to 10,485,776 bytes.
    std::string cipher(plain.size() + 16, '\0');
    int written = 0;
    int last = 0;
    auto* out = reinterpret_cast<unsigned char*>(&cipher[0]);
    // Any failing step returns an empty string instead of a cipher text.
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, vector) != 1 ||
        EVP_EncryptUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(plain.data()),
                          static_cast<int>(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out + written, &last) != 1)
        return std::string();
    cipher.resize(static_cast<std::size_t>(written + last));
    // Each 54-byte chunk becomes 72 Base64 characters plus a line feed, 73 per line, with the line
    // count rounded up. For 10,485,776 bytes that is 194,182 lines, the last made from 2 bytes and
    // giving 4 characters.
    std::string text((cipher.size() + 53) / 54 * 73, '\0');
    std::size_t at = 0;
    for (std::size_t offset = 0; offset < cipher.size(); offset += 54) {
        const int length = static_cast<int>(std::min<std::size_t>(54, cipher.size() - offset));
        // EVP_EncodeBlock returns the characters written, not counting the NUL it appends, and the
        // line feed written next overwrites that NUL.
        at += static_cast<std::size_t>(
            EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&text[at]),
                            reinterpret_cast<const unsigned char*>(cipher.data() + offset), length));
        text[at++] = '\n';
    }
    // Drops the slack a short last line leaves.
    text.resize(at);
    return text;
}

void BM_CipherBase64(benchmark::State& state) {
    const ZyvRijndael cipher(kKey, kVector);
    std::string text;
    for (auto _ : state) {
        text = cipher.encodeStringToString(cipherPlain(), true);
        benchmark::DoNotOptimize(text.data());
    }
    // The comparison runs after the loop, so building the libcrypto text is not timed.
    if (text != libcryptoBase64Cipher(cipherPlain())) state.SkipWithError("the cipher texts differ");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCipherPlainSize);
}
BENCHMARK(BM_CipherBase64)->Unit(benchmark::kMillisecond);

void BM_LibcryptoCipherBase64Floor(benchmark::State& state) {
    std::string text;
    for (auto _ : state) {
        text = libcryptoBase64Cipher(cipherPlain());
        benchmark::DoNotOptimize(text.data());
    }
    if (text != ZyvRijndael(kKey, kVector).encodeStringToString(cipherPlain(), true))
        state.SkipWithError("the cipher texts differ");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kCipherPlainSize);
}
BENCHMARK(BM_LibcryptoCipherBase64Floor)->Unit(benchmark::kMillisecond);

// --- download -------------------------------------------------------------

struct Download {
    Download() {
        // The server lies beside the other programs.
        std::error_code error;
        // On Linux /proc/self/exe names the running program, and the "bin" folder beside its
        // parent folder is put into JVX_TEST_BIN_DIR. The final 0 keeps any value already set, and
        // a failed read leaves the variable untouched.
        const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
        if (!error) setenv("JVX_TEST_BIN_DIR", (self.parent_path().parent_path() / "bin").c_str(), 0);
        server = std::make_unique<testkit::WebServerPeer>();
        std::string bytes(kDownloadSize, '\0');
        std::mt19937 generator(3);
        for (std::size_t i = 0; i < bytes.size(); i += 4) {
            const std::uint32_t value = generator();
            std::memcpy(&bytes[i], &value, 4);
        }
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // The SHA-1 of the served bytes is kept for comparing the downloaded files.
        expected = digest(bytes.data(), bytes.size(), hash);
        server->serve("big.bin", bytes);
    }
    std::unique_ptr<testkit::WebServerPeer> server;
    testkit::TempDir local;
    std::string expected;
};

// Shared by both download benchmarks, so the server starts and the 100 MiB are generated once per
// process.
const Download& download() {
    static const Download instance;
    return instance;
}

// Returns an empty string if the file cannot be opened or read, which never equals a 40-character
// hex digest.
std::string fileDigest(const std::string& path) {
    QFile file(QString::fromStdString(path));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return std::string();
    return hash.result().toHex().toStdString();
}

void BM_DownloadSession(benchmark::State& state) {
    application();
    const Download& peer = download();
    if (!peer.server->running()) return state.SkipWithError("the web server did not start");
    const std::string target = peer.local.file("session.bin");
    for (auto _ : state) {
        // A fresh session each iteration, so its setup is timed together with the transfer.
        HttpSession session("127.0.0.1");
        session.addDownload(QUrl(QString::fromStdString(peer.server->url("/files/big.bin"))), target);
        QEventLoop loop;
        bool failed = false;
        QObject::connect(&session, &HttpSession::sessionEnd, &loop, &QEventLoop::quit);
        QObject::connect(&session, &HttpSession::sessionError, [&] {
            failed = true;
            loop.quit();
        });
        session.start();
        // Blocks until sessionEnd or sessionError quits the loop.
        loop.exec();
        if (failed) return state.SkipWithError("the session failed");
    }
    // Only the file left by the last iteration is checked.
    if (fileDigest(target) != peer.expected) state.SkipWithError("the file differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDownloadSize);
}
// Real time, because the thread mostly waits in the event loop while the transfer runs.
BENCHMARK(BM_DownloadSession)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_NetworkAccessManagerFloor(benchmark::State& state) {
    application();
    const Download& peer = download();
    if (!peer.server->running()) return state.SkipWithError("the web server did not start");
    const std::string target = peer.local.file("bare.bin");
    QNetworkAccessManager manager;
    // A direct connection, so a proxy set in the environment cannot stand between the floor and
    // the local server.
    manager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    for (auto _ : state) {
        QFile file(QString::fromStdString(target));
        // Truncate empties the file each iteration, so it ends holding exactly one download.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return state.SkipWithError("no local file");
        QNetworkReply* reply =
            manager.get(QNetworkRequest(QUrl(QString::fromStdString(peer.server->url("/files/big.bin")))));
        QEventLoop loop;
        // Each chunk is written as it arrives, so the reply does not hold the whole 100 MiB.
        QObject::connect(reply, &QNetworkReply::readyRead, [&] { file.write(reply->readAll()); });
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // Writes any bytes still unread when finished fires.
        file.write(reply->readAll());
        const bool failed = reply->error() != QNetworkReply::NoError;
        reply->deleteLater();
        if (failed) return state.SkipWithError("the GET failed");
    }
    if (fileDigest(target) != peer.expected) state.SkipWithError("the file differs");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kDownloadSize);
}
BENCHMARK(BM_NetworkAccessManagerFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
