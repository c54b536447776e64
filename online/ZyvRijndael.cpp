#include "online/ZyvRijndael.h"

#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFormatSettings.h"
#include "services/SecureWipe.h"

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>

namespace {

const int kBase64LineLength = 72;

bool parseHex(const std::string& text, std::array<std::uint8_t, 16>& bytes) {
    if (text.size() != 32) return false;
    for (std::size_t i = 0; i < 16; ++i) {
        unsigned value = 0;
        for (std::size_t j = 0; j < 2; ++j) {
            const char c = text[2 * i + j];
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                           ? c - '0'
                                                           : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        }
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    return true;
}

// The cipher of one operation, set up afresh so every call starts from the
// vector, and the filter chain in front of or behind it.
class Cipher {
public:
    Cipher(const std::array<std::uint8_t, 32>& key, const std::array<std::uint8_t, 16>& vector)
        : m_encryption(key.data(), key.size()), m_decryption(key.data(), key.size()),
          m_cbcEncryption(m_encryption, vector.data()), m_cbcDecryption(m_decryption, vector.data()) {}

    // The enciphering chain into `sink`.
    CryptoPP::BufferedTransformation* encoder(CryptoPP::BufferedTransformation* sink, bool base64) {
        if (base64) sink = new CryptoPP::Base64Encoder(sink, true, kBase64LineLength);
        return new CryptoPP::StreamTransformationFilter(m_cbcEncryption, sink);
    }
    // The deciphering chain into `sink`.
    CryptoPP::BufferedTransformation* decoder(CryptoPP::BufferedTransformation* sink, bool base64) {
        CryptoPP::BufferedTransformation* filter = new CryptoPP::StreamTransformationFilter(m_cbcDecryption, sink);
        return base64 ? new CryptoPP::Base64Decoder(filter) : filter;
    }

private:
    CryptoPP::AES::Encryption m_encryption;
    CryptoPP::AES::Decryption m_decryption;
    CryptoPP::CBC_Mode_ExternalCipher::Encryption m_cbcEncryption;
    CryptoPP::CBC_Mode_ExternalCipher::Decryption m_cbcDecryption;
};

// Pumps an input file through a chain into an output file, which is
// created only once the input is open and removed again when anything
// fails.
bool fileToFile(const std::string& inFile, const std::string& outFile,
                const std::function<CryptoPP::BufferedTransformation*(CryptoPP::BufferedTransformation*)>& chain) {
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(inFile), std::ios::binary);
    if (!in) return false;
    const std::string outPath = CrossPlatformApi::fileSystemEncoding(outFile);
    try {
        std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        CryptoPP::FileSource source(in, true, chain(new CryptoPP::FileSink(out)));
        out.close();
        if (out.fail()) throw CryptoPP::Exception(CryptoPP::Exception::IO_ERROR, "write");
        return true;
    } catch (const CryptoPP::Exception&) {
        std::remove(outPath.c_str());
        return false;
    }
}

}  // namespace

const std::string& ZyvRijndael::installedInitVector() {
    static const std::string vector = DMFormatSettings::installedValue(kInitVectorKey);
    return vector;
}

ZyvRijndael::ZyvRijndael(const std::string& key) : ZyvRijndael(key, installedInitVector()) {}

ZyvRijndael::ZyvRijndael(const std::string& key, const std::string& initVectorHex) {
    std::string expanded = StringFunctions::expand(key, 32, ' ');
    std::copy(expanded.begin(), expanded.end(), m_key.begin());
    secureWipe(expanded);
    m_usable = parseHex(initVectorHex, m_initVector);
}

ZyvRijndael::~ZyvRijndael() {
    secureWipe(m_key.data(), m_key.size());
    secureWipe(m_initVector.data(), m_initVector.size());
}

std::string ZyvRijndael::encodeStringToString(const std::string& plain, bool base64) const {
    std::string cipher;
    if (!m_usable) return cipher;
    Cipher engine(m_key, m_initVector);
    CryptoPP::StringSource source(plain, true, engine.encoder(new CryptoPP::StringSink(cipher), base64));
    return cipher;
}

std::string ZyvRijndael::decodeStringToString(const std::string& cipher, bool base64) const {
    std::string plain;
    if (!m_usable) return plain;
    try {
        Cipher engine(m_key, m_initVector);
        CryptoPP::StringSource source(cipher, true, engine.decoder(new CryptoPP::StringSink(plain), base64));
    } catch (const CryptoPP::Exception&) {
        secureWipe(plain);
        return std::string();
    }
    return plain;
}

bool ZyvRijndael::encodeStringToFile(const std::string& plain, const std::string& outFile, bool base64) const {
    if (!m_usable) return false;
    const std::string cipher = encodeStringToString(plain, base64);
    const std::string outPath = CrossPlatformApi::fileSystemEncoding(outFile);
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(cipher.data(), static_cast<std::streamsize>(cipher.size()));
    out.close();
    if (out.fail()) {
        std::remove(outPath.c_str());
        return false;
    }
    return true;
}

bool ZyvRijndael::encodeFileToFile(const std::string& inFile, const std::string& outFile, bool base64) const {
    if (!m_usable) return false;
    Cipher engine(m_key, m_initVector);
    return fileToFile(inFile, outFile,
                      [&](CryptoPP::BufferedTransformation* sink) { return engine.encoder(sink, base64); });
}

bool ZyvRijndael::decodeFileToFile(const std::string& inFile, const std::string& outFile, bool base64) const {
    if (!m_usable) return false;
    Cipher engine(m_key, m_initVector);
    return fileToFile(inFile, outFile,
                      [&](CryptoPP::BufferedTransformation* sink) { return engine.decoder(sink, base64); });
}

std::string ZyvRijndael::decodeFileToString(const std::string& inFile, bool base64) const {
    std::string plain;
    if (!m_usable) return plain;
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(inFile), std::ios::binary);
    if (!in) return plain;
    try {
        Cipher engine(m_key, m_initVector);
        CryptoPP::FileSource source(in, true, engine.decoder(new CryptoPP::StringSink(plain), base64));
    } catch (const CryptoPP::Exception&) {
        secureWipe(plain);
        return std::string();
    }
    return plain;
}
