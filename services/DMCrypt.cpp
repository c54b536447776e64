#include "services/DMCrypt.h"

#include "services/BinaryStream.h"
#include "services/DMFormatSettings.h"
#include "services/RijndaelApi.h"
#include "services/SecureWipe.h"

#include <algorithm>
#include <cstring>
#include <istream>
#include <ostream>

namespace {

constexpr std::uint64_t kMaxCryptedSize = 0xFFFFFFF0u;

std::string& initVectorSetting() {
    static std::string vector = DMCryptRijndael::defaultInitVector();
    return vector;
}

bool isHexText(const std::string& text, std::size_t digits) {
    if (text.size() != digits) return false;
    for (const char c : text) {
        const bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!digit) return false;
    }
    return true;
}

}  // namespace

DMCrypt::DMCrypt(const std::string& key, const std::string& method, KeySize keySize, bool flag)
    : m_keyText(static_cast<std::size_t>(keySize), '0'), m_method(method), m_keySize(keySize), m_flag(flag) {
    setKey(key);
}

DMCrypt::~DMCrypt() {
    clearBuffer();
    secureWipe(m_keyText);
}

std::uint64_t DMCrypt::cryptedSizeFor(std::uint64_t plainSize) {
    return (plainSize + 15) / 16 * 16;
}

bool DMCrypt::setKey(const std::string& key) {
    if (key.size() > static_cast<std::size_t>(m_keySize) / 2) return false;
    static const char digits[] = "0123456789abcdef";
    m_keyText.assign(static_cast<std::size_t>(m_keySize), '0');
    for (std::size_t i = 0; i < key.size(); ++i) {
        const auto byte = static_cast<unsigned char>(key[i]);
        m_keyText[2 * i] = digits[byte >> 4];
        m_keyText[2 * i + 1] = digits[byte & 0x0F];
    }
    return true;
}

bool DMCrypt::setSize(std::uint32_t plainSize) {
    const std::uint64_t crypted = cryptedSizeFor(plainSize);
    if (crypted > kMaxCryptedSize) return false;
    m_plainSize = plainSize;
    m_cryptedSize = static_cast<std::uint32_t>(crypted);
    m_buffer.resize(m_cryptedSize, ' ');
    return true;
}

bool DMCrypt::setBuffer(const char* data, std::uint32_t length) {
    clearBuffer();
    if (!setSize(length)) return false;
    if (data) m_buffer.replace(0, length, data, length);
    return true;
}

bool DMCrypt::setBuffer(const std::string& data) {
    if (data.size() > kMaxCryptedSize) {
        clearBuffer();
        return false;
    }
    return setBuffer(data.data(), static_cast<std::uint32_t>(data.size()));
}

bool DMCrypt::setBuffer(std::string&& data) {
    if (data.size() > kMaxCryptedSize || cryptedSizeFor(data.size()) > data.capacity()) {
        const bool set = setBuffer(static_cast<const std::string&>(data));
        secureWipe(data);
        return set;
    }
    clearBuffer();
    const auto plainSize = static_cast<std::uint32_t>(data.size());
    m_buffer = std::move(data);
    data.clear();
    return setSize(plainSize);
}

bool DMCrypt::setCryptedBuffer(const char* data, std::uint32_t cryptedSize, std::uint32_t plainSize) {
    if (!data || cryptedSizeFor(plainSize) != cryptedSize) {
        clearBuffer();
        return false;
    }
    // The new bytes overwrite the old ones where they lie; only what they
    // do not cover is wiped. A buffer too small is wiped and given up
    // first, so that growing it leaves no copy of the old bytes behind.
    if (m_buffer.capacity() < cryptedSize)
        secureWipe(m_buffer);
    else if (m_buffer.size() > cryptedSize)
        secureWipe(&m_buffer[cryptedSize], m_buffer.size() - cryptedSize);
    m_buffer.resize(cryptedSize);
    std::memmove(&m_buffer[0], data, cryptedSize);
    m_plainSize = plainSize;
    m_cryptedSize = cryptedSize;
    return true;
}

void DMCrypt::clearBuffer() {
    secureWipe(m_buffer);
    m_plainSize = 0;
    m_cryptedSize = 0;
}

bool DMCrypt::writeEncrypted(std::ostream& out) const {
    std::string tag = m_method.substr(0, 4);
    tag.resize(4, '\0');
    out.write(tag.data(), 4);
    writeU32(out, m_plainSize);
    writeU32(out, m_cryptedSize);
    out.write(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
    return out.good();
}

bool DMCrypt::readEncrypted(std::istream& in) {
    clearBuffer();
    char tag[4];
    if (!in.read(tag, 4)) return false;
    std::string expected = m_method.substr(0, 4);
    expected.resize(4, '\0');
    if (expected.compare(0, 4, tag, 4) != 0) return false;

    std::uint32_t plainSize = 0;
    std::uint32_t cryptedSize = 0;
    if (!readU32(in, plainSize) || !readU32(in, cryptedSize)) return false;
    if (plainSize > cryptedSize || cryptedSize % 16 != 0) return false;
    std::string bytes;
    if (!readBytes(in, cryptedSize, bytes)) {
        secureWipe(bytes);
        return false;
    }
    m_buffer = std::move(bytes);
    m_plainSize = plainSize;
    m_cryptedSize = cryptedSize;
    return in.good();
}

DMCryptRijndael::DMCryptRijndael(const std::string& key, KeySize keySize, bool flag)
    : DMCrypt(key, "RCBC", keySize, flag) {}

std::string DMCryptRijndael::defaultInitVector() {
    // Without the shipped settings there is no vector (the empty text, which
    // is no valid vector), so nothing is enciphered under a made-up one.
    return DMFormatSettings::installedValue(DMFormatSettings::INIT_VECTOR_KEY);
}

std::string DMCryptRijndael::initVector() {
    return initVectorSetting();
}

bool DMCryptRijndael::setInitVector(const std::string& hexText) {
    if (!isHexText(hexText, 2 * RIJNDAEL_BLOCK_BYTES)) return false;
    initVectorSetting() = hexText;
    return true;
}

int DMCryptRijndael::encode() {
    return run(false);
}

int DMCryptRijndael::decode() {
    return run(true);
}

int DMCryptRijndael::run(bool decrypt) {
    // The key text holds keySize characters of which the first keySize / 4
    // are the key's hexadecimal digits; the rest are padding.
    keyInstance key;
    std::string material = m_keyText.substr(0, static_cast<std::size_t>(m_keySize) / 4);
    const int made = makeKey(&key, decrypt ? DIR_DECRYPT : DIR_ENCRYPT, m_keySize, material.c_str());
    secureWipe(material);
    // Only a key size outside the enumeration gets here; the data stays as
    // it is and the caller learns why.
    if (made != RIJNDAEL_TRUE) return made;

    // Without a valid vector (the format settings are missing) nothing is
    // enciphered: data under an unknown vector could never be read again.
    cipherInstance cipher;
    const int initialised = cipherInit(&cipher, MODE_CBC, initVector().c_str());
    if (initialised != RIJNDAEL_TRUE) return initialised;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&m_buffer[0]);
    const std::size_t length = std::min<std::size_t>(m_buffer.size(), m_cryptedSize) / 16 * 16;
    // The cipher layer counts bits in an int, so large buffers go in chunks;
    // each chunk chains from the last cipher-text block of the one before.
    const std::size_t chunkBytes = 0x1000000;
    for (std::size_t offset = 0; offset < length; offset += chunkBytes) {
        const std::size_t size = std::min(chunkBytes, length - offset);
        std::uint8_t* chunk = bytes + offset;
        std::uint8_t nextVector[RIJNDAEL_BLOCK_BYTES];
        if (decrypt) {
            std::memcpy(nextVector, chunk + size - 16, sizeof nextVector);
            blockDecrypt(&cipher, &key, chunk, static_cast<int>(size * 8), chunk);
        } else {
            blockEncrypt(&cipher, &key, chunk, static_cast<int>(size * 8), chunk);
            std::memcpy(nextVector, chunk + size - 16, sizeof nextVector);
        }
        std::memcpy(cipher.IV, nextVector, sizeof nextVector);
    }
    return 0;
}
