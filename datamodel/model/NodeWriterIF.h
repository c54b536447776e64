#pragma once
// What a tool that writes a navigation-tree file supplies: the node counts,
// the top-level nodes and, below each, its children. The number of children
// written after a node is the child count of its record.

#include "datamodel/model/BinaryTdlNode.h"

namespace TdbService {

class NodeWriterIF {
public:
    class StrukturedBinaryTdlNode {
    public:
        virtual ~StrukturedBinaryTdlNode() = default;
        // The child at the index (0 to the record's child count - 1); null
        // makes the write fail.
        virtual const StrukturedBinaryTdlNode* getChild(int index) const = 0;
        virtual const BinaryTdlNode& getBinaryNode() const = 0;
    };

    virtual ~NodeWriterIF() = default;
    // All nodes of the tree.
    virtual int getNodeCount() = 0;
    virtual int getTopLevelNodeCount() = 0;
    // Null makes the write fail.
    virtual const StrukturedBinaryTdlNode* getTopLevelNode(int index) = 0;
    virtual void reportProgress(const char* text) = 0;
};

}  // namespace TdbService
