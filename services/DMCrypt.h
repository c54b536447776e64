#pragma once
// A buffer of plain data bound to a key, enciphered and deciphered in place
// and stored as one self-describing block:
//   method tag (4 bytes), u32 plain size, u32 crypted size, crypted bytes.
// The plain data is padded with spaces up to a multiple of 16 bytes; the
// plain size alone tells where it ends. Released data and keys are
// overwritten with zero bytes first. Nothing here throws.

#include <cstdint>
#include <iosfwd>
#include <string>

class DMCrypt {
public:
    // The AES key length in bits.
    enum KeySize { Key128 = 128, Key192 = 192, Key256 = 256 };

    // A key longer than keySize / 2 bytes is refused by setKey; the buffer
    // then enciphers with the all-zero key text it starts with.
    DMCrypt(const std::string& key, const std::string& method, KeySize keySize, bool flag);
    virtual ~DMCrypt();
    DMCrypt(const DMCrypt&) = delete;
    DMCrypt& operator=(const DMCrypt&) = delete;

    // Encipher / decipher the crypted-size bytes in place; 0, or the
    // cipher's error code when it cannot be set up for the key size. The
    // buffer does not know whether it holds plain or enciphered data.
    virtual int encode() = 0;
    virtual int decode() = 0;

    // The key as lowercase hexadecimal text padded with '0' to keySize
    // characters; nothing is hashed. False, key unchanged, for a key longer
    // than keySize / 2 bytes.
    bool setKey(const std::string& key);

    // Sets both sizes and keeps the data buffer that long: existing bytes
    // stay, new ones are spaces, so the buffer never falls short of them.
    // False, nothing changed, for a size whose crypted size would not fit 32 bits.
    bool setSize(std::uint32_t plainSize);
    // Copies the data (null: none) and pads with spaces. False, buffer
    // empty, when the length is too large to be padded within 32 bits.
    bool setBuffer(const char* data, std::uint32_t length);
    bool setBuffer(const std::string& data);
    // Takes the data over without a copy where its spare room holds the
    // padding; otherwise copies it and wipes the source. Either way the
    // source is left empty.
    bool setBuffer(std::string&& data);
    // Takes enciphered data. False, buffer empty, when the crypted size is
    // not the one the plain size gives or the data is null.
    bool setCryptedBuffer(const char* data, std::uint32_t cryptedSize, std::uint32_t plainSize);
    void clearBuffer();

    const char* getBuffer() const { return m_buffer.data(); }
    char* getBuffer() { return m_buffer.data(); }
    std::uint32_t getBufferSize() const { return m_plainSize; }
    std::uint32_t getCryptedSize() const { return m_cryptedSize; }

    bool writeEncrypted(std::ostream& out) const;
    // False on a wrong tag (exactly those four bytes consumed), a crypted size
    // that is no multiple of 16 or smaller than the plain size, or a block
    // longer than the stream holds (checked before allocating).
    bool readEncrypted(std::istream& in);

    // Plain size rounded up to a multiple of 16, in 64 bits so no size wraps.
    static std::uint64_t cryptedSizeFor(std::uint64_t plainSize);

protected:
    std::string m_buffer;
    std::uint32_t m_plainSize = 0;
    std::uint32_t m_cryptedSize = 0;
    std::string m_keyText;
    std::string m_method;
    KeySize m_keySize;
    bool m_flag;
};

// AES in CBC mode with a fixed initialisation vector; method tag "RCBC".
class DMCryptRijndael : public DMCrypt {
public:
    DMCryptRijndael(const std::string& key, KeySize keySize, bool flag);

    int encode() override;
    int decode() override;

    // The vector every buffer chains from, as 32 hexadecimal digits. Stored
    // files depend on it, so it is configuration rather than code: it starts
    // as defaultInitVector() and the program's settings may replace it at
    // start-up through setInitVector (false, unchanged, for a text that is
    // not 32 hexadecimal digits).
    static std::string initVector();
    static bool setInitVector(const std::string& hexText);
    static std::string defaultInitVector();

private:
    int run(bool decrypt);
};
