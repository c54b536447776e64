/*
 * Manages one heap block of usable bytes followed by a four-byte guard copied from VB_signature.
 * allocate makes each block and writes the guard; isValid compares it, and clearBuffer,
 * allocBuffer and the destructor report or throw on a broken guard when they give the block up.
 * Failed checks throw a one-message xWzqMessageExc through throwMessage.
 */
#include "base/ValidatedBuffer.h"

#include "base/WzqException.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <cstring>
#include <exception>
#include <limits>
#include <new>

namespace {
const unsigned kGuardSize = 4;
}

const unsigned char ValidatedBuffer::VB_signature[4] = {0x00, 0x78, 0x46, 0x46};
const std::string ValidatedBuffer::cszSourceTooLong = w1252("Quellpuffer zu Groß");
const std::string ValidatedBuffer::cszBufferInvalid = w1252("Pufferungültig");
const std::string ValidatedBuffer::cszIndexInvalid = w1252("Index ungültig");

ValidatedBuffer::ValidatedBuffer(unsigned size, char fill)
{
    allocate(size, fill);
}

ValidatedBuffer::ValidatedBuffer(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    // The text, its zero byte and the guard must fit in an unsigned size; this matches the bound
    // that allocate checks on length + 1.
    if (length >= std::numeric_limits<unsigned>::max() - kGuardSize)
        throw std::bad_alloc();
    allocate(static_cast<unsigned>(length + 1), '\0');
    if (length)
        std::memcpy(m_pData, text, length);
}

ValidatedBuffer::ValidatedBuffer(const ValidatedBuffer& other)
{
    // A source without a block has size 0, so the copy still gets a block holding just the guard.
    allocate(other.m_nSize, '\0');
    if (m_nSize)
        std::memcpy(m_pData, other.m_pData, m_nSize);
}

ValidatedBuffer& ValidatedBuffer::operator=(const ValidatedBuffer& other)
{
    if (this != &other) {
        // The copy is built first, so a failing allocation leaves this buffer untouched; after the
        // swaps the old block belongs to the copy, whose destructor checks its guard and frees it.
        ValidatedBuffer copy(other);
        std::swap(m_nAllocatedSize, copy.m_nAllocatedSize);
        std::swap(m_nSize, copy.m_nSize);
        std::swap(m_pData, copy.m_pData);
    }
    return *this;
}

ValidatedBuffer::~ValidatedBuffer() noexcept(false)
{
    const bool valid = isValid();
    delete[] m_pData;
    if (valid)
        return;
    // Throwing while another exception unwinds the stack would end the
    // program; the broken guard is then only written to standard error.
    if (std::uncaught_exceptions() == 0)
        throwMessage(cszBufferInvalid);
    // Reached only while another exception unwinds, since otherwise throwMessage has already
    // thrown.
    CrossPlatformApi::outputDebugString((cszBufferInvalid + "\n").c_str());
}

bool ValidatedBuffer::set(const void* source, unsigned n)
{
    if (n > m_nSize)
        return false;
    if (n)
        std::memcpy(m_pData, source, n);
    return true;
}

ValidatedBuffer& ValidatedBuffer::operator=(const char* text)
{
    const std::size_t length = text ? std::strlen(text) : 0;
    // The zero byte must fit too, so a buffer of size 0 rejects even an empty text; the rest of
    // the buffer is zeroed.
    if (length >= m_nSize)
        throwMessage(cszSourceTooLong);
    std::memcpy(m_pData, text ? text : "", length);
    std::memset(m_pData + length, 0, m_nSize - length);
    return *this;
}

char& ValidatedBuffer::operator[](int index) { return at(index); }
char& ValidatedBuffer::operator[](unsigned index) { return at(index); }
char ValidatedBuffer::operator[](int index) const { return at(index); }
char ValidatedBuffer::operator[](unsigned index) const { return at(index); }

bool ValidatedBuffer::isValid() const
{
    return !m_pData || std::memcmp(m_pData + m_nSize, VB_signature, kGuardSize) == 0;
}

bool ValidatedBuffer::clearBuffer()
{
    const bool valid = isValid();
    delete[] m_pData;
    m_pData = nullptr;
    m_nAllocatedSize = 0;
    m_nSize = 0;
    return valid;
}

bool ValidatedBuffer::allocBuffer(unsigned size, char fill)
{
    // The old contents are not kept; the result reports whether the old guard was intact.
    const bool valid = clearBuffer();
    allocate(size, fill);
    return valid;
}

bool ValidatedBuffer::changeSize(unsigned size)
{
    return allocBuffer(size, '\0');
}

bool ValidatedBuffer::forceValid()
{
    const bool valid = isValid();
    if (m_pData)
        writeGuard();
    return valid;
}

void ValidatedBuffer::allocate(unsigned size, char fill)
{
    // The block size must not wrap round.
    if (size > std::numeric_limits<unsigned>::max() - kGuardSize)
        throw std::bad_alloc();
    m_pData = new char[size + kGuardSize];
    m_nAllocatedSize = size + kGuardSize;
    m_nSize = size;
    std::memset(m_pData, fill, size);
    writeGuard();
}

void ValidatedBuffer::writeGuard()
{
    std::memcpy(m_pData + m_nSize, VB_signature, kGuardSize);
}

void ValidatedBuffer::throwMessage(const std::string& text)
{
    throw xWzqMessageExc(cRef<cUserMessage>(new cStringMessage(text)));
}

char& ValidatedBuffer::at(long long index) const
{
    // Both overloads widen to long long, so an int -1 fails the first test and an unsigned
    // 4000000000 stays positive and fails the second instead of wrapping.
    if (index < 0 || index >= static_cast<long long>(m_nSize))
        throwMessage(cszIndexInvalid);
    return m_pData[index];
}
