/*
 * Carries events to the registered observers by walking a multiset ordered by priority. broadcast
 * tells each live entry, while question stops at the first false answer. A walk counter, raised
 * through WalkScope, stays above zero while any walk runs, nested ones included. Unregistering
 * only marks an entry, and dropRemoved erases marked entries once the counter is back at zero:
 * after a walk, or at the next registration. The ready-module list is updated before each module
 * event is told, so observers that read it during the walk already see the change.
 */
#include "app/Core/SystemEvents.h"

#include <algorithm>

namespace {

// Counts a walk for its duration, also when an observer throws.
class WalkScope {
public:
    explicit WalkScope(int& walks) : m_walks(walks) { ++m_walks; }
    ~WalkScope() { --m_walks; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    int& m_walks;
};

}  // namespace

SystemEvents* SystemEvents::theInstance() {
    static SystemEvents bus;
    return &bus;
}

SystemEvents::SystemEvents() = default;

SystemEvents::~SystemEvents() = default;

// A multiset never moves its entries, so the walk's position survives
// entries inserted meanwhile; none is erased while a walk runs.
template <class Tell>
void SystemEvents::broadcast(Tell tell) {
    {
        WalkScope scope(m_walks);
        for (auto it = m_observers.begin(); it != m_observers.end(); ++it)
            if (it->valid) tell(*it->observer);
    }
    // Not reached when an observer threw; marked entries then wait for the next finished walk or
    // the next registration.
    dropRemoved();
}

template <class Ask>
bool SystemEvents::question(Ask ask) {
    bool answer = true;
    {
        WalkScope scope(m_walks);
        // With observer A at priority 10 answering false and B at 50, B is never asked and the
        // result is false.
        for (auto it = m_observers.begin(); answer && it != m_observers.end(); ++it)
            if (it->valid) answer = ask(*it->observer);
    }
    dropRemoved();
    return answer;
}

void SystemEvents::dropRemoved() {
    // Erasing during a walk would invalidate the iterator that an outer walk still holds.
    if (m_walks > 0) return;
    for (auto it = m_observers.begin(); it != m_observers.end();)
        it = it->valid ? std::next(it) : m_observers.erase(it);
}

void SystemEvents::registerObserver(SystemEventObserver* observer) {
    // Clears entries left marked, for instance after a walk that an exception ended.
    dropRemoved();
    if (!observer) return;
    m_observers.insert({observer, observer->getPriority(), true});
    // A copy: the observer may report modules while it is told.
    const std::vector<int> ready = m_readyModules;
    for (int moduleId : ready) observer->notifyModuleReady(moduleId);
}

void SystemEvents::unregisterObserver(SystemEventObserver* observer) {
    if (!observer) return;
    const auto found = std::find_if(m_observers.begin(), m_observers.end(), [observer](const auto& entry) {
        return entry.valid && entry.observer == observer;
    });
    // The entry is only marked because an outer walk may still hold an iterator to it; walks skip
    // it from now on.
    if (found != m_observers.end()) found->valid = false;
}

void SystemEvents::onModuleReady(int moduleId) {
    // The module is added before the walk, so an observer registered during the walk and placed
    // after the current one hears the module twice: once from the replay and once from the walk.
    m_readyModules.push_back(moduleId);
    broadcast([moduleId](SystemEventObserver& o) { o.notifyModuleReady(moduleId); });
}

void SystemEvents::onModuleEnding(int moduleId) {
    m_readyModules.erase(std::remove(m_readyModules.begin(), m_readyModules.end(), moduleId), m_readyModules.end());
    broadcast([moduleId](SystemEventObserver& o) { o.notifyModuleEnding(moduleId); });
}

bool SystemEvents::canCloseFile(TaxDocument* document) {
    return question([document](SystemEventObserver& o) { return o.canCloseFile(document); });
}

void SystemEvents::onCloseFile(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifyCloseFile(document); });
}

void SystemEvents::onBeginLoadFile(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifyBeginLoadFile(document); });
}

void SystemEvents::onNewFileSuccess(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifyNewFileSuccess(document); });
}

void SystemEvents::onLoadFileSuccess(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifyLoadFileSuccess(document); });
}

void SystemEvents::onLoadFileFail(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifyLoadFileFail(document); });
}

void SystemEvents::onBeginSaveFile(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifyBeginSaveFile(document); });
}

void SystemEvents::onSaveFileSuccess(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifySaveFileSuccess(document); });
}

void SystemEvents::onSaveFileFail(TaxDocument* document) {
    broadcast([document](SystemEventObserver& o) { o.notifySaveFileFail(document); });
}

bool SystemEvents::canCloseApp() {
    return question([](SystemEventObserver& o) { return o.canCloseApp(); });
}

void SystemEvents::onCloseApp() {
    broadcast([](SystemEventObserver& o) { o.notifyCloseApp(); });
}

void SystemEvents::onModalDialogShown(const void* dialog) {
    broadcast([dialog](SystemEventObserver& o) { o.notifyModalDialogShown(dialog); });
}

void SystemEvents::onModalDialogHidden(const void* dialog) {
    broadcast([dialog](SystemEventObserver& o) { o.notifyModalDialogHidden(dialog); });
}
