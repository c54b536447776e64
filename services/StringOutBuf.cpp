/*
 * The put area always spans all of m_block, so size() is the distance from its start to the put
 * pointer. overflow and xsputn call grow only when a write doesn't fit; grow moves the written
 * bytes into a larger string and wipes the old one. take hands m_block over and starts a fresh
 * block.
 */
#include "services/StringOutBuf.h"

#include "services/SecureWipe.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kFirstBlock = 4096;
}

StringOutBuf::StringOutBuf(std::size_t expectedSize) {
    m_block.resize(std::max(expectedSize, kFirstBlock));
    usePutArea(0);
}

StringOutBuf::~StringOutBuf() { secureWipe(m_block); }

void StringOutBuf::usePutArea(std::size_t written) {
    char* const begin = m_block.data();
    setp(begin, begin + m_block.size());
    advance(written);
}

void StringOutBuf::advance(std::size_t count) {
    // pbump takes an int: a block past 2 GiB is passed in steps.
    for (std::size_t left = count; left != 0;) {
        const int step = static_cast<int>(std::min<std::size_t>(left, 1u << 30));
        pbump(step);
        left -= static_cast<std::size_t>(step);
    }
}

void StringOutBuf::grow(std::size_t needed) {
    const std::size_t written = size();
    std::string larger;
    // Doubles, or takes more when one write needs it: a 4096-byte block asked for 10000 bytes gets
    // at least 10000.
    larger.reserve(std::max(needed, 2 * m_block.size()));
    larger.assign(m_block.data(), written);
    // The whole capacity becomes put area, since reserve may give more than was asked.
    larger.resize(larger.capacity());
    secureWipe(m_block);
    m_block.swap(larger);
    usePutArea(written);
}

StringOutBuf::int_type StringOutBuf::overflow(int_type c) {
    // An end-of-file value stores nothing; it is not reported as a failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    grow(size() + 1);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize StringOutBuf::xsputn(const char* bytes, std::streamsize count) {
    if (count <= 0) return 0;
    const auto length = static_cast<std::size_t>(count);
    if (static_cast<std::size_t>(epptr() - pptr()) < length) grow(size() + length);
    std::memcpy(pptr(), bytes, length);
    advance(length);
    return count;
}

std::string StringOutBuf::take() {
    const std::size_t written = size();
    std::string bytes;
    bytes.swap(m_block);
    bytes.resize(written);
    // After the swap m_block is empty; resizing keeps the put area from being zero-sized.
    m_block.resize(kFirstBlock);
    usePutArea(0);
    return bytes;
}
