#pragma once
// The search behind every "which node shows this" question of the
// navigation manager: pre-order from the node, where a node the predicate
// refuses is skipped with its whole branch, and the first admitted node the
// condition matches is the answer. Each child is searched with its own
// copies of predicate and condition, so a condition that keeps state on
// the way down (the record number of a jump) starts each branch afresh.

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TreeWalks.h"

template <class Admit, class Match>
cRef<cTDLNode> Find(const cRef<cTDLNode>& node, Admit admit, Match match) {
    if (node == nullptr || !admit(node)) return nullptr;
    if (match(node)) return node;
    cTDLNode* parent = nodeOf(node);
    for (auto child = parent->Begin(); child != parent->End(); ++child)
        if (cRef<cTDLNode> found = Find(*child, admit, match); found != nullptr) return found;
    return nullptr;
}
