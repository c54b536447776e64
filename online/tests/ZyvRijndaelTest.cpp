/*
 * Checks that ZyvRijndael produces AES-256-CBC output identical to `openssl enc` with its default
 * padding. The key is cut or blank-padded to 32 bytes, and the 16-byte initialisation vector is
 * given as 32 hex digits. Output is either raw cipher bytes or Base64 in lines of at most 72
 * characters, each ending in a newline. The string and file variants are tested for round trips
 * and for failures that leave no output file. A constructor without a vector takes the
 * installation's vector from the format settings file.
 */
#include "online/ZyvRijndael.h"

#include "services/DMFormatSettings.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include <cstdlib>
#include <string>

namespace {

const char* const kVector = "000102030405060708090A0B0C0D0E0F";
const char* const kKey = "Schluessel";

// Lower-case hex of each byte, high nibble first, as openssl's -K option expects.
std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// What `openssl enc` makes of the plain text under the same key and vector.
std::string opensslCipher(const std::string& key, const std::string& plain) {
    QProcess openssl;
    // The key is passed as hex so its blanks reach openssl unchanged.
    openssl.start("openssl", {"enc", "-aes-256-cbc", "-K", QString::fromStdString(hexOf(key)), "-iv", kVector});
    openssl.write(plain.data(), static_cast<qint64>(plain.size()));
    openssl.closeWriteChannel();
    // On failure or timeout a marker string is returned, so the comparison fails instead of the
    // test hanging.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) return "<openssl failed>";
    return openssl.readAllStandardOutput().toStdString();
}

TEST(ZyvRijndael, CipherLengthsAndBase64Lines) {
    const ZyvRijndael cipher(kKey, kVector);
    // Empty input still yields one full 16-byte padding block; as Base64 that is 24 characters
    // plus a newline, 25 in all.
    EXPECT_EQ(cipher.encodeStringToString("", false).size(), 16u);
    const std::string emptyText = cipher.encodeStringToString("", true);
    EXPECT_EQ(emptyText.size(), 25u);
    EXPECT_EQ(emptyText.back(), '\n');
    // Input of exactly one block gains a whole extra padding block: 16 bytes become 32.
    EXPECT_EQ(cipher.encodeStringToString(std::string(16, 'a'), false).size(), 32u);

    // 100 bytes give 112 cipher bytes, 152 Base64 characters: 72 + 72 + 8.
    const std::string text = cipher.encodeStringToString(std::string(100, 'b'), true);
    ASSERT_EQ(text.size(), 152u + 3u);
    // The first line holds 72 characters, so its newline is at index 72; the second runs from 73
    // to 144, and its newline is at 145.
    EXPECT_EQ(text[72], '\n');
    EXPECT_EQ(text[145], '\n');
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(cipher.decodeStringToString(text, true), std::string(100, 'b'));
    EXPECT_EQ(cipher.decodeStringToString(emptyText, true), "");
}

TEST(ZyvRijndael, TheKeyIsCutOrPaddedWithBlanksTo32Bytes) {
    const std::string longKey = "0123456789abcdefghijklmnopqrstuvwxyz-+*/";
    const std::string plain = "Steuernummer 9181081508155";
    // A 40-character key behaves exactly like its first 32 characters.
    EXPECT_EQ(ZyvRijndael(longKey, kVector).encodeStringToString(plain, false),
              ZyvRijndael(longKey.substr(0, 32), kVector).encodeStringToString(plain, false));
    // A 5-character key behaves like itself followed by 27 blanks.
    EXPECT_EQ(ZyvRijndael("abcde", kVector).encodeStringToString(plain, false),
              ZyvRijndael("abcde" + std::string(27, ' '), kVector).encodeStringToString(plain, false));
    EXPECT_NE(ZyvRijndael("abcde", kVector).encodeStringToString(plain, false),
              ZyvRijndael("abcdf", kVector).encodeStringToString(plain, false));
}

TEST(ZyvRijndael, RawOutputEqualsOpensslOnTheSameInput) {
    const ZyvRijndael cipher(kKey, kVector);
    for (const std::string& plain : {std::string(), std::string("\x80\xe4\xf6\xfc\xdf", 5), std::string(16, 'x'),
                                     std::string(1000, '\0') + "end"}) {
        // kKey has 10 characters, so 22 blanks make the 32-byte key; the inputs cover empty,
        // non-ASCII, exactly one block and embedded zero bytes.
        EXPECT_EQ(cipher.encodeStringToString(plain, false), opensslCipher(std::string(kKey) + std::string(22, ' '), plain));
    }
}

TEST(ZyvRijndael, UndecodableInputGivesNothing) {
    const ZyvRijndael cipher(kKey, kVector);
    const std::string good = cipher.encodeStringToString("geheim genug", false);
    // Empty input, 15 bytes (not a whole block) and text that is not Base64 of whole blocks all
    // give an empty result.
    EXPECT_EQ(cipher.decodeStringToString("", false), "");
    EXPECT_EQ(cipher.decodeStringToString(good.substr(0, 15), false), "");
    EXPECT_EQ(cipher.decodeStringToString("not base64 of whole blocks", true), "");
    // A wrong key fails the padding check (for this text; by chance it may pass).
    EXPECT_EQ(ZyvRijndael("anderer", kVector).decodeStringToString(good, false), "");
    EXPECT_EQ(cipher.decodeStringToString(good, false), "geheim genug");
}

TEST(ZyvRijndael, FilesRoundTripAndFailuresLeaveNoOutputBehind) {
    testkit::TempDir folder;
    const ZyvRijndael cipher(kKey, kVector);
    const std::string plain(5000, 'p');
    const std::string plainFile = folder.write("plain.txt", plain);
    ASSERT_TRUE(cipher.encodeFileToFile(plainFile, folder.file("c.b64"), true));
    EXPECT_EQ(testkit::readFile(folder.file("c.b64")), cipher.encodeStringToString(plain, true));
    ASSERT_TRUE(cipher.decodeFileToFile(folder.file("c.b64"), folder.file("back.txt"), true));
    EXPECT_EQ(testkit::readFile(folder.file("back.txt")), plain);
    EXPECT_EQ(cipher.decodeFileToString(folder.file("c.b64"), true), plain);
    ASSERT_TRUE(cipher.encodeStringToFile(plain, folder.file("c.raw"), false));
    EXPECT_EQ(cipher.decodeFileToString(folder.file("c.raw"), false), plain);

    // Deciphered under another key the padding check fails only at the
    // end, after most of the plain text went out: the output goes again.
    EXPECT_FALSE(ZyvRijndael("falsch", kVector).decodeFileToFile(folder.file("c.raw"), folder.file("part.txt"), false));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("part.txt"))));
    // A missing input file fails without creating the output file.
    EXPECT_FALSE(cipher.encodeFileToFile(folder.file("missing"), folder.file("out"), false));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.file("out"))));
    EXPECT_EQ(cipher.decodeFileToString(folder.file("missing"), false), "");
    // An output path in a folder that does not exist makes the write fail.
    EXPECT_FALSE(cipher.encodeStringToFile(plain, folder.file("no/folder/x"), false));
}

// The vector is the installation's: without it nothing is enciphered.
TEST(ZyvRijndael, TheInstalledVectorComesFromTheFormatFile) {
    const std::string installed =
        DMFormatSettings::value(DMFormatSettings::installedFile(), ZyvRijndael::kInitVectorKey, "");
    ASSERT_EQ(installed.size(), 32u);
    EXPECT_EQ(ZyvRijndael::installedInitVector(), installed);
    // The one-argument constructor uses that installed vector, so it matches an explicit copy and
    // differs from the test vector.
    EXPECT_EQ(ZyvRijndael(kKey).encodeStringToString("x", true), ZyvRijndael(kKey, installed).encodeStringToString("x", true));
    EXPECT_NE(ZyvRijndael(kKey).encodeStringToString("x", true), ZyvRijndael(kKey, kVector).encodeStringToString("x", true));

    // An empty vector leaves the cipher unusable: encode and decode return empty strings, and file
    // writes fail.
    const ZyvRijndael without(kKey, "");
    EXPECT_FALSE(without.isUsable());
    EXPECT_EQ(without.encodeStringToString("x", true), "");
    EXPECT_EQ(without.decodeStringToString(ZyvRijndael(kKey, kVector).encodeStringToString("x", true), true), "");
    testkit::TempDir folder;
    EXPECT_FALSE(without.encodeStringToFile("x", folder.file("x"), false));
    // A vector of the wrong length, or one made of non-hex characters, is also unusable.
    EXPECT_FALSE(ZyvRijndael(kKey, "0011").isUsable());
    EXPECT_FALSE(ZyvRijndael(kKey, std::string(32, 'g')).isUsable());
}

}  // namespace
