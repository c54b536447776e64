/*
 * Iterators step with operator(), and next only forwards to it. The list iterator keeps a
 * before-first flag instead of a place.
 */
#include "datamodel/model/NodeIterator.h"

Node* NodeIterator::next() { return (*this)(); }

NodeListIterator::NodeListIterator(Node* listNode, const NodeEntryList& entries)
    : m_pListNode(listNode), m_entries(entries), m_place(entries.begin()) {}

void NodeListIterator::reset() {
    m_place = m_entries.begin();
    m_beforeFirst = true;
}

Node* NodeListIterator::operator()() {
    // The first call, also after reset, yields the front; once at end() the iterator stays there.
    if (m_beforeFirst) {
        m_beforeFirst = false;
        m_place = m_entries.begin();
    } else if (m_place != m_entries.end()) {
        ++m_place;
    }
    return m_place != m_entries.end() ? *m_place : nullptr;
}

Node* NodeListIterator::value() const {
    if (m_beforeFirst || m_place == m_entries.end()) return nullptr;
    return *m_place;
}
