/*
 * Keeps an expression's value and evaluates it again only when needed: the constructor and
 * reConnect attach to the base node and, through scanExpression, to the node each path of the text
 * names. notifyDirty and notifyDelete clear m_clean, and get evaluates the text again only while
 * m_clean is clear. The flag is the only state that links the notifications to get.
 */
#include "datamodel/interpreter/expression/DMExpressionObserver.h"

#include "datamodel/interpreter/expression/DMInterpreterNodeIterator.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/Node.h"

namespace {
// A notification that arrives while the text is evaluated asks for one more
// evaluation; nodes that keep changing on every read cannot keep get busy.
constexpr int kMaxEvaluationsPerGet = 2;
}  // namespace

DMExpressionObserver::DMExpressionObserver(const std::string& text, Node* baseNode, DMIVariable* variables)
    : m_text(text), m_pBaseNode(baseNode), m_pVariables(variables), m_clean(false) {
    // Without a base node nothing is watched, and get evaluates with a null schema context.
    if (m_pBaseNode) {
        m_pBaseNode->attach(this);
        scanExpression();
    }
}

DMExpressionObserver::~DMExpressionObserver() {
    if (m_pBaseNode) m_pBaseNode->detach(this);
}

void DMExpressionObserver::scanExpression() {
    DMInterpreterNodeIterator references(m_text.c_str());
    while (NDX* path = references()) {
        Node* node = m_pBaseNode->getNode(*path);
        if (!node) break;
        attachToNode(node);
    }
}

void DMExpressionObserver::notifyDirty(Node* node) {
    if (node != m_pBaseNode) m_clean = false;
}

void DMExpressionObserver::notifyClean(Node*) {}

bool DMExpressionObserver::notifyStructureChanged(Node*) { return false; }

// Paths are resolved from the base node, so losing it drops every watch; a later get still
// evaluates, with no node and no context.
void DMExpressionObserver::notifyDelete(Node* node) {
    if (node && node == m_pBaseNode) {
        m_pBaseNode = nullptr;
        detachAll();
        m_clean = false;
    } else if (isAttachedToNode(node)) {
        m_clean = false;
        DMMultiNodeObserverAdapter::notifyDelete(node);
    }
}

void DMExpressionObserver::reConnect(Node* baseNode) {
    if (baseNode == m_pBaseNode) return;
    if (m_pBaseNode) m_pBaseNode->detach(this);
    m_pBaseNode = baseNode;
    if (m_pBaseNode) m_pBaseNode->attach(this);
    // Old references are dropped before the new base node's paths are scanned, so nodes of the
    // previous base no longer mark the value stale.
    detachAll();
    if (m_pBaseNode) scanExpression();
    // The value belongs to the previous base node.
    m_clean = false;
}

bool DMExpressionObserver::allRefsAreClean() const {
    if (m_clean) return true;
    for (const Node* node : m_nodes)
        if (node->status() & (Node::STATUS_DIRTY | Node::STATUS_EVALUATING)) return false;
    return true;
}

DataType DMExpressionObserver::get() {
    for (int pass = 0; !m_clean && pass < kMaxEvaluationsPerGet; ++pass) {
        // m_clean is set before evaluating, so a notifyDirty raised during evaluation clears it
        // and asks for a second pass; after two passes the value is returned even if it is still
        // stale.
        m_clean = true;
        DMSchemaContext* context = m_pBaseNode ? &m_pBaseNode->getSchemaContext() : nullptr;
        m_value = Expression(context, m_pBaseNode, m_pVariables, m_text.c_str());
    }
    return m_value;
}
