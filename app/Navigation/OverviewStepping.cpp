/*
 * Implements the overview's forward and backward step as visitors dispatched on the kind of the
 * node. operator() clears the result and lets the start node accept the visitor. Each Visit picks
 * a candidate, and refine passes that candidate through the Step2 visitor, which may replace it by
 * a group's first or last visible record, or by null for the root.
 */
#include "app/Navigation/OverviewStepping.h"

#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"

// ---- forwards ---------------------------------------------------------------

cRef<cTDLNode> cTDLNodeVisitorGoRight::operator()(cRef<cTDLNode> start) {
    m_result = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_result;
}

// The candidate stays the answer unless Step2, visiting it, overwrites m_result through its owner.
void cTDLNodeVisitorGoRight::refine(cRef<cTDLNode> candidate) {
    m_result = candidate;
    if (candidate == nullptr) return;
    cTDLNodeVisitorGoRightStep2 step2(*this);
    candidate->Accept(step2);
}

void cTDLNodeVisitorGoRight::StdGoRight(cTDLNode* node) {
    cRef<cTDLNode> next = cTDLNodeGetVisibleAvailableSuccessor()(node);
    // At the end of a level the parent is taken, and refine turns the root into null.
    refine(next != nullptr ? next : node->GetParent());
}

void cTDLNodeVisitorGoRight::recordRule(cTDLNode* record) {
    // HasSuccessor counts any sibling; the check for visible and available happens in StdGoRight.
    if (record->HasSuccessor()) {
        StdGoRight(record);
        return;
    }
    cRef<cTDLNode> group = record->GetParent();
    if (group == nullptr) return;
    cRef<cTDLNode> next = cTDLNodeGetVisibleAvailableSuccessor()(group);
    if (next != nullptr) {
        refine(next);
        return;
    }
    // When no sibling follows the group either, the step continues from the group's parent as if
    // it were the start; for example, a plain parent yields its own next sibling.
    if (cRef<cTDLNode> parent = group->GetParent(); parent != nullptr) parent->Accept(*this);
}

void cTDLNodeVisitorGoRight::Visit(cTDLRoot*) { m_result = nullptr; }
void cTDLNodeVisitorGoRight::Visit(cTDLNodeMulti* node) {
    m_result = cTDLNodeGetFirstVisibleAvailableChild()(node);
}
void cTDLNodeVisitorGoRight::Visit(cTDLNodeMultiChild* node) { recordRule(node); }
void cTDLNodeVisitorGoRight::Visit(cTDLNodeMultiVirtual* node) { recordRule(node); }

void cTDLNodeVisitorGoRightStep2::Visit(cTDLRoot*) { m_owner.m_result = nullptr; }
void cTDLNodeVisitorGoRightStep2::Visit(cTDLNodeMulti* node) {
    m_owner.m_result = cTDLNodeGetFirstVisibleAvailableChild()(node);
}

// ---- backwards --------------------------------------------------------------

cRef<cTDLNode> cTDLNodeVisitorGoLeft::operator()(cRef<cTDLNode> start) {
    m_result = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_result;
}

void cTDLNodeVisitorGoLeft::refine(cRef<cTDLNode> candidate) {
    m_result = candidate;
    if (candidate == nullptr) return;
    cTDLNodeVisitorGoLeftStep2 step2(*this);
    candidate->Accept(step2);
}

void cTDLNodeVisitorGoLeft::StdGoLeft(cTDLNode* node) {
    cRef<cTDLNode> previous = cTDLNodeGetVisibleAvailablePredecessor()(node);
    refine(previous != nullptr ? previous : node->GetParent());
}

void cTDLNodeVisitorGoLeft::recordRule(cTDLNode* record) {
    cRef<cTDLNode> previous = record->GetPredecessor();
    // Only the direct predecessor is checked. When it is hidden or unavailable, the whole group is
    // stepped past from its own position.
    if (previous != nullptr && IsVisibleAndAvailable(*previous)) {
        StdGoLeft(record);
        return;
    }
    if (cRef<cTDLNode> group = record->GetParent(); group != nullptr) StdGoLeft(group.GetPtr());
}

// Unlike the forward step, stepping backwards from the root gives its first visible child.
void cTDLNodeVisitorGoLeft::Visit(cTDLRoot* node) { m_result = cTDLNodeGetFirstVisibleAvailableChild()(node); }
void cTDLNodeVisitorGoLeft::Visit(cTDLNodeMulti* node) { StdGoLeft(node); }
void cTDLNodeVisitorGoLeft::Visit(cTDLNodeMultiChild* node) { recordRule(node); }
void cTDLNodeVisitorGoLeft::Visit(cTDLNodeMultiVirtual* node) { recordRule(node); }

void cTDLNodeVisitorGoLeftStep2::Visit(cTDLRoot*) { m_owner.m_result = nullptr; }
void cTDLNodeVisitorGoLeftStep2::Visit(cTDLNodeMulti* node) {
    m_owner.m_result = cTDLNodeGetLastVisibleAvailableChild()(node);
}
