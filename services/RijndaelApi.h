#pragma once
// The block-cipher layer under DMCryptRijndael, with the interface of the
// published Rijndael reference code: keys and vectors as hexadecimal text,
// numeric result codes, whole 16-byte blocks. The AES rounds themselves come
// from Crypto++; this layer only checks arguments and chains the blocks.
// Nothing here throws.

#include <cstdint>
#include <memory>
#include <string>

namespace CryptoPP {
class BlockCipher;
}

enum RijndaelDirection : std::uint8_t { DIR_ENCRYPT = 0, DIR_DECRYPT = 1 };
enum RijndaelMode : std::uint8_t { MODE_ECB = 1, MODE_CBC = 2, MODE_CFB1 = 3 };

enum RijndaelResult : int {
    RIJNDAEL_TRUE = 1,
    BAD_KEY_DIR = -1,
    BAD_KEY_MAT = -2,
    BAD_KEY_INSTANCE = -3,
    BAD_CIPHER_MODE = -4,
    BAD_CIPHER_STATE = -5,
    BAD_CIPHER_INSTANCE = -7,
};

constexpr int RIJNDAEL_BLOCK_BYTES = 16;
constexpr int RIJNDAEL_MAX_KEY_BYTES = 32;

struct keyInstance {
    keyInstance();
    ~keyInstance();
    keyInstance(const keyInstance&) = delete;
    keyInstance& operator=(const keyInstance&) = delete;

    std::uint8_t direction = DIR_ENCRYPT;
    int keyLen = 0;  // bits
    std::string keyMaterial;  // the hexadecimal text as given
    // The expanded round keys for `direction`, and for the forward direction
    // as well, which the 1-bit feedback mode needs in both directions.
    std::unique_ptr<CryptoPP::BlockCipher> rounds;
    std::unique_ptr<CryptoPP::BlockCipher> forwardRounds;
};

struct cipherInstance {
    std::uint8_t mode = MODE_ECB;
    std::uint8_t IV[RIJNDAEL_BLOCK_BYTES] = {};
};

// direction 0 encrypt / 1 decrypt; keyLen 128, 192 or 256; keyMaterial
// keyLen / 4 hexadecimal digits. 1, or BAD_KEY_DIR, BAD_KEY_MAT,
// BAD_KEY_INSTANCE.
int makeKey(keyInstance* key, std::uint8_t direction, int keyLen, const char* keyMaterial);
// mode 1 ECB, 2 CBC, 3 CFB with 1-bit feedback; IV 32 hexadecimal digits or
// null to leave the vector as it is. 1, BAD_CIPHER_MODE or
// BAD_CIPHER_INSTANCE.
int cipherInit(cipherInstance* cipher, std::uint8_t mode, const char* IV);
// Process the whole 16-byte blocks of `inputLen` bits (CFB1: every bit);
// input and output may be the same buffer. The number of bits processed, or
// BAD_CIPHER_STATE for a missing instance or, in ECB and CBC, a key set up
// for the other direction.
int blockEncrypt(cipherInstance* cipher, keyInstance* key, const std::uint8_t* input, int inputLen,
                 std::uint8_t* output);
int blockDecrypt(cipherInstance* cipher, keyInstance* key, const std::uint8_t* input, int inputLen,
                 std::uint8_t* output);
