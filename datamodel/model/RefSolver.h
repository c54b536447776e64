#pragma once
// Replaces the reference placeholders of a subtree by the nodes their paths
// name. A placeholder whose target does not exist stays in place (its value
// is its path text); passes are repeated while they make progress, so
// chains of references defined in any order are resolved.
//
// A placeholder that names a node holding it, at any depth, would make the
// tree contain itself and every walk through it endless: it is never
// resolved, and cyclic() tells the caller, for whom the tree is damaged.

#include "datamodel/model/DMNodeVisitor.h"

class RefSolver : public DMNodeVisitorInterface {
public:
    // Resets the counters and visits the subtree once.
    void resolveRefs(Node* node);
    // Repeats resolveRefs while a pass resolved something and left
    // something unresolved; the number of passes made.
    int resolveAll(Node* node);
    // Handles every placeholder among the node's children.
    void onEnter(Node* node) override;

    int resolved() const { return m_resolved; }
    int unresolved() const { return m_unresolved; }
    // Placeholders that could be neither replaced nor put back and were
    // deleted; a tree that lost one is incomplete.
    int lost() const { return m_lost; }
    // Placeholders that name a node holding them.
    int cyclic() const { return m_cyclic; }

    // Whether the target is the holder or holds it, at any depth: connecting
    // the target into the holder would close a cycle.
    static bool wouldEnclose(const Node* holder, const Node* target);

private:
    // Whether the placeholder left the node's children for good.
    bool resolveChild(Node* node, Node* placeholder);

    int m_resolved = 0;
    int m_unresolved = 0;
    int m_lost = 0;
    int m_cyclic = 0;
};
