#pragma once
// Searches over the navigation tree, each a visitor used once through its
// call operator: a null start always gives null, and so does a search
// without a hit. Nothing here throws of its own accord or changes the tree;
// the tree must not change while a search runs.
//
// The downward and upward searches walk in a loop, not by nested calls, so
// the depth of the tree does not grow the stack, and they end after one
// full pass also when the walk can never come back to its start (the root,
// or a node in a hidden branch).

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeCondition.h"
#include "app/Navigation/TDLNodeVisitor.h"

// The node showing the dialog id in the start's branch (depth first, the
// start itself not compared), else among the start's following siblings
// (not their children). A start at a guide node finds nothing.
class cTDLNodeVisitorFindDlgId : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    explicit cTDLNodeVisitorFindDlgId(unsigned int dialogId) : m_dialogId(dialogId) {}
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    // Every kind but the guide node searches, the root included.
    void Visit(cTDLNode* node) override;
    void Visit(cTDLNodeGuide* node) override;

    cRef<cTDLNode> Search(cRef<cTDLNode> start);
    // The first match in pre-order from the node on: its branch, then the
    // branches of its following siblings.
    cRef<cTDLNode> SearchRecursive(cRef<cTDLNode> node);

private:
    unsigned int m_dialogId;
    cRef<cTDLNode> m_found;
};

// The next node after the start, in pre-order, that is visible and
// available and meets the condition; hidden and unavailable branches are
// not entered (the start's own children are). From the end of the tree the
// walk goes on at the first visible and available top-level node.
class cTDLNodeVisitorFindDown : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    explicit cTDLNodeVisitorFindDown(cRef<cTDLNodeCondition> condition) : m_condition(condition) {}
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    void Visit(cTDLNode* node) override { step(node, false); }
    void Visit(cTDLRoot* node) override;

    // The first child, else the next sibling, else the next sibling of the
    // nearest ancestor below the top that has one, else the top (null for
    // a node without parent).
    static cRef<cTDLNode> OneDown(cRef<cTDLNode> node);
    static cRef<cTDLNode> OneDownIgnoreChildren(cRef<cTDLNode> node);

private:
    // One node of the walk; `reachable` when it is known to be visible and
    // available already.
    void step(cTDLNode* node, bool reachable);
    // The walk came to the top of the tree.
    void wrap(cTDLNode* top);
    static cTDLNode* oneDown(cTDLNode* node);
    static cTDLNode* oneDownIgnoringChildren(cTDLNode* node);

    cRef<cTDLNodeCondition> m_condition;
    // The walk holds the start; the tree does not change while it runs, so
    // it stands on the other nodes without taking counts.
    cRef<cTDLNode> m_start;
    cRef<cTDLNode> m_found;
    cTDLNode* m_next = nullptr;
    int m_topVisits = 0;
};

// The mirror image: the previous node in pre-order that meets the
// condition, stepping only onto visible and available nodes (and up to
// parents), wrapping from the first node to the deepest last one.
class cTDLNodeVisitorFindUp : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    explicit cTDLNodeVisitorFindUp(cRef<cTDLNodeCondition> condition) : m_condition(condition) {}
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    void Visit(cTDLNode* node) override { step(node); }
    void Visit(cTDLRoot* node) override;

    // The deepest last node of the previous visible and available sibling,
    // else the parent.
    static cRef<cTDLNode> OneUp(cRef<cTDLNode> node);
    // Down the last visible and available children as far as they go.
    static cRef<cTDLNode> GetVeryLastChild(cRef<cTDLNode> node);

private:
    void step(cTDLNode* node);
    void wrap(cTDLNode* top);
    static cTDLNode* oneUp(cTDLNode* node);
    static cTDLNode* veryLastChild(cTDLNode* node);

    cRef<cTDLNodeCondition> m_condition;
    cRef<cTDLNode> m_start;
    cRef<cTDLNode> m_found;
    cTDLNode* m_next = nullptr;
    int m_topVisits = 0;
};

// The nearest node from the start upwards, start and root included, that
// meets the condition; visibility plays no part.
class cTDLNodeVisitorFindParent : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    explicit cTDLNodeVisitorFindParent(cRef<cTDLNodeCondition> condition) : m_condition(condition) {}
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    void Visit(cTDLNode* node) override { SearchParent(node); }

    bool SearchParent(cRef<cTDLNode> node);

private:
    cRef<cTDLNodeCondition> m_condition;
    cRef<cTDLNode> m_found;
};

// Among the start's following siblings, the first that meets the target
// condition; the search stops at the first sibling failing the run
// condition (tested first).
class cTDLNodeVisitorFindSuccessors : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    cTDLNodeVisitorFindSuccessors(cRef<cTDLNodeCondition> target, cRef<cTDLNodeCondition> run)
        : m_target(target), m_run(run) {}
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    void Visit(cTDLNode* node) override { SearchSuccessors(node); }

    bool SearchSuccessors(cRef<cTDLNode> node);

private:
    cRef<cTDLNodeCondition> m_target;
    cRef<cTDLNodeCondition> m_run;
    cRef<cTDLNode> m_found;
};

// The record (or placeholder) at or above the start.
class cTDLNodeVisitorFindMultiChildParent : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    // Every other kind climbs to its parent.
    void Visit(cTDLNode* node) override;
    void Visit(cTDLRoot* node) override;
    void Visit(cTDLNodeMultiChild* node) override;
    void Visit(cTDLNodeMultiVirtual* node) override;

private:
    cRef<cTDLNode> m_found;
};

// The repeated-record group at or above the start.
class cTDLNodeVisitorFindParentMultiNode : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    // Every other kind climbs to its parent.
    void Visit(cTDLNode* node) override { FindMultiNodeParent(node); }
    void Visit(cTDLRoot* node) override;
    void Visit(cTDLNodeMulti* node) override;

    void FindMultiNodeParent(cRef<cTDLNode> node);

private:
    cRef<cTDLNode> m_found;
};

// The same answer by the same climb.
class cTDLNodeVisitorFindMultiParent : public cTDLNodeVisitorFindParentMultiNode {};
