#pragma once
// Observers of nodes: how dialogs, navigation and the window caption learn
// that a value became dirty or clean, that a subtree's structure changed or
// that a node is going away. Hosts derive from one of the two adapters.

#include <vector>

class Node;

class DMNodeObserver {
public:
    virtual ~DMNodeObserver() = default;
    virtual void notifyDirty(Node* node) = 0;
    virtual void notifyClean(Node* node) = 0;
    // True: the observer handled the change, it climbs no further.
    virtual bool notifyStructureChanged(Node* node) = 0;
    // The node is being destroyed; the observer is already detached from it.
    virtual void notifyDelete(Node* node) = 0;
};

// Watches one node (or none).
class DMSingleNodeObserverAdapter : public DMNodeObserver {
public:
    explicit DMSingleNodeObserverAdapter(Node* node = nullptr);
    DMSingleNodeObserverAdapter(const DMSingleNodeObserverAdapter& other);
    DMSingleNodeObserverAdapter& operator=(const DMSingleNodeObserverAdapter& other);
    ~DMSingleNodeObserverAdapter() override;

    void notifyDirty(Node* node) override;
    void notifyClean(Node* node) override;
    bool notifyStructureChanged(Node* node) override;
    // Forgets the node when it is the observed one.
    void notifyDelete(Node* node) override;

    // Detaches from the old node and attaches to the new one.
    void setNode(Node* node);
    Node* getNode() const { return m_pNode; }

protected:
    Node* m_pNode;
};

// Watches any number of nodes, each once, in attach order.
class DMMultiNodeObserverAdapter : public DMNodeObserver {
public:
    DMMultiNodeObserverAdapter() = default;
    // The list of watched nodes is tied to this object's registrations.
    DMMultiNodeObserverAdapter(const DMMultiNodeObserverAdapter&) = delete;
    DMMultiNodeObserverAdapter& operator=(const DMMultiNodeObserverAdapter&) = delete;
    ~DMMultiNodeObserverAdapter() override;

    void notifyDirty(Node* node) override;
    void notifyClean(Node* node) override;
    bool notifyStructureChanged(Node* node) override;
    // Drops the node from the list (it detaches itself by being deleted).
    void notifyDelete(Node* node) override;

    // False for null and for a node already watched.
    virtual bool attachToNode(Node* node);
    virtual bool detachFromNode(Node* node);
    virtual bool isAttachedToNode(Node* node) const;

    void detachAll();
    const std::vector<Node*>& nodes() const { return m_nodes; }

protected:
    std::vector<Node*> m_nodes;
};
