/*
 * Copies the column strings of one split row, each with its terminating zero, into one string, and
 * later points caller-supplied slots back at those copies.
 */
#include "import/BlockStringBuf.h"

#include <cstring>

BlockStringBuf::BlockStringBuf(char* const* columns, int count) : m_columnCount(count) {
    std::size_t size = 0;
    // Each column takes its length plus one byte for its zero. "ab", "" and "c" take 3 + 1 + 2 = 6
    // bytes.
    for (int i = 0; i < count; ++i) size += std::strlen(columns[i]) + 1;
    m_block.reserve(size);
    for (int i = 0; i < count; ++i) m_block.append(columns[i], std::strlen(columns[i]) + 1);
}

int BlockStringBuf::restore(char** slots, int slotCount) {
    char* text = m_block.data();
    int restored = 0;
    // Walks from zero to zero, so in the example the slots point at offsets 0, 3 and 4. Columns
    // beyond slotCount are left out.
    for (; restored < m_columnCount && restored < slotCount; ++restored) {
        slots[restored] = text;
        text += std::strlen(text) + 1;
    }
    return restored;
}
