#pragma once
// Owns one node iterator and deletes it with itself, so a walk over the
// children of a node cannot leak its iterator on an early return.

class Node;
class NodeIterator;

class NodeAutoIterator {
public:
    // Takes ownership; null owns nothing.
    explicit NodeAutoIterator(NodeIterator* iterator = nullptr) : m_pIterator(iterator) {}
    NodeAutoIterator(const NodeAutoIterator&) = delete;
    NodeAutoIterator& operator=(const NodeAutoIterator&) = delete;
    virtual ~NodeAutoIterator();

    virtual void reset();
    // Advances; false at the end and when no iterator is owned.
    virtual bool next();
    // The current node, null when no iterator is owned.
    virtual Node* value() const;

    NodeIterator* iterator() const { return m_pIterator; }

private:
    NodeIterator* m_pIterator;
};
