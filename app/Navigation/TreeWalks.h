#pragma once
// The two walks over a node and its branch, with the tests and steps used
// with them. A test that fails skips the node and its whole branch; null
// nodes are skipped everywhere.
//
// CallAndRecurse acts on a node before its children and reads the child
// list after the action, so children the action added or removed count;
// RecurseAndCall acts after the children (leaves first). Each recursion step
// works on its own copy of the test and the action. The tree refresh runs
// three walks in a row: UpdateTree, Refresh (top-down, since a node's
// visibility reads its parent's) and UpdateStates (bottom-up).
//
// Tests and steps take the node's reference as it lies in its parent: the
// walks hand it on without taking a count of their own for every call.

#include "app/Navigation/TDLNode.h"

// The node behind a reference; the reference being const does not make the
// node so.
inline cTDLNode* nodeOf(const cRef<cTDLNode>& node) { return const_cast<cTDLNode*>(node.GetPtr()); }

template <class Test, class Action>
void CallAndRecurse(const cRef<cTDLNode>& node, Test test, Action action) {
    if (node == nullptr || !test(node)) return;
    // Held: the action may take the node out of its parent.
    const cRef<cTDLNode> keep = node;
    action(keep);
    cTDLNode* parent = nodeOf(keep);
    for (unsigned int i = 0; i < parent->GetChildCount(); ++i) CallAndRecurse(parent->GetChild(i), test, action);
}

template <class Test, class Action>
void RecurseAndCall(const cRef<cTDLNode>& node, Test test, Action action) {
    if (node == nullptr || !test(node)) return;
    cTDLNode* parent = nodeOf(node);
    for (auto child = parent->Begin(); child != parent->End(); ++child) RecurseAndCall(*child, test, action);
    action(node);
}

bool True(const cRef<cTDLNode>& node);
// The cached visibility and availability of the last refresh.
bool VisibleAndAvailable(const cRef<cTDLNode>& node);
bool Refresh(const cRef<cTDLNode>& node);
bool ResetOldData(const cRef<cTDLNode>& node);
// One step of the state roll-up: the node takes the sum of the inherit
// states of its visible, available children that are no placeholder.
void UpdateStates(const cRef<cTDLNode>& node);
// The whole roll-up below a node, as RecurseAndCall with VisibleAndAvailable
// and UpdateStates does it, asking each node once whether it is visible and
// available.
void RollUpStates(cTDLNode* node);
