#pragma once
// Walking a subtree: a node hands a visitor to itself (onEnter), to its
// sub-nodes and back to itself (onLeave). By default only owned sub-nodes
// are walked, so every node is met once even where the tree shares nodes.

#include <deque>

class Node;

class DMNodeVisitorInterface {
public:
    // No tree is deeper: schemas nest a few dozen levels. A walk stops
    // descending there, so a tree damaged into a loop cannot exhaust the
    // stack.
    static constexpr unsigned kMaxDepth = 1000;

    virtual ~DMNodeVisitorInterface() = default;
    // Visits the node's subtree; nothing for null.
    virtual void visit(Node* node);
    virtual void onEnter(Node* node);
    virtual void onLeave(Node* node);
    // True: also walk sub-nodes owned elsewhere and the dependencies of
    // computed nodes.
    virtual bool doFollowLinks() const;

private:
    unsigned m_depth = 0;
};

// Makes every expression and event of a subtree dirty so that it is
// recomputed.
class RefreshNodes : public DMNodeVisitorInterface {
public:
    void onEnter(Node* node) override;
};

// The nodes a walk is currently inside of.
class DMNodeVisitorStack {
public:
    void push(Node* node) { m_stack.push_back(node); }
    void pop() {
        if (!m_stack.empty()) m_stack.pop_back();
    }
    Node* top() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    bool empty() const { return m_stack.empty(); }
    std::size_t size() const { return m_stack.size(); }
    bool isInStack(const Node* node) const;

private:
    std::deque<Node*> m_stack;
};
