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

#include "app/Navigation/TDLNode.h"

template <class Test, class Action>
void CallAndRecurse(cRef<cTDLNode> node, Test test, Action action) {
    if (node == nullptr || !test(node)) return;
    action(node);
    for (unsigned int i = 0; i < node->GetChildCount(); ++i) CallAndRecurse(node->GetChild(i), test, action);
}

template <class Test, class Action>
void RecurseAndCall(cRef<cTDLNode> node, Test test, Action action) {
    if (node == nullptr || !test(node)) return;
    for (unsigned int i = 0; i < node->GetChildCount(); ++i) RecurseAndCall(node->GetChild(i), test, action);
    action(node);
}

bool True(cRef<cTDLNode> node);
// The cached visibility and availability of the last refresh.
bool VisibleAndAvailable(cRef<cTDLNode> node);
bool Refresh(cRef<cTDLNode> node);
bool ResetOldData(cRef<cTDLNode> node);
// One step of the state roll-up: the node takes the sum of the inherit
// states of its visible, available children that are no placeholder.
void UpdateStates(cRef<cTDLNode> node);
