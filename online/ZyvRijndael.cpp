/*
 * Enciphers and deciphers texts and files with AES in CBC mode under a 32-byte key and a 16-byte
 * vector parsed from hexadecimal, optionally wrapping the cipher text in Base64 lines. The
 * constructor fills key and vector and sets m_usable, which each public method checks before doing
 * any work. The file methods read whole files into strings, pass them through the string methods
 * and write whole results. All deciphering goes through decode. Plain texts and temporary key
 * copies are wiped after use, and the destructor wipes key and vector.
 */
#include "online/ZyvRijndael.h"

#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"
#include "services/DMFormatSettings.h"
#include "services/SecureWipe.h"

#include <cryptopp/aes.h>
#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/modes.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>

#include <QByteArray>

namespace {

const int kBase64LineLength = 72;

// Accepts exactly 32 hexadecimal digits in either case; any other length or any non-hex character
// gives false. Each pair is read high digit first: "0f" gives 0*16+15 = 15, "A0" gives 10*16+0 =
// 160.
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

// Base64 in lines of 72 characters, each ended by a line feed.
std::string base64Lines(const std::string& bytes) {
    const QByteArray text = QByteArray::fromRawData(bytes.data(), static_cast<int>(bytes.size())).toBase64();
    std::string lines;
    // 100 cipher bytes give 136 Base64 characters, written as a line of 72 and a line of 64
    // characters: 138 bytes with the two line feeds. The reserve computes the same, 136 + 136/72 +
    // 1. Empty input gives an empty string.
    lines.reserve(static_cast<std::size_t>(text.size()) + static_cast<std::size_t>(text.size()) / kBase64LineLength + 1);
    for (int at = 0; at < text.size(); at += kBase64LineLength) {
        lines.append(text.constData() + at, static_cast<std::size_t>(std::min(kBase64LineLength, text.size() - at)));
        lines += '\n';
    }
    return lines;
}

bool readWholeFile(const std::string& path, std::string& bytes) {
    // Only bad() counts as failure, because reading to the end always sets eof and fail.
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(path), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Writes the whole text; a file that could not be written completely is
// removed again.
bool writeWholeFile(const std::string& path, const std::string& bytes) {
    const std::string osPath = CrossPlatformApi::fileSystemEncoding(path);
    std::ofstream out(osPath, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream, so a write that fails only while flushing still shows in the
    // fail check and removes the partial file.
    out.close();
    if (!out.fail()) return true;
    std::remove(osPath.c_str());
    return false;
}

}  // namespace

const std::string& ZyvRijndael::installedInitVector() {
    // A function-local static: the format file is asked once, on first use, and every instance
    // built later shares the same text.
    static const std::string vector = DMFormatSettings::installedValue(kInitVectorKey);
    return vector;
}

ZyvRijndael::ZyvRijndael(const std::string& key) : ZyvRijndael(key, installedInitVector()) {}

ZyvRijndael::ZyvRijndael(const std::string& key, const std::string& initVectorHex) {
    std::string expanded = StringFunctions::expand(key, 32, ' ');
    // m_key receives the expanded text's 32 bytes; the temporary is wiped right after because it
    // holds the key in clear.
    std::copy(expanded.begin(), expanded.end(), m_key.begin());
    secureWipe(expanded);
    // A vector that does not parse leaves the instance unusable; the key is stored anyway and
    // wiped by the destructor.
    m_usable = parseHex(initVectorHex, m_initVector);
}

ZyvRijndael::~ZyvRijndael() {
    secureWipe(m_key.data(), m_key.size());
    secureWipe(m_initVector.data(), m_initVector.size());
}

std::string ZyvRijndael::encodeStringToString(const std::string& plain, bool base64) const {
    std::string cipher;
    if (!m_usable) return cipher;
    // StreamTransformationFilter pads by default, so the cipher is a multiple of 16 bytes: a
    // 5-byte text gives one block, a 16-byte text two, and an empty text still one.
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption encryption(m_key.data(), m_key.size(), m_initVector.data());
    CryptoPP::StringSource source(plain, true,
                                  new CryptoPP::StreamTransformationFilter(encryption, new CryptoPP::StringSink(cipher)));
    return base64 ? base64Lines(cipher) : cipher;
}

bool ZyvRijndael::decode(const std::string& cipher, bool base64, std::string& plain) const {
    plain.clear();
    if (!m_usable) return false;
    try {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption decryption(m_key.data(), m_key.size(), m_initVector.data());
        // Each filter owns the one attached to it and the StringSource owns the whole chain, so
        // nothing here is deleted by hand.
        CryptoPP::BufferedTransformation* chain =
            new CryptoPP::StreamTransformationFilter(decryption, new CryptoPP::StringSink(plain));
        // With Base64, the decoder is put in front, so the text is decoded first and its bytes are
        // then deciphered.
        if (base64) chain = new CryptoPP::Base64Decoder(chain);
        // Pumping all input runs the chain to its end; padding that does not check out after
        // deciphering throws, which lands in the catch.
        CryptoPP::StringSource source(cipher, true, chain);
        return true;
    } catch (const CryptoPP::Exception&) {
        // plain may already hold deciphered bytes when the exception comes, so it is wiped before
        // the failure is reported.
        secureWipe(plain);
        return false;
    }
}

std::string ZyvRijndael::decodeStringToString(const std::string& cipher, bool base64) const {
    std::string plain;
    // The result of decode is dropped: a failure and a text that deciphers to nothing both come
    // back empty.
    decode(cipher, base64, plain);
    return plain;
}

bool ZyvRijndael::encodeStringToFile(const std::string& plain, const std::string& outFile, bool base64) const {
    // m_usable is checked first because an unusable instance would otherwise encode to an empty
    // string and write an empty output file.
    return m_usable && writeWholeFile(outFile, encodeStringToString(plain, base64));
}

bool ZyvRijndael::encodeFileToFile(const std::string& inFile, const std::string& outFile, bool base64) const {
    std::string plain;
    const bool done = m_usable && readWholeFile(inFile, plain) && encodeStringToFile(plain, outFile, base64);
    // The plain text is wiped whether or not reading and writing succeeded.
    secureWipe(plain);
    return done;
}

bool ZyvRijndael::decodeFileToFile(const std::string& inFile, const std::string& outFile, bool base64) const {
    std::string cipher;
    std::string plain;
    // Deciphering happens before the output file is opened, so a cipher text that does not
    // decipher leaves no file behind.
    const bool done = m_usable && readWholeFile(inFile, cipher) && decode(cipher, base64, plain) &&
                      writeWholeFile(outFile, plain);
    secureWipe(plain);
    return done;
}

std::string ZyvRijndael::decodeFileToString(const std::string& inFile, bool base64) const {
    std::string cipher;
    std::string plain;
    if (m_usable && readWholeFile(inFile, cipher)) decode(cipher, base64, plain);
    return plain;
}
