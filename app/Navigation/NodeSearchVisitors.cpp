#include "app/Navigation/NodeSearchVisitors.h"

#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDLNodeGuide.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"

// ---- by dialog id -------------------------------------------------------------

cRef<cTDLNode> cTDLNodeVisitorFindDlgId::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}

void cTDLNodeVisitorFindDlgId::Visit(cTDLNode* node) { m_found = Search(node); }
void cTDLNodeVisitorFindDlgId::Visit(cTDLRoot* node) { m_found = Search(node); }
void cTDLNodeVisitorFindDlgId::Visit(cTDLNodeGuide*) { m_found = nullptr; }
void cTDLNodeVisitorFindDlgId::Visit(cTDLNodeMulti* node) { m_found = Search(node); }
void cTDLNodeVisitorFindDlgId::Visit(cTDLNodeMultiChild* node) { m_found = Search(node); }
void cTDLNodeVisitorFindDlgId::Visit(cTDLNodeMultiVirtual* node) { m_found = Search(node); }

cRef<cTDLNode> cTDLNodeVisitorFindDlgId::Search(cRef<cTDLNode> start) {
    if (start == nullptr) return nullptr;
    cRef<cTDLNode> found = SearchRecursive(start->GetFirstChild());
    if (found != nullptr) return found;
    for (cRef<cTDLNode> sibling = start->GetSuccessor(); sibling != nullptr; sibling = sibling->GetSuccessor())
        if (sibling->GetDialogId() == m_dialogId) return sibling;
    return nullptr;
}

cRef<cTDLNode> cTDLNodeVisitorFindDlgId::SearchRecursive(cRef<cTDLNode> node) {
    // Pre-order over the node's branch and those of its following
    // siblings, stepping instead of calling itself.
    cTDLNode* const top = node != nullptr ? node->GetParent().GetPtr() : nullptr;
    while (node != nullptr) {
        if (node->GetDialogId() == m_dialogId) return node;
        if (node->HasChildren()) {
            node = node->GetFirstChild();
            continue;
        }
        while (node != nullptr && !node->HasSuccessor()) {
            node = node->GetParent();
            if (node == top) return nullptr;
        }
        if (node != nullptr) node = node->GetSuccessor();
    }
    return nullptr;
}

// ---- downwards ------------------------------------------------------------------

cRef<cTDLNode> cTDLNodeVisitorFindDown::OneDown(cRef<cTDLNode> node) {
    if (node == nullptr) return nullptr;
    if (node->HasChildren()) return node->GetFirstChild();
    return OneDownIgnoreChildren(node);
}

cRef<cTDLNode> cTDLNodeVisitorFindDown::OneDownIgnoreChildren(cRef<cTDLNode> node) {
    if (node == nullptr) return nullptr;
    if (node->HasSuccessor()) return node->GetSuccessor();
    cRef<cTDLNode> parent = node->GetParent();
    while (parent != nullptr && parent->HasParent()) {
        if (parent->HasSuccessor()) return parent->GetSuccessor();
        parent = parent->GetParent();
    }
    return parent;
}

cRef<cTDLNode> cTDLNodeVisitorFindDown::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start == nullptr) return nullptr;
    m_start = start;
    m_topVisits = 0;
    cRef<cTDLNode> node = OneDown(start);
    while (node != nullptr) {
        m_next = nullptr;
        // The top ends or restarts the pass whatever its kind.
        if (node->HasParent())
            node->Accept(*this);
        else
            wrap(node.GetPtr());
        node = m_next;
    }
    m_start = nullptr;
    return m_found;
}

void cTDLNodeVisitorFindDown::Visit(cTDLRoot* node) { wrap(node); }
void cTDLNodeVisitorFindDown::Visit(cTDLNodeGuide* node) { step(node, false); }
void cTDLNodeVisitorFindDown::Visit(cTDLNodeMulti* node) { step(node, false); }
void cTDLNodeVisitorFindDown::Visit(cTDLNodeMultiChild* node) { step(node, false); }
void cTDLNodeVisitorFindDown::Visit(cTDLNodeMultiVirtual* node) { step(node, false); }

void cTDLNodeVisitorFindDown::wrap(cTDLNode* top) {
    // Coming to the top a second time, or back to a top that was the
    // start, the whole tree has been seen.
    if (m_start == top || ++m_topVisits > 1) return;
    cRef<cTDLNode> first = cTDLNodeGetFirstVisibleAvailableChild()(top);
    if (first != nullptr) step(first.GetPtr(), true);
}

void cTDLNodeVisitorFindDown::step(cTDLNode* node, bool reachable) {
    if (!node || m_start == node) return;
    if (reachable || IsVisibleAndAvailable(*node)) {
        if ((*m_condition)(node)) {
            m_found = node;
            return;
        }
        m_next = OneDown(node);
    } else {
        m_next = OneDownIgnoreChildren(node);
    }
}

// ---- upwards --------------------------------------------------------------------

cRef<cTDLNode> cTDLNodeVisitorFindUp::GetVeryLastChild(cRef<cTDLNode> node) {
    cRef<cTDLNode> last = node;
    cTDLNodeGetLastVisibleAvailableChild lastChild;
    while (last != nullptr) {
        cRef<cTDLNode> child = lastChild(last);
        if (child == nullptr) break;
        last = child;
    }
    return last;
}

cRef<cTDLNode> cTDLNodeVisitorFindUp::OneUp(cRef<cTDLNode> node) {
    if (node == nullptr) return nullptr;
    cRef<cTDLNode> previous = cTDLNodeGetVisibleAvailablePredecessor()(node);
    if (previous != nullptr) return GetVeryLastChild(previous);
    return node->GetParent();
}

cRef<cTDLNode> cTDLNodeVisitorFindUp::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start == nullptr) return nullptr;
    m_start = start;
    m_topVisits = 0;
    cRef<cTDLNode> node = OneUp(start);
    while (node != nullptr) {
        m_next = nullptr;
        if (node->HasParent())
            node->Accept(*this);
        else
            wrap(node.GetPtr());
        node = m_next;
    }
    m_start = nullptr;
    return m_found;
}

void cTDLNodeVisitorFindUp::Visit(cTDLRoot* node) { wrap(node); }
void cTDLNodeVisitorFindUp::Visit(cTDLNodeGuide* node) { step(node); }
void cTDLNodeVisitorFindUp::Visit(cTDLNodeMulti* node) { step(node); }
void cTDLNodeVisitorFindUp::Visit(cTDLNodeMultiChild* node) { step(node); }
void cTDLNodeVisitorFindUp::Visit(cTDLNodeMultiVirtual* node) { step(node); }

void cTDLNodeVisitorFindUp::wrap(cTDLNode* top) {
    if (++m_topVisits > 1) return;
    // Without visible children this is the top itself, tested like any
    // node; OneUp of the top then ends the walk.
    step(GetVeryLastChild(top).GetPtr());
}

void cTDLNodeVisitorFindUp::step(cTDLNode* node) {
    if (!node || m_start == node) return;
    if ((*m_condition)(node)) {
        m_found = node;
        return;
    }
    m_next = OneUp(node);
}

// ---- among the ancestors and the following siblings -------------------------------

cRef<cTDLNode> cTDLNodeVisitorFindParent::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}

void cTDLNodeVisitorFindParent::Visit(cTDLRoot* node) { SearchParent(node); }
void cTDLNodeVisitorFindParent::Visit(cTDLNodeGuide* node) { SearchParent(node); }
void cTDLNodeVisitorFindParent::Visit(cTDLNodeMulti* node) { SearchParent(node); }
void cTDLNodeVisitorFindParent::Visit(cTDLNodeMultiChild* node) { SearchParent(node); }
void cTDLNodeVisitorFindParent::Visit(cTDLNodeMultiVirtual* node) { SearchParent(node); }

bool cTDLNodeVisitorFindParent::SearchParent(cRef<cTDLNode> node) {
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

void cTDLNodeVisitorFindSuccessors::Visit(cTDLRoot* node) { SearchSuccessors(node); }
void cTDLNodeVisitorFindSuccessors::Visit(cTDLNodeGuide* node) { SearchSuccessors(node); }
void cTDLNodeVisitorFindSuccessors::Visit(cTDLNodeMulti* node) { SearchSuccessors(node); }
void cTDLNodeVisitorFindSuccessors::Visit(cTDLNodeMultiChild* node) { SearchSuccessors(node); }
void cTDLNodeVisitorFindSuccessors::Visit(cTDLNodeMultiVirtual* node) { SearchSuccessors(node); }

bool cTDLNodeVisitorFindSuccessors::SearchSuccessors(cRef<cTDLNode> node) {
    if (node == nullptr) return false;
    for (cRef<cTDLNode> sibling = node->GetSuccessor(); sibling != nullptr; sibling = sibling->GetSuccessor()) {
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

void cTDLNodeVisitorFindMultiChildParent::climb(cTDLNode* node) {
    if (cTDLNode* parent = node->GetParent().GetPtr()) parent->Accept(*this);
}

void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNode* node) { climb(node); }
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLRoot*) {}
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNodeGuide* node) { climb(node); }
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNodeMulti* node) { climb(node); }
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNodeMultiChild* node) { m_found = node; }
void cTDLNodeVisitorFindMultiChildParent::Visit(cTDLNodeMultiVirtual* node) { m_found = node; }

cRef<cTDLNode> cTDLNodeVisitorFindParentMultiNode::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}

void cTDLNodeVisitorFindParentMultiNode::FindMultiNodeParent(cRef<cTDLNode> node) {
    cRef<cTDLNode> parent = node != nullptr ? node->GetParent() : nullptr;
    if (parent != nullptr) parent->Accept(*this);
}

void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLNode* node) { FindMultiNodeParent(node); }
void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLRoot*) {}
void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLNodeGuide* node) { FindMultiNodeParent(node); }
void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLNodeMulti* node) { m_found = node; }
void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLNodeMultiChild* node) { FindMultiNodeParent(node); }
void cTDLNodeVisitorFindParentMultiNode::Visit(cTDLNodeMultiVirtual* node) { FindMultiNodeParent(node); }

cRef<cTDLNode> cTDLNodeVisitorFindMultiParent::operator()(cRef<cTDLNode> start) {
    m_found = nullptr;
    if (start != nullptr) start->Accept(*this);
    return m_found;
}

void cTDLNodeVisitorFindMultiParent::climb(cTDLNode* node) {
    if (cTDLNode* parent = node->GetParent().GetPtr()) parent->Accept(*this);
}

void cTDLNodeVisitorFindMultiParent::Visit(cTDLNode* node) { climb(node); }
void cTDLNodeVisitorFindMultiParent::Visit(cTDLRoot*) {}
void cTDLNodeVisitorFindMultiParent::Visit(cTDLNodeGuide* node) { climb(node); }
void cTDLNodeVisitorFindMultiParent::Visit(cTDLNodeMulti* node) { m_found = node; }
void cTDLNodeVisitorFindMultiParent::Visit(cTDLNodeMultiChild* node) { climb(node); }
void cTDLNodeVisitorFindMultiParent::Visit(cTDLNodeMultiVirtual* node) { climb(node); }
