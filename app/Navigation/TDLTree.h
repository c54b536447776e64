#pragma once
// The topic tree of a tax case: it owns the root node, one interpreter that
// every node expression of the tree shares, a live handle on the navigator
// filter setting, and the list of node observers. Nodes report their
// changes here; the tree passes each report to its observers. It keeps no
// transaction count: it passes the brackets on and leaves nesting to the
// observers.

#include "app/Core/ConfigurationHandle.h"
#include "app/Navigation/NavigationObserver.h"
#include "app/Navigation/TDLNodeObserver.h"
#include "base/RefCounted.h"

class cDmInterpreterEx;
class cTDLNode;
class cTDLRoot;

class cTDLTree : public virtual cRefCounted {
public:
    // With an empty root, an interpreter of its own and the handle on
    // "Navigation"/"NavFilter" (default 0).
    cTDLTree();
    cTDLTree(const cTDLTree&) = delete;
    cTDLTree& operator=(const cTDLTree&) = delete;
    // The old nodes leave the tree while the observers still listen.
    ~cTDLTree() override;

    void Register(const cRef<cTDLNodeObserver>& observer);
    void Unregister(const cRef<cTDLNodeObserver>& observer);
    // Tells the observers Clearing once, lets every old node leave without
    // further reports and puts a fresh, empty root in place.
    void Clear();

    cRef<cTDLRoot> GetRootNode() const { return m_root; }
    cRef<cDmInterpreterEx> GetInterpreter() const;
    // The navigator filter set now (cTDLNodeSearchConditions numbers).
    long GetFilterCondition() const { return m_filter.Value(); }

    virtual void StartTransaction();
    virtual void EndTransaction();
    virtual void DataChanged(cTDLNode* node);
    virtual void StateChanged(cTDLNode* node);
    virtual void Removing(cTDLNode* node);
    virtual void Added(cTDLNode* node);

private:
    cRef<cTDLRoot> m_root;
    cRef<cTDLNodeObservers> m_observers;
    cRef<cNavigationObserverNoOp> m_silent;
    // The observer list, or the silent observer while Clear detaches nodes.
    cTDLNodeObserver* m_target;
    cRef<cDmInterpreterEx> m_interpreter;
    cReadHandle<long> m_filter;
};
