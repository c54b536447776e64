/*
 * Supplies the tests and steps that the tree walks take, plus the state roll-up. UpdateStates sums
 * one level's children as they stand; RollUpStates recurses, so each child is summed only after
 * its own branch.
 */
#include "app/Navigation/TreeWalks.h"

bool True(const cRef<cTDLNode>&) { return true; }

bool VisibleAndAvailable(const cRef<cTDLNode>& node) {
    return node != nullptr && node->IsVisible() && node->IsAvailable();
}

bool Refresh(const cRef<cTDLNode>& node) { return node != nullptr && nodeOf(node)->Refresh(); }

bool ResetOldData(const cRef<cTDLNode>& node) { return node != nullptr && nodeOf(node)->ResetOldData(); }

void UpdateStates(const cRef<cTDLNode>& node) {
    if (node == nullptr) return;
    cTDLNode* parent = nodeOf(node);
    cTDLNodeInheritState sum;
    for (auto child = parent->Begin(); child != parent->End(); ++child) {
        const cTDLNode& c = **child;
        // Placeholders and hidden or unavailable children add nothing to the parent's sum.
        if (c.IsVisible() && c.IsAvailable() && !c.isVirtual()) sum.addInheritState(c.GetInheritState());
    }
    parent->SetInheritedState(sum);
}

namespace {

// The node's branch rolled up; the node itself is known to be visible and
// available.
void rollUp(cTDLNode& node) {
    cTDLNodeInheritState sum;
    for (auto child = node.Begin(); child != node.End(); ++child) {
        cTDLNode& c = *nodeOf(*child);
        // A hidden or unavailable child is skipped together with its whole branch, which keeps its
        // old inherited state.
        if (!c.IsVisible() || !c.IsAvailable()) continue;
        rollUp(c);
        if (!c.isVirtual()) sum.addInheritState(c.GetInheritState());
    }
    node.SetInheritedState(sum);
}

}  // namespace

void RollUpStates(cTDLNode* node) {
    if (node && node->IsVisible() && node->IsAvailable()) rollUp(*node);
}
