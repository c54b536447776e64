#pragma once
// What the navigation tree tells about its nodes: a node's data or state
// changed, a node is about to leave the tree or was added, the whole tree is
// about to be emptied, and the brackets around a batch of changes (which may
// nest). cTDLNodeObservers is the tree's own list of such observers.

#include "base/RefCounted.h"

#include <set>

class cTDLNode;
class cTDLTree;

class cTDLNodeObserver : public virtual cRefCounted {
public:
    ~cTDLNodeObserver() override = default;

    // Something the node shows changed: its data, index, note and
    // explanation counts, or its expression results after a refresh.
    virtual void DataChanged(cTDLNode* node) = 0;
    // Its visit state or ready mark changed.
    virtual void StateChanged(cTDLNode* node) = 0;
    virtual void Removing(cTDLNode* node) = 0;
    virtual void Added(cTDLNode* node) = 0;
    virtual void Clearing(cTDLTree* tree) = 0;
    virtual void StartTransaction() = 0;
    virtual void EndTransaction() = 0;
};

// A set of observers (by address, each once) that passes every event on.
// An observer may unregister itself, or be released elsewhere, while it is
// told: each is held by a reference during its call and the walk has moved
// past it before the call.
class cTDLNodeObservers : public virtual cTDLNodeObserver {
public:
    // Registering again changes nothing.
    void Register(const cRef<cTDLNodeObserver>& observer);
    // Nothing for an observer that is not registered.
    void Unregister(const cRef<cTDLNodeObserver>& observer);
    bool empty() const { return m_observers.empty(); }

    void DataChanged(cTDLNode* node) override;
    void StateChanged(cTDLNode* node) override;
    void Removing(cTDLNode* node) override;
    void Added(cTDLNode* node) override;
    void Clearing(cTDLTree* tree) override;
    void StartTransaction() override;
    void EndTransaction() override;

private:
    template <class Tell>
    void tellAll(Tell tell);

    std::set<cRef<cTDLNodeObserver>> m_observers;
};
