#pragma once
// A heap block of fixed usable size with a four-byte guard behind it, for
// code that hands raw blocks to raw-block functions: an overrun breaks the
// guard and is detected when the block is given up. Indexing and copying
// check their bounds and throw xWzqMessageExc.

#include <string>

class ValidatedBuffer {
public:
    static const unsigned char VB_signature[4];
    // Windows-1252 message texts.
    static const std::string cszSourceTooLong;
    static const std::string cszBufferInvalid;
    static const std::string cszIndexInvalid;

    ValidatedBuffer(unsigned size, char fill);
    // The text and its terminating zero byte.
    explicit ValidatedBuffer(const char* text);
    // Copies own their block: the usable bytes are copied, the guard is fresh.
    ValidatedBuffer(const ValidatedBuffer& other);
    ValidatedBuffer& operator=(const ValidatedBuffer& other);
    // Frees the block; a broken guard is then thrown as "Pufferungültig",
    // unless another exception is already unwinding the stack, in which case
    // it is written to standard error.
    virtual ~ValidatedBuffer() noexcept(false);

    char* get() { return m_pData; }
    const char* getConst() const { return m_pData; }
    operator char const*() const { return m_pData; }
    unsigned getSize() const { return m_nSize; }

    bool set(const void* source, unsigned n);
    // Throws "Quellpuffer zu Groß" when the text does not fit with its zero byte.
    ValidatedBuffer& operator=(const char* text);

    char& operator[](int index);
    char& operator[](unsigned index);
    char operator[](int index) const;
    char operator[](unsigned index) const;

    bool isValid() const;
    bool clearBuffer();
    bool allocBuffer(unsigned size, char fill);
    bool changeSize(unsigned size);
    bool forceValid();

private:
    void allocate(unsigned size, char fill);
    void writeGuard();
    [[noreturn]] static void throwMessage(const std::string& text);
    char& at(long long index) const;

    unsigned m_nAllocatedSize = 0;
    unsigned m_nSize = 0;
    char* m_pData = nullptr;
};
