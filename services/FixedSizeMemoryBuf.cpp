/*
 * Points both the get and the put area at one block, so written bytes become readable, each area
 * keeping its own position.
 */
#include "services/FixedSizeMemoryBuf.h"

FixedSizeMemoryBuf::FixedSizeMemoryBuf(char* block, std::size_t size) { useBlock(block, size); }

FixedSizeMemoryBuf::FixedSizeMemoryBuf(std::size_t size) : m_ownedBlock(new char[size]) {
    useBlock(m_ownedBlock.get(), size);
}

FixedSizeMemoryBuf::~FixedSizeMemoryBuf() = default;

void FixedSizeMemoryBuf::useBlock(char* block, std::size_t size) {
    setg(block, block, block + size);
    setp(block, block + size);
}
