#pragma once
// One split row kept between the two passes of the CSV reader: the column
// texts in one block, each with its terminating zero.

#include <string>

class BlockStringBuf {
public:
    BlockStringBuf(char* const* columns, int count);

    // Points the slots at the column texts (at most `slots` of them); the
    // number of columns. The texts live as long as this object.
    int restore(char** slots, int slotCount);
    int getColumnCount() const { return m_columnCount; }

private:
    std::string m_block;
    int m_columnCount;
};
