// A 5 MB PDF on the way through the filing interface: packed into a file
// container inside a filing container, enciphered to XML under the
// communication key, read back and unpacked; beside the floor of the same
// steps done directly with zlib (compress2, level 6), Crypto++'s Base64 in
// lines of 72 and AES-256-CBC under the same key and vector, and a
// QDomDocument parse. Both sides check that the file came back unchanged.
// Goal: at most 1.5x the floor.

#include "filing/common/MetaInfoContainer.h"
#include "filing/common/XmlFileContainer.h"
#include "online/ZyvRijndael.h"
#include "testkit/TempDir.h"

#include <benchmark/benchmark.h>
#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>
#include <zlib.h>

#include <QDomDocument>

#include <cstring>
#include <random>
#include <vector>

namespace {

// 5u << 20 is 5 × 1,048,576 = 5,242,880 bytes; both benchmarks multiply their iteration count by
// it for the reported byte rate.
const std::size_t kPdfSize = 5u << 20;
// Passed to toXml and to the MetaInfoContainer constructor; the floor copies its bytes into a
// 32-byte AES-256 key padded with spaces.
const char* const kKey = "$_KRW_BTZ_HAVEN";
// Thirty-two hex digits, which the floor reads two at a time into its 16-byte CBC vector.
const char* const kVector = "C41F08B2E95D3A7760AD1E4F2B98C355";

// PDF-like bytes: compressible text runs among binary streams.
const std::string& pdfBytes() {
    // Built once, on first use, by an immediately invoked lambda; the fixed seed makes every run
    // produce the same bytes, so the round trip can be checked against them.
    static const std::string bytes = [] {
        std::string pdf = "%PDF-1.4\n";
        std::mt19937 generator(17);
        while (pdf.size() < kPdfSize) {
            pdf += "1 0 obj << /Type /Page /MediaBox [0 0 595 842] >> endobj\nstream\n";
            // Each stream holds 2,000 bytes drawn from the 64 characters 32 to 95, so it
            // compresses only partly, between the plain-text object lines.
            for (int i = 0; i < 2000; ++i) pdf += static_cast<char>(generator() % 64 + 32);
            pdf += "\nendstream\n";
        }
        // The loop overshoots by up to one object block; cutting back gives exactly kPdfSize,
        // possibly in the middle of a stream.
        pdf.resize(kPdfSize);
        return pdf;
    }();
    return bytes;
}

struct Files {
    // Writes the bytes to disk once; pdf keeps what write returns, which both benchmarks then use
    // as the file's path.
    Files() { pdf = folder.write("Druck.pdf", pdfBytes()); }
    testkit::TempDir folder;
    std::string pdf;
};

const Files& files() {
    // A function-local static, so the file is written when the first benchmark asks for it, and
    // both benchmarks share it.
    static const Files instance;
    return instance;
}

void BM_FilingContainerRoundTrip(benchmark::State& state) {
    const Files& f = files();
    const std::string target = f.folder.file("back.pdf");
    for (auto _ : state) {
        MetaInfoContainer request;
        // SkipWithError returns void, so returning its result leaves the benchmark at the first
        // failure.
        if (!request.importFile("TransferProtocolPDF", f.pdf)) return state.SkipWithError("importFile failed");
        const std::string xml = request.toXml(kKey);
        // Parsing the XML back with the same key reverses toXml within the same iteration.
        const MetaInfoContainer reply(xml, kKey);
        XmlFileContainer packed(reply.getString("TransferProtocolPDF"));
        if (!packed.exportFile(FilePath(target), "TransferProtocolPDF")) return state.SkipWithError("exportFile failed");
    }
    // Each iteration overwrites the same target, so only the last iteration's output is compared,
    // after the timed loop.
    if (testkit::readFile(target) != pdfBytes()) state.SkipWithError("the file came back changed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPdfSize);
}
BENCHMARK(BM_FilingContainerRoundTrip)->Unit(benchmark::kMillisecond);

std::string base64Lines(const std::string& bytes) {
    std::string text;
    // The true argument makes the StringSource pump all input at construction, so text is complete
    // on return; the encoder breaks lines every 72 characters.
    CryptoPP::StringSource(bytes, true, new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), true, 72));
    return text;
}

void BM_DirectStepsFloor(benchmark::State& state) {
    const Files& f = files();
    unsigned char key[32];
    // The key buffer starts as 32 spaces, and the string's bytes then overwrite its start.
    std::memset(key, ' ', 32);
    std::memcpy(key, kKey, std::strlen(kKey));
    unsigned char vector[16];
    // std::stoi with base 16 turns each pair of hex digits into one byte of the vector.
    for (int i = 0; i < 16; ++i) vector[i] = static_cast<unsigned char>(std::stoi(std::string(kVector + 2 * i, 2), nullptr, 16));
    std::string back;
    for (auto _ : state) {
        // The file is read inside the timed loop, because the round-trip side also gets only a
        // path and has to read it.
        const std::string pdf = testkit::readFile(f.pdf);
        // compressBound gives the worst-case size; compress2 then shrinks packedLength to the
        // length actually written.
        uLongf packedLength = compressBound(static_cast<uLong>(pdf.size()));
        std::vector<Bytef> packed(packedLength);
        compress2(packed.data(), &packedLength, reinterpret_cast<const Bytef*>(pdf.data()), static_cast<uLong>(pdf.size()), 6);
        // The file container sits as CDATA inside the MetaInfo element, so the outer parse hands
        // its text back unchanged for a second parse.
        const std::string xml = "<MetaInfoContainer>\n <MetaInfo Key=\"TransferProtocolPDF\"><![CDATA[<FileContainer>\n"
                                " <File name=\"TransferProtocolPDF\">" +
                                base64Lines(std::string(reinterpret_cast<char*>(packed.data()), packedLength)) +
                                "</File>\n</FileContainer>\n]]></MetaInfo>\n</MetaInfoContainer>\n";
        std::string cipher;
        CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption encryption(key, 32, vector);
        // Crypto++'s StreamTransformationFilter pads the last block by default; the decrypting
        // filter below strips that padding again.
        CryptoPP::StringSource(xml, true,
                               new CryptoPP::StreamTransformationFilter(encryption, new CryptoPP::Base64Encoder(
                                                                                        new CryptoPP::StringSink(cipher), true, 72)));
        std::string plain;
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption decryption(key, 32, vector);
        CryptoPP::StringSource(cipher, true,
                               new CryptoPP::Base64Decoder(new CryptoPP::StreamTransformationFilter(
                                   decryption, new CryptoPP::StringSink(plain))));
        QDomDocument outer;
        // fromLatin1 maps each byte to one character, so no byte is lost before parsing.
        outer.setContent(QString::fromLatin1(plain.data(), static_cast<int>(plain.size())));
        QDomDocument inner;
        inner.setContent(outer.documentElement().firstChildElement("MetaInfo").text());
        const QByteArray stream = QByteArray::fromBase64(inner.documentElement().firstChildElement("File").text().toLatin1());
        // The buffer is sized to the original length; uncompress writes the real length into
        // length, and the resize keeps only that many bytes.
        uLongf length = static_cast<uLongf>(pdf.size());
        back.assign(length, '\0');
        uncompress(reinterpret_cast<Bytef*>(&back[0]), &length, reinterpret_cast<const Bytef*>(stream.constData()),
                   static_cast<uLong>(stream.size()));
        back.resize(length);
    }
    // Only the last iteration's result is checked.
    if (back != pdfBytes()) state.SkipWithError("the file came back changed");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPdfSize);
}
BENCHMARK(BM_DirectStepsFloor)->Unit(benchmark::kMillisecond);

}  // namespace
