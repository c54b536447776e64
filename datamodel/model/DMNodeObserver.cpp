/*
 * Gives hosts observer bases whose callbacks do nothing by default and whose node registrations
 * stay in step with the node pointers they hold: each attach is matched by a detach on
 * reassignment, on explicit detaching or in the destructor. Since notifyDelete arrives after the
 * node has already dropped the observer, both adapters only forget the pointer there and call no
 * detach.
 */
#include "datamodel/model/DMNodeObserver.h"

#include "datamodel/model/Node.h"

#include <algorithm>

DMSingleNodeObserverAdapter::DMSingleNodeObserverAdapter(Node* node) : m_pNode(node) {
    if (m_pNode) m_pNode->attach(this);
}

DMSingleNodeObserverAdapter::DMSingleNodeObserverAdapter(const DMSingleNodeObserverAdapter& other)
    : DMNodeObserver(), m_pNode(other.m_pNode) {
    if (m_pNode) m_pNode->attach(this);
}

DMSingleNodeObserverAdapter& DMSingleNodeObserverAdapter::operator=(const DMSingleNodeObserverAdapter& other) {
    if (this != &other) {
        if (m_pNode) m_pNode->detach(this);
        m_pNode = other.m_pNode;
        if (m_pNode) m_pNode->attach(this);
    }
    return *this;
}

DMSingleNodeObserverAdapter::~DMSingleNodeObserverAdapter() {
    if (m_pNode) m_pNode->detach(this);
}

void DMSingleNodeObserverAdapter::notifyDirty(Node*) {}
void DMSingleNodeObserverAdapter::notifyClean(Node*) {}
// Returning false lets a structure change climb on to further observers.
bool DMSingleNodeObserverAdapter::notifyStructureChanged(Node*) { return false; }

void DMSingleNodeObserverAdapter::notifyDelete(Node* node) {
    if (node == m_pNode) m_pNode = nullptr;
}

void DMSingleNodeObserverAdapter::setNode(Node* node) {
    // Setting the same node again leaves the registration untouched.
    if (node == m_pNode) return;
    if (m_pNode) m_pNode->detach(this);
    m_pNode = node;
    if (m_pNode) m_pNode->attach(this);
}

DMMultiNodeObserverAdapter::~DMMultiNodeObserverAdapter() { detachAll(); }

void DMMultiNodeObserverAdapter::notifyDirty(Node*) {}
void DMMultiNodeObserverAdapter::notifyClean(Node*) {}
bool DMMultiNodeObserverAdapter::notifyStructureChanged(Node*) { return false; }

void DMMultiNodeObserverAdapter::notifyDelete(Node* node) {
    auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    if (it != m_nodes.end()) m_nodes.erase(it);
}

bool DMMultiNodeObserverAdapter::attachToNode(Node* node) {
    // Refusing a watched node keeps the list and the node's registrations one to one, so
    // detachFromNode removes a single entry.
    if (!node || isAttachedToNode(node)) return false;
    node->attach(this);
    m_nodes.push_back(node);
    return true;
}

bool DMMultiNodeObserverAdapter::detachFromNode(Node* node) {
    auto it = std::find(m_nodes.begin(), m_nodes.end(), node);
    if (it == m_nodes.end()) return false;
    node->detach(this);
    m_nodes.erase(it);
    return true;
}

bool DMMultiNodeObserverAdapter::isAttachedToNode(Node* node) const {
    return std::find(m_nodes.begin(), m_nodes.end(), node) != m_nodes.end();
}

void DMMultiNodeObserverAdapter::detachAll() {
    // Called by the destructor, so no watched node keeps pointing at this observer once it is
    // gone.
    for (Node* node : m_nodes) node->detach(this);
    m_nodes.clear();
}
