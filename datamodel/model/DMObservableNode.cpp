#include "datamodel/model/DMObservableNode.h"

#include "datamodel/model/DMNodeObserver.h"

#include <algorithm>

namespace {

using ObserverList = std::vector<DMNodeObserver*>;

bool isAttached(const ObserverList* list, DMNodeObserver* observer) {
    return list && std::find(list->begin(), list->end(), observer) != list->end();
}

}  // namespace

DMObservableNodeImplementation::~DMObservableNodeImplementation() { delete m_pObservers; }

void DMObservableNodeImplementation::attach(DMNodeObserver* observer) {
    if (!observer) return;
    if (!m_pObservers) m_pObservers = new ObserverList;
    m_pObservers->push_back(observer);
}

void DMObservableNodeImplementation::detach(DMNodeObserver* observer) {
    // The emptied list is kept with its room: a node watched once is
    // mostly watched again (the records a script marks on every run), and
    // attaching then allocates nothing.
    if (!m_pObservers) return;
    // Mostly the one observer leaves.
    if (m_pObservers->size() == 1) {
        if (m_pObservers->front() == observer) m_pObservers->clear();
        return;
    }
    m_pObservers->erase(std::remove(m_pObservers->begin(), m_pObservers->end(), observer), m_pObservers->end());
}

// Observers may detach themselves or others while they are told, and a
// detached observer may already be gone: the loops walk a copy of the list
// and call only observers that are still attached.
void DMObservableNodeImplementation::notifyDirty(Node* node) {
    if (!m_pObservers) return;
    const ObserverList observers = *m_pObservers;
    for (DMNodeObserver* observer : observers) {
        if (!m_pObservers) break;
        if (isAttached(m_pObservers, observer)) observer->notifyDirty(node);
    }
}

void DMObservableNodeImplementation::notifyClean(Node* node) {
    if (!m_pObservers) return;
    const ObserverList observers = *m_pObservers;
    for (DMNodeObserver* observer : observers) {
        if (!m_pObservers) break;
        if (isAttached(m_pObservers, observer)) observer->notifyClean(node);
    }
}

bool DMObservableNodeImplementation::notifyStructureChanged(Node* node) {
    if (!m_pObservers) return false;
    bool handled = false;
    const ObserverList observers = *m_pObservers;
    for (DMNodeObserver* observer : observers) {
        if (!m_pObservers) break;
        if (isAttached(m_pObservers, observer) && observer->notifyStructureChanged(node)) handled = true;
    }
    return handled;
}

void DMObservableNodeImplementation::notifyDelete(Node* node) {
    // Each observer leaves the list before it is told and is told once,
    // even when it was attached twice or attaches again while it is told:
    // the loop ends on a node that is going away.
    ObserverList told;
    while (m_pObservers && !m_pObservers->empty()) {
        DMNodeObserver* observer = m_pObservers->front();
        m_pObservers->erase(std::remove(m_pObservers->begin(), m_pObservers->end(), observer), m_pObservers->end());
        if (std::find(told.begin(), told.end(), observer) != told.end()) continue;
        told.push_back(observer);
        observer->notifyDelete(node);
    }
    delete m_pObservers;
    m_pObservers = nullptr;
}

std::size_t DMObservableNodeImplementation::numberOfConnectedObservers() const {
    return m_pObservers ? m_pObservers->size() : 0;
}
