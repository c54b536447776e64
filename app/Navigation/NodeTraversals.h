#pragma once
// Whole-branch traversals with a visitor, and the sibling functors that pass
// over hidden and unavailable nodes. "Visible and available" asks
// IsVisible first and IsAvailable only for a visible node.

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeVisitor.h"

// Pre-order: the node, then each child's branch.
void VisitAndRecurse(cRef<cTDLNode> node, cTDLNodeVisitor& visitor);
// Post-order: each child's branch, then the node.
void RecurseAndVisit(cRef<cTDLNode> node, cTDLNodeVisitor& visitor);
// The same, skipping every node that is not visible and available together
// with its branch (its following siblings are still walked).
void VisitAndRecurseVisibleAvailable(cRef<cTDLNode> node, cTDLNodeVisitor& visitor);
void RecurseAndVisitVisibleAvailable(cRef<cTDLNode> node, cTDLNodeVisitor& visitor);

bool IsVisibleAndAvailable(const cTDLNode& node);

// From the first child onwards, the first visible and available one.
class cTDLNodeGetFirstVisibleAvailableChild : public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> node) override;
};

// From the last child backwards.
class cTDLNodeGetLastVisibleAvailableChild : public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> node) override;
};

// From the previous sibling backwards.
class cTDLNodeGetVisibleAvailablePredecessor : public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> node) override;
};

// From the next sibling onwards.
class cTDLNodeGetVisibleAvailableSuccessor : public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> node) override;
};
