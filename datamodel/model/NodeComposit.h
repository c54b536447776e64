#pragma once
// The nodes that hold other nodes: lists, tables and records. A composite
// is the primary owner of the children it created and deletes them with
// itself; children shared with other owners are only let go of.

#include "datamodel/model/Node.h"

#include <cstddef>

class NodeComposit : public Node {
public:
    explicit NodeComposit(DMSchemaContext& context) : Node(context) {}

    bool isContainerNode() const override { return true; }
    // Cleans the children until none of them makes the composite dirty
    // again.
    void setClean() override;
    // Owned children always; children owned elsewhere only for visitors
    // that follow links.
    void visitSubNodes(DMNodeVisitorInterface& visitor) override;

    virtual void cleanSubNodes() = 0;

    // A bound on rounds of cleaning that keep making a node dirty again
    // (an event that writes what it watches, for example): after that many
    // the node counts as clean, so neither a caller nor idle cleaning spins.
    static constexpr int kMaxCleanRounds = 100;

protected:
    // The common step of findDirtySubNode over one child: dirty data nodes
    // are cleaned at once; a dirty other node is returned unless the
    // current descent already passed it.
    static Node* dirtyCandidate(Node* child);
    // Part of the destruction: lets go of the child and deletes it when
    // this composite is its primary owner and nobody else is deleting it.
    // Entries: how often the child stood in this composite (each entry is
    // one owner entry of the child).
    void releaseChild(Node* child, std::size_t entries = 1);
    // A copy of a child this composite alone holds; null for a child it
    // shares with another owner or that cannot be copied.
    Node* cloneOwnChild(const Node* child) const;
    void markDataChanged();
};
