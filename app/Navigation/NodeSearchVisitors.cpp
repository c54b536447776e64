/*
 * Implements the navigation tree searches. Each call operator first resets the result. The
 * downward and upward searches then run a loop: step tests one node and stores the next one in
 * m_next, and wrap handles arrival at the top. The others dispatch on the start's kind through
 * Accept. m_start, m_found, m_next and m_topVisits hold the state of one run, so one visitor
 * object runs one search at a time. The record and group searches climb by calling Accept on each
 * parent until a node kind sets m_found or the root ends the climb.
 */
#include "app/Navigation/NodeSearchVisitors.h"

#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TreeWalks.h"

// ---- by dialog id -------------------------------------------------------------

cRef<cTDLNode> cTDLNodeVisitorFindDlgId::operator()(cRef<cTDLNode> start) {
    // Resetting first lets one visitor be reused; Accept sends the start to the Visit overload for
    // its kind.
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}

void cTDLNodeVisitorFindDlgId::Visit(cTDLNode* node) { m_found = Search(node); }
// A guide start yields nothing, whatever its children hold.
void cTDLNodeVisitorFindDlgId::Visit(cTDLNodeGuide*) { m_found = nullptr; }

cRef<cTDLNode> cTDLNodeVisitorFindDlgId::Search(cRef<cTDLNode> start) {
    if (start == nullptr) return nullptr;
    // SearchRecursive from the first child covers every child's branch, because it moves on to the
    // following siblings before it climbs back to the start.
    cRef<cTDLNode> found = SearchRecursive(start->GetFirstChild());
    if (found != nullptr) return found;
    for (cRef<cTDLNode> sibling = start->GetSuccessor(); sibling != nullptr; sibling = sibling->GetSuccessor())
        if (sibling->GetDialogId() == m_dialogId) return sibling;
    return nullptr;
}

cRef<cTDLNode> cTDLNodeVisitorFindDlgId::SearchRecursive(cRef<cTDLNode> node) {
    // Pre-order over the node's branch and those of its following
    // siblings, stepping instead of calling itself.
    cTDLNode* at = nodeOf(node);
    // The walk ends when it climbs back to the parent of the first node, so only that node's
    // branch and the branches of its following siblings are searched; without a parent the top is
    // null, and climbing past the root ends the walk the same way.
    cTDLNode* const top = at ? at->parentNode() : nullptr;
    while (at) {
        if (at->GetDialogId() == m_dialogId) return at;
        if (cTDLNode* first = at->firstChildNode()) {
            at = first;
            continue;
        }
        // Example: start S with children A (with child B) and C gives the order A, B, back up to
        // A, across to C, then up to S, which is the top, so the result is null.
        while (at && !at->nextSiblingNode()) {
            at = at->parentNode();
            if (at == top) return nullptr;
        }
        if (at) at = at->nextSiblingNode();
    }
    return nullptr;
}

// ---- downwards ------------------------------------------------------------------

cTDLNode* cTDLNodeVisitorFindDown::oneDownIgnoringChildren(cTDLNode* node) {
    if (!node) return nullptr;
    if (cTDLNode* next = node->nextSiblingNode()) return next;
    cTDLNode* parent = node->parentNode();
    // The climb stops below the node without a parent. The result is the next sibling of the
    // nearest ancestor that has one, else the top itself; e.g. X, last child of P, which is the
    // last child of root R, gives R.
    while (parent && parent->parentNode()) {
        if (cTDLNode* next = parent->nextSiblingNode()) return next;
        parent = parent->parentNode();
    }
    // Null only when the node itself has no parent.
    return parent;
}

cTDLNode* cTDLNodeVisitorFindDown::oneDown(cTDLNode* node) {
    if (!node) return nullptr;
    // Children come before siblings, which makes the walk pre-order.
    if (cTDLNode* first = node->firstChildNode()) return first;
    return oneDownIgnoringChildren(node);
}

cRef<cTDLNode> cTDLNodeVisitorFindDown::OneDown(cRef<cTDLNode> node) { return oneDown(nodeOf(node)); }

cRef<cTDLNode> cTDLNodeVisitorFindDown::OneDownIgnoreChildren(cRef<cTDLNode> node) {
    return oneDownIgnoringChildren(nodeOf(node));
}

cRef<cTDLNode> cTDLNodeVisitorFindDown::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start == nullptr) return nullptr;
    m_start = start;
    m_topVisits = 0;
    // The start's own children come first, whatever the start's visibility; the start itself is
    // never tested.
    cTDLNode* node = oneDown(nodeOf(start));
    while (node) {
        // Cleared each round, so a step that matches or meets the start leaves null and ends the
        // loop.
        m_next = nullptr;
        // Every kind but the top takes the same step; the top ends or
        // restarts the pass whatever its kind.
        if (node->parentNode())
            step(node, false);
        else
            wrap(node);
        node = m_next;
    }
    // Dropping the start releases the count held during the run.
    m_start = nullptr;
    return m_found;
}

void cTDLNodeVisitorFindDown::Visit(cTDLRoot* node) { wrap(node); }

void cTDLNodeVisitorFindDown::wrap(cTDLNode* top) {
    // Coming to the top a second time, or back to a top that was the
    // start, the whole tree has been seen.
    if (m_start == top || ++m_topVisits > 1) return;
    // Only a visible and available top-level child may resume the walk, and it goes to step marked
    // as already checked.
    cTDLNode* first = top->firstChildNode();
    while (first && !IsVisibleAndAvailable(*first)) first = first->nextSiblingNode();
    // With no such child, m_next stays null and the search ends without a hit.
    if (first) step(first, true);
}

void cTDLNodeVisitorFindDown::step(cTDLNode* node, bool reachable) {
    // Coming back to the start means a full pass found nothing.
    if (!node || m_start == node) return;
    if (reachable || IsVisibleAndAvailable(*node)) {
        if ((*m_condition)(node)) {
            m_found = node;
            return;
        }
        // A checked node that fails the condition is entered; a hidden or unavailable node is
        // passed over with its whole branch.
        m_next = oneDown(node);
    } else {
        m_next = oneDownIgnoringChildren(node);
    }
}

// ---- upwards --------------------------------------------------------------------

cTDLNode* cTDLNodeVisitorFindUp::veryLastChild(cTDLNode* node) {
    // Down the last visible and available children as far as they go.
    while (node) {
        cTDLNode* child = node->lastChildNode();
        while (child && !IsVisibleAndAvailable(*child)) child = child->previousSiblingNode();
        if (!child) break;
        node = child;
    }
    // A node without visible and available children is its own result.
    return node;
}

cTDLNode* cTDLNodeVisitorFindUp::oneUp(cTDLNode* node) {
    if (!node) return nullptr;
    cTDLNode* previous = node->previousSiblingNode();
    while (previous && !IsVisibleAndAvailable(*previous)) previous = previous->previousSiblingNode();
    // The parent is taken without a visibility check; a node with neither a previous sibling nor a
    // parent gives null, so a search that starts at the top ends at once without a hit.
    return previous ? veryLastChild(previous) : node->parentNode();
}

cRef<cTDLNode> cTDLNodeVisitorFindUp::GetVeryLastChild(cRef<cTDLNode> node) { return veryLastChild(nodeOf(node)); }

cRef<cTDLNode> cTDLNodeVisitorFindUp::OneUp(cRef<cTDLNode> node) { return oneUp(nodeOf(node)); }

cRef<cTDLNode> cTDLNodeVisitorFindUp::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start == nullptr) return nullptr;
    m_start = start;
    m_topVisits = 0;
    // Unlike the downward walk, the start's branch is not entered: the first candidate lies before
    // the start.
    cTDLNode* node = oneUp(nodeOf(start));
    while (node) {
        m_next = nullptr;
        if (node->parentNode())
            step(node);
        else
            wrap(node);
        node = m_next;
    }
    m_start = nullptr;
    return m_found;
}

void cTDLNodeVisitorFindUp::Visit(cTDLRoot* node) { wrap(node); }

void cTDLNodeVisitorFindUp::wrap(cTDLNode* top) {
    // The first arrival at the top jumps to the deepest last node; a second arrival ends the walk.
    if (++m_topVisits > 1) return;
    // Without visible children this is the top itself, tested like any
    // node; the step up from the top then ends the walk.
    step(veryLastChild(top));
}

void cTDLNodeVisitorFindUp::step(cTDLNode* node) {
    // Meeting the start again ends the pass without a hit.
    if (!node || m_start == node) return;
    if ((*m_condition)(node)) {
        m_found = node;
        return;
    }
    m_next = oneUp(node);
}

// ---- among the ancestors and the following siblings -------------------------------

cRef<cTDLNode> cTDLNodeVisitorFindParent::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}


bool cTDLNodeVisitorFindParent::SearchParent(cRef<cTDLNode> node) {
    // The root is tested too; the loop ends when GetParent gives null.
    for (; node != nullptr; node = node->GetParent()) {
        if ((*m_condition)(node)) {
            m_found = node;
            return true;
        }
    }
    return false;
}

cRef<cTDLNode> cTDLNodeVisitorFindSuccessors::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}


bool cTDLNodeVisitorFindSuccessors::SearchSuccessors(cRef<cTDLNode> node) {
    if (node == nullptr) return false;
    for (cRef<cTDLNode> sibling = node->GetSuccessor(); sibling != nullptr; sibling = sibling->GetSuccessor()) {
        // Example: with siblings A, B and C after the start, where B fails the run condition, only
        // A is checked against the target, so C is never found.
        if (!(*m_run)(sibling)) return false;
        if ((*m_target)(sibling)) {
            m_found = sibling;
            return true;
        }
    }
    return false;
}

// ---- the enclosing record and group ---------------------------------------------

cRef<cTDLNode> cTDLNodeVisitorFindMultiChildParent::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}

void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNode* node) {
    // A plain node hands the search to its parent, which dispatches again by kind, so the climb
    // stops at the first record or placeholder, or at the root.
    if (cTDLNode* parent = node->parentNode()) parent->Accept(*this);
}
// The root ends the climb with m_found still null.
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLRoot*) {}
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNodeMultiChild* node) { m_found = node; }
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNodeMultiVirtual* node) { m_found = node; }

cRef<cTDLNode> cTDLNodeVisitorFindParentMultiNode::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}

void cTDLNodeVisitorFindParentMultiNode::FindMultiNodeParent(cRef<cTDLNode> node) {
    // A plain start climbs from its parent; a cTDLNodeMulti start is dispatched to its own Visit
    // by operator() and is found itself.
    if (cTDLNode* parent = node != nullptr ? nodeOf(node)->parentNode() : nullptr) parent->Accept(*this);
}

void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLRoot*) {}
void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLNodeMulti* node) { m_found = node; }
