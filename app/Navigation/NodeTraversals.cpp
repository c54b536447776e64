/*
 * Provides pre-order and post-order visitor walks over a node's branch, optionally limited to
 * visible and available nodes, and functors that find the first visible and available node among a
 * node's children or siblings.
 */
#include "app/Navigation/NodeTraversals.h"

bool IsVisibleAndAvailable(const cTDLNode& node) { return node.IsVisible() && node.IsAvailable(); }

namespace {

bool reachable(const cRef<cTDLNode>& node) { return IsVisibleAndAvailable(*node); }

// The first node from `node` on, stepping with `next`, that is visible
// and available.
template <class Step>
cRef<cTDLNode> firstReachable(cRef<cTDLNode> node, Step next) {
    while (node != nullptr && !reachable(node)) node = next(node);
    return node;
}

// Step functions for firstReachable; they move along the siblings until null.
cRef<cTDLNode> successor(const cRef<cTDLNode>& node) { return node->GetSuccessor(); }
cRef<cTDLNode> predecessor(const cRef<cTDLNode>& node) { return node->GetPredecessor(); }

template <bool onlyReachable>
void visitFirst(cRef<cTDLNode> node, cTDLNodeVisitor& visitor) {
    // With onlyReachable, a hidden or unavailable node cuts off its whole branch, visible
    // descendants included.
    if (node == nullptr || (onlyReachable && !reachable(node))) return;
    // The node is visited before its children, which gives pre-order.
    node->Accept(visitor);
    // The end is asked anew after each child.
    for (unsigned int i = 0; i < node->GetChildCount(); ++i) visitFirst<onlyReachable>(node->GetChild(i), visitor);
}

template <bool onlyReachable>
void visitLast(cRef<cTDLNode> node, cTDLNodeVisitor& visitor) {
    if (node == nullptr || (onlyReachable && !reachable(node))) return;
    for (unsigned int i = 0; i < node->GetChildCount(); ++i) visitLast<onlyReachable>(node->GetChild(i), visitor);
    // The children come first here, so each node is visited after its whole branch.
    node->Accept(visitor);
}

}  // namespace

void VisitAndRecurse(cRef<cTDLNode> node, cTDLNodeVisitor& visitor) { visitFirst<false>(node, visitor); }
void RecurseAndVisit(cRef<cTDLNode> node, cTDLNodeVisitor& visitor) { visitLast<false>(node, visitor); }
void VisitAndRecurseVisibleAvailable(cRef<cTDLNode> node, cTDLNodeVisitor& visitor) {
    visitFirst<true>(node, visitor);
}
void RecurseAndVisitVisibleAvailable(cRef<cTDLNode> node, cTDLNodeVisitor& visitor) {
    visitLast<true>(node, visitor);
}

cRef<cTDLNode> cTDLNodeGetFirstVisibleAvailableChild::operator()(cRef<cTDLNode> node) {
    // Moves forward from the first child; null for a null node or when no child is visible and
    // available.
    return node == nullptr ? nullptr : firstReachable(node->GetFirstChild(), successor);
}

cRef<cTDLNode> cTDLNodeGetLastVisibleAvailableChild::operator()(cRef<cTDLNode> node) {
    // The same scan from the last child backwards, so the result is the last reachable child.
    return node == nullptr ? nullptr : firstReachable(node->GetLastChild(), predecessor);
}

cRef<cTDLNode> cTDLNodeGetVisibleAvailablePredecessor::operator()(cRef<cTDLNode> node) {
    // The node itself is never a candidate; only the siblings before it are scanned.
    return node == nullptr ? nullptr : firstReachable(node->GetPredecessor(), predecessor);
}

cRef<cTDLNode> cTDLNodeGetVisibleAvailableSuccessor::operator()(cRef<cTDLNode> node) {
    return node == nullptr ? nullptr : firstReachable(node->GetSuccessor(), successor);
}
