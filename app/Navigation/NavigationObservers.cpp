/*
 * Fans each navigation event out to a priority-ordered list of observers. Register and Unregister
 * edit the list, and every event method goes through tellAll, which walks the list while a counter
 * of running deliveries is raised. Unregister only marks an entry dead, and dropUnregistered
 * erases dead entries once that counter is back at zero, so no walk, nested or not, ever stands on
 * an erased list node.
 */
#include "app/Navigation/NavigationObservers.h"

#include <algorithm>

cNavigationObservers::~cNavigationObservers() = default;

void cNavigationObservers::Register(const cRef<cNavigationObserver>& observer) {
    if (observer == nullptr) return;
    const std::uint32_t priority = observer->GetPriority();
    // The insert point is the first entry of a strictly greater priority: with priorities 1, 5, 5,
    // 9 a new 5 goes before the 9, behind both 5s. Dead entries not yet erased still count as
    // positions.
    const auto behind = std::find_if(m_entries.begin(), m_entries.end(), [priority](const Entry& entry) {
        return entry.observer->GetPriority() > priority;
    });
    m_entries.insert(behind, Entry{observer, true});
}

void cNavigationObservers::Unregister(const cRef<cNavigationObserver>& observer) {
    // Only live entries match, so an entry already marked during a delivery is not hit again and a
    // later registration of the same object is the one removed.
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&observer](const Entry& e) { return e.live && e.observer == observer; });
    if (entry == m_entries.end()) return;
    entry->live = false;
    dropUnregistered();
}

std::size_t cNavigationObservers::size() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.live; }));
}

void cNavigationObservers::dropUnregistered() {
    // A delivery under way stands on an entry: list nodes stay until all
    // deliveries are done, so no walk loses its place.
    if (m_deliveries == 0) m_entries.remove_if([](const Entry& e) { return !e.live; });
}

template <class Tell>
void cNavigationObservers::tellAll(Tell tell) {
    struct Delivery {
        explicit Delivery(cNavigationObservers& fanOut) : m_fanOut(fanOut) { ++m_fanOut.m_deliveries; }
        ~Delivery() {
            --m_fanOut.m_deliveries;
            m_fanOut.dropUnregistered();
        }
        cNavigationObservers& m_fanOut;
    };
    // The guard lowers the counter and drops dead entries however the walk ends, also when an
    // observer throws.
    Delivery delivery(*this);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (!it->live) continue;
        // The copy keeps the observer alive for its call even when that call unregisters it.
        cRef<cNavigationObserver> observer = it->observer;
        tell(*observer);
    }
}

void cNavigationObservers::DataChanged(cTDLNode* node) {
    tellAll([node](cNavigationObserver& o) { o.DataChanged(node); });
}
void cNavigationObservers::StateChanged(cTDLNode* node) {
    tellAll([node](cNavigationObserver& o) { o.StateChanged(node); });
}
void cNavigationObservers::Removing(cTDLNode* node) {
    tellAll([node](cNavigationObserver& o) { o.Removing(node); });
}
void cNavigationObservers::Added(cTDLNode* node) {
    tellAll([node](cNavigationObserver& o) { o.Added(node); });
}
void cNavigationObservers::Clearing(cTDLTree* tree) {
    tellAll([tree](cNavigationObserver& o) { o.Clearing(tree); });
}
void cNavigationObservers::StartTransaction() {
    tellAll([](cNavigationObserver& o) { o.StartTransaction(); });
}
void cNavigationObservers::EndTransaction() {
    tellAll([](cNavigationObserver& o) { o.EndTransaction(); });
}
void cNavigationObservers::NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) {
    tellAll([=](cNavigationObserver& o) { o.NodeChanged(previous, current, flag); });
}

void cNavigationObservers::ShutDown() {
    tellAll([](cNavigationObserver& o) { o.ShutDown(); });
    // Entries are marked rather than erased, so a ShutDown raised inside another delivery leaves
    // the erasing to the outermost one.
    for (Entry& entry : m_entries) entry.live = false;
    dropUnregistered();
}
