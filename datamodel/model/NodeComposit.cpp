/*
 * Shared behaviour of composites: cleaning that repeats until the children stop making the node
 * dirty again, visiting, and the release and copy steps that their destructors and clones use.
 */
#include "datamodel/model/NodeComposit.h"

#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeDirtyTrail.h"
#include "datamodel/model/NodeIterator.h"

#include <memory>

void NodeComposit::setClean() {
    // Each round clears the dirty bit before cleaning, so a child that makes this node dirty again
    // starts another round; after kMaxCleanRounds rounds the children are no longer cleaned and
    // the loop ends.
    for (int round = 0; isDirty(); ++round) {
        m_status &= static_cast<std::uint16_t>(~STATUS_DIRTY);
        if (round < kMaxCleanRounds) cleanSubNodes();
        if (!isDirty()) notifyClean(this);
    }
}

void NodeComposit::visitSubNodes(DMNodeVisitorInterface& visitor) {
    std::unique_ptr<NodeIterator> it(createIterator());
    if (!it) return;
    while (Node* child = (*it)()) {
        if (child->isOwner(this) || visitor.doFollowLinks()) visitor.visit(child);
    }
}

Node* NodeComposit::dirtyCandidate(Node* child) {
    if (!child || !child->isDirty()) return nullptr;
    if (child->isDataNode()) {
        child->setClean();
        return nullptr;
    }
    return NodeDirtyTrail::admits(child) ? child : nullptr;
}

void NodeComposit::releaseChild(Node* child, std::size_t entries) {
    if (!child) return;
    // Decided before the disconnects, which may change who the primary owner is.
    const bool owned = child->isOwner(this) && !child->isBeingDestroyed();
    for (std::size_t i = 0; i < entries; ++i) child->disconnectOwner(this);
    if (owned) delete child;
}

Node* NodeComposit::cloneOwnChild(const Node* child) const {
    if (!child->isOwner(this) || child->owners().size() != 1) return nullptr;
    return child->clone();
}

void NodeComposit::markDataChanged() { m_pSchemaContext->getDataFile().setDataState(DataFile::DataChanged); }
