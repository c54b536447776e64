#pragma once
// AES-256 in CBC mode with PKCS #7 padding under a key text, optionally as
// Base64 text (lines of 72 characters, each ended by "\n"): the cipher of
// the request and answer containers that cross the filing interface. The
// main program and both filing plug-ins carry this class and must agree
// byte for byte, so the initialisation vector is one value of the whole
// installation: "FilingInitVector" of the shipped format file
// "Dateiformat.ini". Without a usable vector nothing is enciphered or
// deciphered: texts come back empty, file operations false.
//
// The key text is brought to 32 bytes: cut after 32, or padded with blanks.
// Plain texts are taken byte for byte (Windows-1252). File names reach the
// file system in its encoding. Nothing throws; a failed file operation
// leaves no output file behind. Instances share nothing.

#include <array>
#include <cstdint>
#include <string>

class ZyvRijndael {
public:
    // The key name of the vector in the format file.
    static constexpr const char* kInitVectorKey = "FilingInitVector";

    // Under the installed vector.
    explicit ZyvRijndael(const std::string& key);
    // Under a vector of 32 hexadecimal digits (tests, and callers that read
    // the format file of another installation).
    ZyvRijndael(const std::string& key, const std::string& initVectorHex);
    virtual ~ZyvRijndael();
    ZyvRijndael(const ZyvRijndael&) = delete;
    ZyvRijndael& operator=(const ZyvRijndael&) = delete;

    // Whether a vector was there to cipher with.
    bool isUsable() const { return m_usable; }

    std::string encodeStringToString(const std::string& plain, bool base64) const;
    // Empty when deciphering fails.
    std::string decodeStringToString(const std::string& cipher, bool base64) const;
    bool encodeStringToFile(const std::string& plain, const std::string& outFile, bool base64) const;
    bool encodeFileToFile(const std::string& inFile, const std::string& outFile, bool base64) const;
    bool decodeFileToFile(const std::string& inFile, const std::string& outFile, bool base64) const;
    std::string decodeFileToString(const std::string& inFile, bool base64) const;

    // The installed vector as 32 hexadecimal digits; empty when the format
    // file lacks it. Read once per process.
    static const std::string& installedInitVector();

private:
    // False, `plain` empty, when the cipher text does not decipher.
    bool decode(const std::string& cipher, bool base64, std::string& plain) const;

    std::array<std::uint8_t, 32> m_key{};
    std::array<std::uint8_t, 16> m_initVector{};
    bool m_usable = false;
};
