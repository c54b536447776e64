/*
 * Implements the reference-style Rijndael calls over Crypto++ AES. makeKey parses hexadecimal key
 * text and expands round keys for the chosen direction plus forward keys; cipherInit sets the mode
 * and vector. blockEncrypt and blockDecrypt both go to process, which dispatches by mode. Lengths
 * count bits: ECB and CBC handle only whole 128-bit blocks and report the bits done, while CFB1
 * handles every bit with forward encryption alone. process reads the vector in cipherInstance but
 * never advances it, so each call starts the chain from that vector again.
 */
#include "services/RijndaelApi.h"

#include <crypto++/aes.h>
#include <crypto++/misc.h>
#include <crypto++/modes.h>

#include <cstring>

namespace {

// Maps one hexadecimal digit of either case to 0..15, anything else to -1.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads exactly `count` bytes of hexadecimal text; false on a non-digit or
// a text that ends early.
bool parseHex(const char* text, std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) {
        // Each text character is tested for the terminating zero before it is read, so a short
        // text stops at its end. With 16 bytes wanted, 31 digits fail on the 32nd.
        const int high = text[2 * i] ? hexValue(text[2 * i]) : -1;
        const int low = high >= 0 && text[2 * i + 1] ? hexValue(text[2 * i + 1]) : -1;
        if (high < 0 || low < 0) return false;
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    return true;
}

void xorBlock(std::uint8_t* target, const std::uint8_t* with) {
    for (int i = 0; i < RIJNDAEL_BLOCK_BYTES; ++i) target[i] ^= with[i];
}

// One bit at a time: the leading bit of the enciphered shift register masks
// the data bit, and the cipher-text bit is shifted into the register.
void cfb1(const cipherInstance& cipher, const keyInstance& key, const std::uint8_t* input, int bits,
          std::uint8_t* output, bool decrypt) {
    std::uint8_t reg[RIJNDAEL_BLOCK_BYTES];
    // Works on a copy of the vector, so the instance's IV stays as cipherInit left it.
    std::memcpy(reg, cipher.IV, sizeof reg);
    for (int n = 0; n < bits; ++n) {
        std::uint8_t stream[RIJNDAEL_BLOCK_BYTES];
        key.forwardRounds->ProcessBlock(reg, stream);
        const int byte = n / 8;
        const int shift = 7 - n % 8;
        // Bits run from the most significant of each byte: bit 10 is byte 1, shift 5.
        const std::uint8_t inBit = (input[byte] >> shift) & 1;
        const std::uint8_t outBit = inBit ^ (stream[0] >> 7);
        // Only the current bit of the output byte changes, and inBit is read first, so input and
        // output may be one buffer.
        output[byte] = static_cast<std::uint8_t>((output[byte] & ~(1u << shift)) | outBit << shift);
        // The register always takes the cipher-text bit, which is the input bit when deciphering
        // and the output bit when enciphering.
        const std::uint8_t cipherBit = decrypt ? inBit : outBit;
        // Shifts the whole 16-byte register left by one bit, carrying each byte's top bit in from
        // its right neighbour.
        for (int i = 0; i < RIJNDAEL_BLOCK_BYTES - 1; ++i)
            reg[i] = static_cast<std::uint8_t>(reg[i] << 1 | reg[i + 1] >> 7);
        reg[RIJNDAEL_BLOCK_BYTES - 1] = static_cast<std::uint8_t>(reg[RIJNDAEL_BLOCK_BYTES - 1] << 1 | cipherBit);
    }
    CryptoPP::SecureWipeArray(reg, sizeof reg);
}

int process(cipherInstance* cipher, keyInstance* key, const std::uint8_t* input, int inputLen,
            std::uint8_t* output, std::uint8_t direction) {
    // Both round-key objects must exist, which only a successful makeKey ensures.
    if (!cipher || !key || !key->rounds || !key->forwardRounds) return BAD_CIPHER_STATE;
    if (!input || !output || inputLen <= 0) return 0;
    if (cipher->mode == MODE_CFB1) {
        // CFB1 runs before the direction check because it only ever uses forwardRounds.
        cfb1(*cipher, *key, input, inputLen, output, direction == DIR_DECRYPT);
        return inputLen;
    }
    if (key->direction != direction) return BAD_CIPHER_STATE;
    // inputLen is in bits: 300 bits give 2 blocks, and 256 is returned.
    const int blocks = inputLen / (8 * RIJNDAEL_BLOCK_BYTES);
    if (cipher->mode == MODE_CBC && direction == DIR_DECRYPT) {
        // Every block deciphers on its own (the chaining is an exclusive or
        // with the cipher text before it), so the rounds run over many
        // blocks at once; Crypto++ keeps the last cipher-text block aside,
        // which makes deciphering in place safe.
        if (blocks > 0) {
            // key->rounds holds decryption rounds here, as the direction check above requires.
            CryptoPP::CBC_Mode_ExternalCipher::Decryption cbc(*key->rounds, cipher->IV);
            cbc.ProcessData(output, input, static_cast<std::size_t>(blocks) * RIJNDAEL_BLOCK_BYTES);
        }
        return blocks * 8 * RIJNDAEL_BLOCK_BYTES;
    }
    if (cipher->mode == MODE_CBC) {
        // Enciphering chains each block on the one before, but one call
        // over all blocks spares the per-block copies and calls.
        if (blocks > 0) {
            CryptoPP::CBC_Mode_ExternalCipher::Encryption cbc(*key->rounds, cipher->IV);
            cbc.ProcessData(output, input, static_cast<std::size_t>(blocks) * RIJNDAEL_BLOCK_BYTES);
        }
        return blocks * 8 * RIJNDAEL_BLOCK_BYTES;
    }
    std::uint8_t chain[RIJNDAEL_BLOCK_BYTES];
    // The chain also starts from the instance's vector on every call.
    std::memcpy(chain, cipher->IV, sizeof chain);
    for (int b = 0; b < blocks; ++b) {
        const std::uint8_t* in = input + b * RIJNDAEL_BLOCK_BYTES;
        std::uint8_t* out = output + b * RIJNDAEL_BLOCK_BYTES;
        std::uint8_t block[RIJNDAEL_BLOCK_BYTES];
        // Ciphering a local copy lets out overlap in.
        std::memcpy(block, in, sizeof block);
        if (cipher->mode == MODE_CBC && direction == DIR_ENCRYPT) xorBlock(block, chain);
        key->rounds->ProcessBlock(block);
        if (cipher->mode == MODE_CBC) {
            if (direction == DIR_ENCRYPT) {
                std::memcpy(chain, block, sizeof chain);
            } else {
                xorBlock(block, chain);
                std::memcpy(chain, in, sizeof chain);  // read before `out` may overwrite it
            }
        }
        std::memcpy(out, block, sizeof block);
        // The copy held plain or cipher data, so it is zeroed before the next block.
        CryptoPP::SecureWipeArray(block, sizeof block);
    }
    return blocks * 8 * RIJNDAEL_BLOCK_BYTES;
}

}  // namespace

keyInstance::keyInstance() = default;

keyInstance::~keyInstance() {
    // Zeroes the stored hexadecimal key text before the string frees it.
    CryptoPP::SecureWipeBuffer(&keyMaterial[0], keyMaterial.size());
}

int makeKey(keyInstance* key, std::uint8_t direction, int keyLen, const char* keyMaterial) {
    if (!key) return BAD_KEY_INSTANCE;
    if (direction != DIR_ENCRYPT && direction != DIR_DECRYPT) return BAD_KEY_DIR;
    if (keyLen != 128 && keyLen != 192 && keyLen != 256) return BAD_KEY_MAT;
    const int bytes = keyLen / 8;
    CryptoPP::SecByteBlock raw(static_cast<std::size_t>(bytes));
    // Parsing happens before any field is touched, so a bad key text leaves the instance as it
    // was.
    if (!keyMaterial || !parseHex(keyMaterial, raw.data(), bytes)) return BAD_KEY_MAT;

    key->direction = direction;
    key->keyLen = keyLen;
    // Zeroes the previous key text before it is overwritten.
    CryptoPP::SecureWipeBuffer(&key->keyMaterial[0], key->keyMaterial.size());
    // parseHex has checked keyLen / 4 digits, so exactly those are kept: 64 for a 256-bit key.
    key->keyMaterial.assign(keyMaterial, static_cast<std::size_t>(keyLen / 4));
    try {
        // Forward rounds are built for both directions, since CFB1 deciphers with encryption too.
        auto forward = std::make_unique<CryptoPP::AES::Encryption>(raw.data(), raw.size());
        if (direction == DIR_ENCRYPT) {
            key->rounds = std::make_unique<CryptoPP::AES::Encryption>(raw.data(), raw.size());
        } else {
            key->rounds = std::make_unique<CryptoPP::AES::Decryption>(raw.data(), raw.size());
        }
        key->forwardRounds = std::move(forward);
    } catch (const CryptoPP::Exception&) {
        // Leaves no half-built pair behind, so process reports BAD_CIPHER_STATE instead of using
        // stale rounds.
        key->rounds.reset();
        key->forwardRounds.reset();
        return BAD_KEY_MAT;
    }
    return RIJNDAEL_TRUE;
}

int cipherInit(cipherInstance* cipher, std::uint8_t mode, const char* IV) {
    if (!cipher) return BAD_CIPHER_INSTANCE;
    if (mode != MODE_ECB && mode != MODE_CBC && mode != MODE_CFB1) return BAD_CIPHER_MODE;
    if (IV) {
        std::uint8_t vector[RIJNDAEL_BLOCK_BYTES];
        // Parsed into a local array first, so a bad vector leaves the old IV in place.
        if (!parseHex(IV, vector, RIJNDAEL_BLOCK_BYTES)) return BAD_CIPHER_INSTANCE;
        std::memcpy(cipher->IV, vector, sizeof vector);
    }
    cipher->mode = mode;
    return RIJNDAEL_TRUE;
}

int blockEncrypt(cipherInstance* cipher, keyInstance* key, const std::uint8_t* input, int inputLen,
                 std::uint8_t* output) {
    return process(cipher, key, input, inputLen, output, DIR_ENCRYPT);
}

int blockDecrypt(cipherInstance* cipher, keyInstance* key, const std::uint8_t* input, int inputLen,
                 std::uint8_t* output) {
    return process(cipher, key, input, inputLen, output, DIR_DECRYPT);
}
