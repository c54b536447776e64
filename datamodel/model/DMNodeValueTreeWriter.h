#pragma once
// Writes a node subtree's values in the stored node-value form straight
// from the tree: the same bytes as gathering the subtree into a
// DMNodeValueContainer and writing that, without the detached copy of every
// path and value in between, by the container's rules of gathering. A tax
// file is saved this way.

#include "datamodel/model/DMStreamableObject.h"

#include <cstdint>

class Node;

class DMNodeValueTreeWriter : public DMStreamableObject {
public:
    DMNodeValueTreeWriter(const Node* node, std::uint16_t gatherMode);

    // Write only: a stored subtree is read back through DMNodeValueContainer.
    bool read(std::istream& in) override;
    bool write(std::ostream& out) const override;
    // Unknown before writing; 0.
    std::uint32_t getBinaryStoreSize() const override;

private:
    const Node* m_node;
    std::uint16_t m_gatherMode;
};
