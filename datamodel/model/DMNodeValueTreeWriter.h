#pragma once
// Writes a node subtree's values in the stored node-value form straight
// from the tree: the same bytes as gathering the subtree into a
// DMNodeValueContainer and writing that, without the detached copy of every
// path and value in between. A tax file is saved this way.
//
// Also holds the rules both share: which nodes' values and meta data are
// stored, and where a subtree counts as taken from.

#include "datamodel/model/DMStreamableObject.h"
#include "datamodel/model/NDX.h"

#include <cstdint>

class DataType;
class Node;

class DMNodeValueTreeWriter : public DMStreamableObject {
public:
    DMNodeValueTreeWriter(const Node* node, std::uint16_t gatherMode);

    // Write only: a stored subtree is read back through DMNodeValueContainer.
    bool read(std::istream& in) override;
    bool write(std::ostream& out) const override;
    // Unknown before writing; 0.
    std::uint32_t getBinaryStoreSize() const override;

    // True when the node's value is stored under the mode; the value is
    // then in `value`. Reading it brings a computed node up to date.
    static bool storesValue(Node* node, std::uint16_t gatherMode, DataType& value);
    static bool storesMeta(const Node* node, std::uint16_t gatherMode);
    // The path a subtree is stored under, and its row number when the
    // subtree is a row of a table (0 otherwise).
    static NDX basePath(const Node* node, std::uint16_t& rowNumber);

private:
    const Node* m_node;
    std::uint16_t m_gatherMode;
};
