/*
 * Forwards reset, next and value to an owned iterator, each call tolerating none owned; the
 * destructor deletes it.
 */
#include "datamodel/model/NodeAutoIterator.h"

#include "datamodel/model/NodeIterator.h"

NodeAutoIterator::~NodeAutoIterator() { delete m_pIterator; }

void NodeAutoIterator::reset() {
    if (m_pIterator) m_pIterator->reset();
}

bool NodeAutoIterator::next() { return m_pIterator && m_pIterator->next() != nullptr; }

Node* NodeAutoIterator::value() const { return m_pIterator ? m_pIterator->value() : nullptr; }
