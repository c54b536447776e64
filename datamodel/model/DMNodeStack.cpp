/*
 * Holds nodes in a fixed array indexed by m_count: push fills slots from 1 upward, pop clears each
 * vacated slot.
 */
#include "datamodel/model/DMNodeStack.h"

void DMNodeStack::setBase(Node* node) {
    m_nodes[0] = node;
    m_count = 0;
}

bool DMNodeStack::push(Node* node) {
    if (!node || m_count + 1 >= kSize) return false;
    m_nodes[++m_count] = node;
    return true;
}

Node* DMNodeStack::pop() {
    if (m_count == 0) return nullptr;
    Node* popped = m_nodes[m_count];
    m_nodes[m_count--] = nullptr;
    return popped;
}
