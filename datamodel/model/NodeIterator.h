#pragma once
// Iterators over the children of a node (createIterator) or over the nodes
// a computed node depends on (createDependencyIterator). The caller deletes
// the iterator.

#include <list>

class Node;

class NodeIterator {
public:
    virtual ~NodeIterator() = default;
    // Back before the first element.
    virtual void reset() = 0;
    // Advances and returns the element there, null at the end.
    virtual Node* next();
    virtual Node* operator()() = 0;
    // The current element, null before the first and after the last.
    virtual Node* value() const = 0;
};

// The elements of a list or table node, in list order.
using NodeEntryList = std::list<Node*>;

class NodeListIterator : public NodeIterator {
public:
    // The entries belong to the list node and must outlive the iterator.
    NodeListIterator(Node* listNode, const NodeEntryList& entries);

    void reset() override;
    Node* operator()() override;
    Node* value() const override;

    Node* listNode() const { return m_pListNode; }

private:
    Node* m_pListNode;
    const NodeEntryList& m_entries;
    NodeEntryList::const_iterator m_place;
    bool m_beforeFirst = true;
};
