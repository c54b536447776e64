/*
 * Supplies the default walk and hooks: empty onEnter and onLeave, links not followed; RefreshNodes
 * dirties expressions and events, and isInStack searches the stack linearly.
 */
#include "datamodel/model/DMNodeVisitor.h"

#include "datamodel/model/Node.h"

#include <algorithm>

void DMNodeVisitorInterface::visit(Node* node) {
    // At kMaxDepth the node is skipped without being entered or left; the counter is restored
    // after each visit, so one visitor can walk again.
    if (!node || m_depth >= kMaxDepth) return;
    ++m_depth;
    node->visit(*this);
    --m_depth;
}

void DMNodeVisitorInterface::onEnter(Node*) {}
void DMNodeVisitorInterface::onLeave(Node*) {}
bool DMNodeVisitorInterface::doFollowLinks() const { return false; }

void RefreshNodes::onEnter(Node* node) {
    if (!node) return;
    const std::uint16_t kind = node->getType();
    if (kind == Node::KIND_EXPRESSION || kind == Node::KIND_EVENT) node->setDirty();
}

bool DMNodeVisitorStack::isInStack(const Node* node) const {
    return std::find(m_stack.begin(), m_stack.end(), node) != m_stack.end();
}
