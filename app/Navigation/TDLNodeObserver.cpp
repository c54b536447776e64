/*
 * Forwards every tree event to each registered observer, in the set's order, through one shared
 * loop.
 */
#include "app/Navigation/TDLNodeObserver.h"

void cTDLNodeObservers::Register(const cRef<cTDLNodeObserver>& observer) {
    // A null observer is never stored.
    if (observer != nullptr) m_observers.insert(observer);
}

void cTDLNodeObservers::Unregister(const cRef<cTDLNodeObserver>& observer) { m_observers.erase(observer); }

template <class Tell>
void cTDLNodeObservers::tellAll(Tell tell) {
    // The next observer is found again from the one just told, so the set
    // may lose any member (the one told included) during a call.
    auto it = m_observers.begin();
    while (it != m_observers.end()) {
        cRef<cTDLNodeObserver> observer = *it;
        tell(*observer);
        // Searching after the observer just told still works when it was erased during its call;
        // an observer registered during a call is told this round only when it sorts after the
        // current one.
        it = m_observers.upper_bound(observer);
    }
}

void cTDLNodeObservers::DataChanged(cTDLNode* node) {
    tellAll([node](cTDLNodeObserver& o) { o.DataChanged(node); });
}
void cTDLNodeObservers::StateChanged(cTDLNode* node) {
    tellAll([node](cTDLNodeObserver& o) { o.StateChanged(node); });
}
void cTDLNodeObservers::Removing(cTDLNode* node) {
    tellAll([node](cTDLNodeObserver& o) { o.Removing(node); });
}
void cTDLNodeObservers::Added(cTDLNode* node) {
    tellAll([node](cTDLNodeObserver& o) { o.Added(node); });
}
void cTDLNodeObservers::Clearing(cTDLTree* tree) {
    tellAll([tree](cTDLNodeObserver& o) { o.Clearing(tree); });
}
void cTDLNodeObservers::StartTransaction() {
    tellAll([](cTDLNodeObserver& o) { o.StartTransaction(); });
}
void cTDLNodeObservers::EndTransaction() {
    tellAll([](cTDLNodeObserver& o) { o.EndTransaction(); });
}
