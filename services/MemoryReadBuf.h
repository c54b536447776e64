#pragma once
// A read-only stream buffer over bytes that lie elsewhere and outlive it:
// reading takes them where they are, without the copy a string stream
// makes. Positioning works as in a string stream opened for reading, so
// readers that check counts against what is left see the same.

#include <cstddef>
#include <streambuf>

class MemoryReadBuf : public std::streambuf {
public:
    MemoryReadBuf(const char* bytes, std::size_t size);
    // Empty until reset.
    MemoryReadBuf() = default;
    // Reads the other bytes from their start.
    void reset(const char* bytes, std::size_t size);

    MemoryReadBuf(const MemoryReadBuf&) = delete;
    MemoryReadBuf& operator=(const MemoryReadBuf&) = delete;

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;
};
