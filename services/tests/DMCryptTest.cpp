/*
 * Tests DMCryptRijndael and the RijndaelApi functions under it. DMCryptRijndael pads a plain
 * buffer with spaces to whole 16-byte blocks and enciphers it in CBC mode with a process-wide init
 * vector; writeEncrypted frames the result as "RCBC", the plain size and the crypted size as
 * little-endian 32-bit values, then the cipher bytes, and readEncrypted checks and reads that
 * frame back. The helpers build expected frames byte by byte with le32 and fromHex. Tests that
 * change the init vector restore it, since every later encoding depends on it. The last two tests
 * call makeKey, cipherInit, blockEncrypt and blockDecrypt directly, with keys and vectors given as
 * hex text and lengths in bits.
 */
#include "services/DMCrypt.h"
#include "services/RijndaelApi.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace {

using namespace std::string_literals;

std::string fromHex(const std::string& hex) {
    std::string bytes;
    // Two hex digits per byte; an odd trailing digit is dropped.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// Lowercase, high nibble first: byte 0xAB becomes "ab".
std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const char c : bytes) {
        hex += digits[static_cast<unsigned char>(c) >> 4];
        hex += digits[static_cast<unsigned char>(c) & 0x0F];
    }
    return hex;
}

// Least significant byte first: 5 becomes the bytes 05 00 00 00.
std::string le32(std::uint32_t v) {
    return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// Returns the whole framed block; a failed write is marked by EXPECT_TRUE while the partial output
// is still returned.
std::string encodedBlock(const std::string& key, const std::string& plain) {
    DMCryptRijndael crypt(key, DMCrypt::Key128, false);
    crypt.setBuffer(plain);
    crypt.encode();
    std::ostringstream out;
    EXPECT_TRUE(crypt.writeEncrypted(out));
    return out.str();
}

// Expected cipher texts were produced once with
//   openssl enc -aes-128-cbc -nopad -K <key, zero-padded to 16 bytes> -iv <the default vector>
// over the space-padded plain text.
TEST(DMCryptRijndael, BlocksMatchAesCbcWithTheDefaultVector) {
    struct Case {
        std::string key;
        std::string plain;
        std::string cipherHex;
    };
    const Case cases[] = {
        {"abc", "Hallo", "12122ce004769f188cbf3c7e1d410b56"},
        {"key-of-sixteen!!", "Steuererklaerung!",
         "3fe24cc83578c029585192ca58b2fb41731dba574385d4d4a3ebb2135ec1e047"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plain);
        const std::string cipher = fromHex(c.cipherHex);
        const auto crypted = static_cast<std::uint32_t>(cipher.size());
        // For "Hallo" this is 4 tag bytes, sizes 5 and 16, then 16 cipher bytes.
        EXPECT_EQ("RCBC" + le32(static_cast<std::uint32_t>(c.plain.size())) + le32(crypted) + cipher,
                  encodedBlock(c.key, c.plain));

        DMCryptRijndael reader(c.key, DMCrypt::Key128, false);
        // Takes the cipher bytes with both sizes; decode then leaves the space-padded plain text
        // over the whole crypted length.
        ASSERT_TRUE(reader.setCryptedBuffer(cipher.data(), crypted, static_cast<std::uint32_t>(c.plain.size())));
        reader.decode();
        std::string padded = c.plain;
        padded.resize(crypted, ' ');
        EXPECT_EQ(padded, std::string(reader.getBuffer(), reader.getCryptedSize()));
    }
}

TEST(DMCryptRijndael, FiveBytesMakeA28ByteBlockAndComeBackPaddedWithSpaces) {
    const std::string block = encodedBlock("geheim", "12345");
    // 4 tag bytes, 4 + 4 size bytes and one 16-byte block.
    ASSERT_EQ(28u, block.size());

    DMCryptRijndael reader("geheim", DMCrypt::Key128, false);
    std::istringstream in(block);
    ASSERT_TRUE(reader.readEncrypted(in));
    reader.decode();
    EXPECT_EQ(5u, reader.getBufferSize());
    EXPECT_EQ(16u, reader.getCryptedSize());
    // The plain size stays 5 while the buffer holds 16 bytes: "12345" and 11 spaces.
    EXPECT_EQ("12345"s + std::string(11, ' '), std::string(reader.getBuffer(), 16));
}

TEST(DMCrypt, CryptedSizeIsThePlainSizeRoundedUpToWholeBlocks) {
    // Pairs of plain and crypted size, i.e. (n + 15) / 16 * 16: 17 gives 32, 33 gives 48, and 0
    // stays 0.
    const std::pair<std::uint32_t, std::uint32_t> sizes[] = {{0, 0}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {33, 48}};
    for (const auto& [plain, crypted] : sizes) {
        SCOPED_TRACE(plain);
        const std::string block = encodedBlock("k", std::string(plain, 'x'));
        EXPECT_EQ(12u + crypted, block.size());
        // Bytes 4 to 11 of the frame are the two sizes.
        EXPECT_EQ(le32(plain) + le32(crypted), block.substr(4, 8));
    }
    // An empty buffer still gets a tag and two zero sizes, with no cipher bytes.
    EXPECT_EQ("RCBC"s + std::string(8, '\0'), encodedBlock("k", ""));
}

TEST(DMCrypt, NullDataIsAllSpaces) {
    DMCryptRijndael crypt("k", DMCrypt::Key128, false);
    // A null pointer with a size gives that many spaces, padded to one block of 16 spaces.
    ASSERT_TRUE(crypt.setBuffer(nullptr, 3));
    EXPECT_EQ(3u, crypt.getBufferSize());
    EXPECT_EQ(std::string(16, ' '), std::string(crypt.getBuffer(), crypt.getCryptedSize()));
}

TEST(DMCrypt, ShortKeysArePaddedWithZeroBytesAndOnlySixteenBytesCount) {
    const std::string plain = "Einkommensteuererklaerung 2012";
    EXPECT_EQ(encodedBlock("abc"s + std::string(13, '\0'), plain), encodedBlock("abc", plain));

    const std::string sixteen = "0123456789abcdef";
    // Bytes after the first 16 change nothing for Key128.
    const std::string longest = sixteen + std::string(48, 'z');  // 64 bytes: the most a 128-bit key text takes
    EXPECT_EQ(encodedBlock(sixteen, plain), encodedBlock(longest, plain));
    EXPECT_NE(encodedBlock("abd", plain), encodedBlock("abc", plain));
}

TEST(DMCrypt, SetKeyRefusesMoreThanHalfTheKeySizeAndKeepsTheOldKey) {
    const std::string plain = "Daten";
    DMCryptRijndael crypt("alt", DMCrypt::Key128, false);
    // Key128 takes up to 64 characters (128 / 2) and refuses 65.
    EXPECT_TRUE(crypt.setKey(std::string(64, 'a')));
    EXPECT_TRUE(crypt.setKey("alt"));
    EXPECT_FALSE(crypt.setKey(std::string(65, 'a')));
    crypt.setBuffer(plain);
    crypt.encode();
    std::ostringstream out;
    crypt.writeEncrypted(out);
    // The refused key left "alt" in place, so the output equals a fresh encoding with "alt".
    EXPECT_EQ(encodedBlock("alt", plain), out.str());
}

TEST(DMCrypt, EncodingIsDeterministicAndDecodeRestoresThePadding) {
    const std::string plain = "Zwei Bloecke und etwas mehr";
    // Equal input gives equal frames: no random element enters the encoding.
    EXPECT_EQ(encodedBlock("pw", plain), encodedBlock("pw", plain));

    DMCryptRijndael crypt("pw", DMCrypt::Key128, false);
    crypt.setBuffer(plain);
    crypt.encode();
    EXPECT_NE(plain, std::string(crypt.getBuffer(), plain.size()));
    crypt.decode();
    // 27 plain bytes round up to 32 crypted, so decode leaves 5 trailing spaces.
    EXPECT_EQ(plain + std::string(5, ' '), std::string(crypt.getBuffer(), crypt.getCryptedSize()));
}

// Longer keys use all their bytes: the last one changes the cipher text.
TEST(DMCrypt, LongerKeySizesUseTheWholeKey) {
    auto encoded = [](const std::string& key, DMCrypt::KeySize size) {
        // With true as third argument, getBufferSize after decode gives back exactly the unpadded
        // text.
        DMCryptRijndael crypt(key, size, true);
        crypt.setBuffer("Inhalt"s);
        EXPECT_EQ(0, crypt.encode());
        const std::string cipher(crypt.getBuffer(), crypt.getCryptedSize());
        EXPECT_EQ(0, crypt.decode());
        EXPECT_EQ("Inhalt", std::string(crypt.getBuffer(), crypt.getBufferSize()));
        return cipher;
    };
    for (const DMCrypt::KeySize size : {DMCrypt::Key192, DMCrypt::Key256}) {
        SCOPED_TRACE(static_cast<int>(size));
        // 24 key bytes for Key192 and 32 for Key256.
        const std::string key(static_cast<std::size_t>(size) / 8, 'k');
        std::string lastDiffers = key;
        lastDiffers.back() = 'x';
        const std::string cipher = encoded(key, size);
        EXPECT_NE("Inhalt"s + std::string(10, ' '), cipher);
        EXPECT_NE(cipher, encoded(lastDiffers, size));
        // The same key under Key128 must also give a different cipher text.
        EXPECT_NE(cipher, encoded(key, DMCrypt::Key128));
    }

    // 100 is not a key size the class supports, so encode reports failure with a non-zero return.
    DMCryptRijndael odd("k", static_cast<DMCrypt::KeySize>(100), false);
    odd.setBuffer("Inhalt"s);
    EXPECT_NE(0, odd.encode());
}

TEST(DMCrypt, ReadEncryptedRefusesDamagedBlocks) {
    // 10 plain bytes round up to 16 crypted, so the frame is 28 bytes.
    const std::string good = encodedBlock("k", "Hallo Welt");  // 10 plain, 16 crypted
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"short tag", "RCB"},
        {"sizes cut off", good.substr(0, 10)},
        {"data cut off", good.substr(0, good.size() - 1)},
        {"plain above crypted", "RCBC" + le32(17) + le32(16) + good.substr(12)},
        {"crypted no multiple of 16", "RCBC" + le32(10) + le32(15) + good.substr(12, 15)},
        {"crypted beyond the stream", "RCBC" + le32(10) + le32(0xFFFFFFF0u) + good.substr(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DMCryptRijndael reader("k", DMCrypt::Key128, false);
        std::istringstream in(c.bytes);
        EXPECT_FALSE(reader.readEncrypted(in));
    }
}

TEST(DMCrypt, AWrongTagConsumesExactlyFourBytes) {
    const std::string good = encodedBlock("k", "Hallo");
    std::istringstream in("XCBC" + good.substr(4));
    DMCryptRijndael reader("k", DMCrypt::Key128, false);
    EXPECT_FALSE(reader.readEncrypted(in));
    // Only the tag is consumed and no buffer is set up.
    EXPECT_EQ(4, static_cast<int>(in.tellg()));
    EXPECT_EQ(0u, reader.getBufferSize());
}

TEST(DMCrypt, SetCryptedBufferChecksTheSizes) {
    const std::string cipher(16, 'c');
    DMCryptRijndael crypt("k", DMCrypt::Key128, false);
    // The sizes must agree with the rounding rule: 17 plain needs 32, and 16 plain needs 16, not
    // 32.
    EXPECT_FALSE(crypt.setCryptedBuffer(cipher.data(), 16, 17));
    EXPECT_FALSE(crypt.setCryptedBuffer(cipher.data(), 32, 16));
    EXPECT_FALSE(crypt.setCryptedBuffer(nullptr, 16, 5));
    // Failed calls leave no crypted buffer behind.
    EXPECT_EQ(0u, crypt.getCryptedSize());
    EXPECT_TRUE(crypt.setCryptedBuffer(cipher.data(), 16, 5));
    EXPECT_EQ(5u, crypt.getBufferSize());
}

TEST(DMCrypt, SetSizeKeepsTheBufferAsLongAsTheSizes) {
    DMCryptRijndael crypt("k", DMCrypt::Key128, false);
    crypt.setBuffer("abc"s);
    // Growing to 20 plain bytes rounds the buffer up to 32 and fills the new bytes with spaces.
    ASSERT_TRUE(crypt.setSize(20));
    EXPECT_EQ(32u, crypt.getCryptedSize());
    EXPECT_EQ("abc"s + std::string(29, ' '), std::string(crypt.getBuffer(), 32));
    crypt.encode();  // must stay within the buffer
    std::ostringstream out;
    EXPECT_TRUE(crypt.writeEncrypted(out));
    // 12 header bytes plus 32 cipher bytes.
    EXPECT_EQ(44u, out.str().size());
    // 0xFFFFFFF1 + 15 wraps past 32 bits, so the size is refused and 20 stays.
    EXPECT_FALSE(crypt.setSize(0xFFFFFFF1u));
    EXPECT_EQ(20u, crypt.getBufferSize());
}

// Large buffers are handed to the cipher in pieces; the chaining must run
// across the pieces as if the buffer were one: with the cipher-text block
// before it as vector, the last block deciphers alone.
TEST(DMCrypt, ChainingRunsAcrossLargeBuffers) {
    // 0x1000000 + 32 bytes; the checked offsets sit just before, at and after 0x1000000 and at the
    // very end.
    std::string plain(0x1000000 + 32, '\0');
    // A varying pattern keeps neighbouring blocks distinct, so a misplaced chaining step would
    // show.
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>(i * 7 + i / 251);
    DMCryptRijndael crypt("gross", DMCrypt::Key128, false);
    crypt.setBuffer(plain);
    crypt.encode();
    const std::string cipher(crypt.getBuffer(), crypt.getCryptedSize());

    const std::string saved = DMCryptRijndael::initVector();
    for (const std::size_t at : {std::size_t(0x1000000 - 16), std::size_t(0x1000000), plain.size() - 16}) {
        SCOPED_TRACE(at);
        // The init vector is global: using the previous cipher block as vector lets a fresh object
        // decipher one block alone.
        ASSERT_TRUE(DMCryptRijndael::setInitVector(toHex(cipher.substr(at - 16, 16))));
        DMCryptRijndael one("gross", DMCrypt::Key128, false);
        one.setCryptedBuffer(cipher.data() + at, 16, 16);
        one.decode();
        EXPECT_EQ(plain.substr(at, 16), std::string(one.getBuffer(), 16));
    }
    ASSERT_TRUE(DMCryptRijndael::setInitVector(saved));

    crypt.decode();
    // Compared with == so that a failure does not print two 16 MiB strings.
    EXPECT_TRUE(plain == std::string(crypt.getBuffer(), crypt.getBufferSize()));
}

// Taking the plain bytes over must encipher exactly what copying them
// does, whether or not the string has room for the padding.
TEST(DMCrypt, TakingTheBufferOverEnciphersLikeCopyingIt) {
    for (const std::size_t size : {0u, 1u, 15u, 16u, 17u, 1000u}) {
        for (const bool roomForPadding : {false, true}) {
            SCOPED_TRACE(std::to_string(size) + (roomForPadding ? " with room" : " without room"));
            std::string plain(size, 'x');
            for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>('a' + i % 26);
            std::string taken = plain;
            // reserve and shrink_to_fit control whether the string's spare capacity can hold the
            // padding.
            if (roomForPadding) taken.reserve(size + 16);
            else taken.shrink_to_fit();

            DMCryptRijndael copied("key", DMCrypt::Key128, false), moved("key", DMCrypt::Key128, false);
            ASSERT_TRUE(copied.setBuffer(plain));
            ASSERT_TRUE(moved.setBuffer(std::move(taken)));
            // The moved-from string is left empty, showing the buffer was taken and not copied.
            EXPECT_TRUE(taken.empty());
            EXPECT_EQ(moved.getBufferSize(), size);
            EXPECT_EQ(moved.getCryptedSize(), copied.getCryptedSize());
            ASSERT_EQ(copied.encode(), 0);
            ASSERT_EQ(moved.encode(), 0);
            EXPECT_EQ(std::string(moved.getBuffer(), moved.getCryptedSize()),
                      std::string(copied.getBuffer(), copied.getCryptedSize()));
        }
    }
}

TEST(DMCryptRijndael, TheVectorIsConfigurableAndChecked) {
    const std::string saved = DMCryptRijndael::initVector();
    EXPECT_EQ(DMCryptRijndael::defaultInitVector(), saved);
    // The vector is 32 hex digits; "00" is too short and "g" is not a hex digit, and refused
    // values leave the old vector in place.
    EXPECT_FALSE(DMCryptRijndael::setInitVector("00"));
    EXPECT_FALSE(DMCryptRijndael::setInitVector(std::string(31, '0') + "g"));
    EXPECT_EQ(saved, DMCryptRijndael::initVector());

    const std::string before = encodedBlock("k", "Text");
    ASSERT_TRUE(DMCryptRijndael::setInitVector(std::string(32, '0')));
    EXPECT_NE(before, encodedBlock("k", "Text"));
    ASSERT_TRUE(DMCryptRijndael::setInitVector(saved));
    // Putting the saved vector back restores the earlier output exactly.
    EXPECT_EQ(before, encodedBlock("k", "Text"));
}

// FIPS-197 appendix C.1 and a 1-bit feedback vector from openssl's aes-128-cfb1.
TEST(RijndaelApi, KnownAnswers) {
    const char* key = "000102030405060708090a0b0c0d0e0f";
    const std::string plain = fromHex("00112233445566778899aabbccddeeff");
    std::string out(16, '\0');
    keyInstance enc;
    // makeKey takes the key as hex text and the key length in bits.
    ASSERT_EQ(RIJNDAEL_TRUE, makeKey(&enc, DIR_ENCRYPT, 128, key));
    cipherInstance ecb;
    // ECB needs no vector, so nullptr is passed.
    ASSERT_EQ(RIJNDAEL_TRUE, cipherInit(&ecb, MODE_ECB, nullptr));
    // The return is the number of bits processed, one 128-bit block here.
    EXPECT_EQ(128, blockEncrypt(&ecb, &enc, reinterpret_cast<const std::uint8_t*>(plain.data()), 128,
                                reinterpret_cast<std::uint8_t*>(&out[0])));
    EXPECT_EQ("69c4e0d86a7b0430d8cdb78070b4c55a", toHex(out));

    keyInstance dec;
    // Upper-case hex digits are accepted as well.
    ASSERT_EQ(RIJNDAEL_TRUE, makeKey(&dec, DIR_DECRYPT, 128, "000102030405060708090A0B0C0D0E0F"));
    auto* bytes = reinterpret_cast<std::uint8_t*>(&out[0]);
    // Input and output may be the same buffer.
    EXPECT_EQ(128, blockDecrypt(&ecb, &dec, bytes, 128, bytes));
    EXPECT_EQ(plain, out);

    cipherInstance cfb;
    ASSERT_EQ(RIJNDAEL_TRUE, cipherInit(&cfb, MODE_CFB1, "7A3E91C05B2D8F46E3A70C19D54B28F6"));
    std::string text = "CFB1";
    auto* textBytes = reinterpret_cast<std::uint8_t*>(&text[0]);
    // CFB1 works bit by bit, so 32 bits, the four bytes of "CFB1", go through without a whole
    // block.
    EXPECT_EQ(32, blockEncrypt(&cfb, &enc, textBytes, 32, textBytes));
    EXPECT_EQ("8378599d", toHex(text));
    EXPECT_EQ(32, blockDecrypt(&cfb, &dec, textBytes, 32, textBytes));
    EXPECT_EQ("CFB1", text);
}

TEST(RijndaelApi, ErrorCodes) {
    keyInstance key;
    const std::string hex128(32, 'a');
    EXPECT_EQ(BAD_KEY_INSTANCE, makeKey(nullptr, DIR_ENCRYPT, 128, hex128.c_str()));
    // Only DIR_ENCRYPT and DIR_DECRYPT are directions; 2 is refused.
    EXPECT_EQ(BAD_KEY_DIR, makeKey(&key, 2, 128, hex128.c_str()));
    EXPECT_EQ(BAD_KEY_MAT, makeKey(&key, DIR_ENCRYPT, 100, hex128.c_str()));
    EXPECT_EQ(BAD_KEY_MAT, makeKey(&key, DIR_ENCRYPT, 128, (std::string(31, 'a') + "x").c_str()));
    // 256 bits need 64 hex digits; 32 is too few.
    EXPECT_EQ(BAD_KEY_MAT, makeKey(&key, DIR_ENCRYPT, 256, hex128.c_str()));  // too few digits

    cipherInstance cipher;
    // 4 is not a cipher mode.
    EXPECT_EQ(BAD_CIPHER_MODE, cipherInit(&cipher, 4, nullptr));
    // A vector that is not hex makes the cipher instance invalid.
    EXPECT_EQ(BAD_CIPHER_INSTANCE, cipherInit(&cipher, MODE_CBC, "not hex at all, not hex at all!!"));

    std::uint8_t block[16] = {};
    EXPECT_EQ(BAD_CIPHER_STATE, blockEncrypt(&cipher, &key, block, 128, block));  // no key set up
    ASSERT_EQ(RIJNDAEL_TRUE, makeKey(&key, DIR_DECRYPT, 128, hex128.c_str()));
    ASSERT_EQ(RIJNDAEL_TRUE, cipherInit(&cipher, MODE_CBC, nullptr));
    // A key made for decryption cannot encrypt.
    EXPECT_EQ(BAD_CIPHER_STATE, blockEncrypt(&cipher, &key, block, 128, block));
    EXPECT_EQ(BAD_CIPHER_STATE, blockDecrypt(nullptr, &key, block, 128, block));
    // Lengths are cut down to whole blocks: 130 bits process 128 and the last 2 bits are ignored.
    EXPECT_EQ(128, blockDecrypt(&cipher, &key, block, 130, block));  // whole blocks only
}

}  // namespace
