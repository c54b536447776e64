#pragma once
// A stream buffer over one fixed memory block: reads deliver the block and
// then end of file, writes fill it and fail past its end; no positioning.

#include <cstddef>
#include <memory>
#include <streambuf>

class FixedSizeMemoryBuf : public std::streambuf {
public:
    // Reads from and writes into the caller's block, which must outlive
    // the buffer.
    FixedSizeMemoryBuf(char* block, std::size_t size);
    // Owns a block of that size; its content is not cleared.
    explicit FixedSizeMemoryBuf(std::size_t size);
    ~FixedSizeMemoryBuf() override;

    FixedSizeMemoryBuf(const FixedSizeMemoryBuf&) = delete;
    FixedSizeMemoryBuf& operator=(const FixedSizeMemoryBuf&) = delete;

private:
    void useBlock(char* block, std::size_t size);

    std::unique_ptr<char[]> m_ownedBlock;
};
