#pragma once
// The one fan-out of the navigation's events: an observer itself, it keeps
// its registered observers ordered by priority (unsigned, lower first; equal
// priorities in registration order) and passes every event to each of them.
// An observer registered twice hears every event twice.
//
// While an event is delivered, any observer may be unregistered (itself or
// another, the next in line included): an entry that is gone is not called
// afterwards. An observer registered during a delivery hears the current
// event when its place lies behind the one being told. Events raised from
// inside a delivery are delivered at once, completely. An exception from an
// observer ends the delivery of that event.

#include "app/Navigation/NavigationObserver.h"

#include <list>

class cNavigationObservers : public virtual cNavigationObserver {
public:
    cNavigationObservers() = default;
    ~cNavigationObservers() override;

    // Behind every entry of a smaller or equal priority.
    void Register(const cRef<cNavigationObserver>& observer);
    // Removes the first entry, in notification order, for the object;
    // nothing when there is none.
    void Unregister(const cRef<cNavigationObserver>& observer);
    std::size_t size() const;

    void DataChanged(cTDLNode* node) override;
    void StateChanged(cTDLNode* node) override;
    void Removing(cTDLNode* node) override;
    void Added(cTDLNode* node) override;
    void Clearing(cTDLTree* tree) override;
    void StartTransaction() override;
    void EndTransaction() override;
    void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
    // Tells every observer, then removes all entries.
    void ShutDown() override;

private:
    struct Entry {
        cRef<cNavigationObserver> observer;
        // Cleared by Unregister; the entry leaves the list once no delivery
        // stands on it.
        bool live;
    };
    using Entries = std::list<Entry>;

    template <class Tell>
    void tellAll(Tell tell);
    void dropUnregistered();

    Entries m_entries;
    // Deliveries under way, nested ones included.
    int m_deliveries = 0;
};
