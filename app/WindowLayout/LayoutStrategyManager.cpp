/*
 * Keeps named layouts in a map and their names in adding order, and tracks the active name, a
 * single pending name, a switching flag and the name to return to on unlock. Every switch goes
 * through activateLayoutStrategyInternal, which hides the old layout under a cover and shows the
 * new one. It then drains switches requested meanwhile. Frame visibility calls write the wanted
 * state to the registry and apply it right away only to frames the active layout placed.
 */
#include "app/WindowLayout/LayoutStrategyManager.h"

#include "app/QtExtensions/BlockUpdatesWidget.h"
#include "app/WindowLayout/LayoutStrategy.h"
#include "app/WindowLayout/WidgetManager.h"

#include <algorithm>
#include <memory>

LayoutStrategyManager* LayoutStrategyManager::theInstance() {
    static LayoutStrategyManager manager;
    return &manager;
}

LayoutStrategyManager::~LayoutStrategyManager() = default;

bool LayoutStrategyManager::addLayoutStrategy(const std::string& name, LayoutStrategy* layout) {
    if (!layout || name.empty() || find(name)) return false;
    m_layouts[name] = layout;
    // The names outlive deleteAllStrategies: a window made again adds its
    // layouts under the same names and keeps their order.
    if (std::find(m_names.begin(), m_names.end(), name) == m_names.end()) m_names.push_back(name);
    return true;
}

bool LayoutStrategyManager::hasLayoutStrategy(const std::string& name) const { return find(name) != nullptr; }

LayoutStrategy* LayoutStrategyManager::find(const std::string& name) const {
    const auto found = m_layouts.find(name);
    return found == m_layouts.end() ? nullptr : found->second;
}

// Example with names A, B, C in that order: the name after B is C, after C it wraps to A, after
// the empty name it is A, and after an unknown X it is empty.
std::string LayoutStrategyManager::getNextLayoutStrategyName(const std::string& name) const {
    if (m_names.empty()) return std::string();
    if (name.empty()) return m_names.front();
    const auto found = std::find(m_names.begin(), m_names.end(), name);
    if (found == m_names.end()) return std::string();
    const auto next = std::next(found);
    return next == m_names.end() ? m_names.front() : *next;
}

bool LayoutStrategyManager::deleteLayoutStrategy(const std::string& name) {
    if (name.empty()) return false;
    // The name leaves the order list even when no layout holds it, such as a name kept after
    // deleteAllStrategies.
    m_names.erase(std::remove(m_names.begin(), m_names.end(), name), m_names.end());
    const auto found = m_layouts.find(name);
    if (found == m_layouts.end()) return false;
    // The layout is deleted without hide() first, even when it is the active one.
    delete found->second;
    m_layouts.erase(found);
    if (m_active == name) m_active.clear();
    return true;
}

void LayoutStrategyManager::deleteAllStrategies() {
    for (auto& entry : m_layouts) delete entry.second;
    m_layouts.clear();
    m_active.clear();
    m_pending.clear();
}

void LayoutStrategyManager::applyDefaultArrangements() {
    for (auto& entry : m_layouts) entry.second->applyDefaultSizes();
}

LayoutStrategy* LayoutStrategyManager::getActiveLayoutStrategy() const { return find(m_active); }

bool LayoutStrategyManager::activateLayoutStrategy(const std::string& name) {
    return !isLayoutLocked() && activateLayoutStrategyInternal(name);
}

bool LayoutStrategyManager::changeLockedLayoutStrategy(const std::string& name) {
    return activateLayoutStrategyInternal(name);
}

bool LayoutStrategyManager::activateLayoutStrategyInternal(const std::string& name) {
    if (m_switching) {
        // Hiding runs pending events; the request waits for the switch.
        if (find(name)) m_pending = name;
        return false;
    }
    // Asking for the active layout does nothing and returns false.
    if (name == m_active || !find(name)) return false;
    m_switching = true;
    switchTo(name);
    // m_pending holds one name, so only the newest request survives. Example: while A is hidden
    // for B, requests for C and then D leave D pending, and after B shows, a switch to D follows.
    // That switch may queue yet another.
    while (!m_pending.empty()) {
        const std::string next = m_pending;
        m_pending.clear();
        if (next != m_active && find(next)) switchTo(next);
    }
    m_switching = false;
    return true;
}

void LayoutStrategyManager::switchTo(const std::string& name) {
    // The cover is placed before hide() and lasts until switchTo returns, after the new layout's
    // show().
    std::unique_ptr<BlockUpdatesWidget> cover;
    if (LayoutStrategy* previous = getActiveLayoutStrategy()) {
        QWidget* host = previous->getHost();
        if (QWidget* target = host && host->parentWidget() ? host->parentWidget() : host)
            cover = std::make_unique<BlockUpdatesWidget>(target);
        previous->hide();
    }
    m_active = name;
    // Callers have already checked the name with find(), so this lookup succeeds.
    find(name)->show();
}

void LayoutStrategyManager::closeCurrentLayoutStrategy() {
    // Unlike activation, a close requested during a switch is dropped rather than queued.
    if (isLayoutLocked() || m_switching) return;
    LayoutStrategy* active = getActiveLayoutStrategy();
    if (!active) return;
    m_switching = true;
    active->hide();
    m_active.clear();
    m_pending.clear();
    m_switching = false;
}

bool LayoutStrategyManager::lockLayoutStrategy(const std::string& name) {
    if (isLayoutLocked()) return false;
    const std::string before = m_active;
    // The internal switch ignores the lock. The lock is taken even when no switch happens: locking
    // on the active name returns false but still locks, remembering that same name.
    const bool switched = activateLayoutStrategyInternal(name);
    m_lockName = before;
    return switched;
}

bool LayoutStrategyManager::unlockLayoutStrategy() {
    // The lock is cleared first so activateLayoutStrategy is not refused. With no lock, the empty
    // name is passed, find rejects it, and the result is false.
    const std::string back = m_lockName;
    m_lockName.clear();
    return activateLayoutStrategy(back);
}

bool LayoutStrategyManager::isWindowVisible(const std::string& frame) const {
    return WidgetManager::theInstance()->isWidgetVisible(frame);
}

void LayoutStrategyManager::setWindowVisible(const std::string& frame, bool visible) {
    WidgetManager& frames = *WidgetManager::theInstance();
    frames.setWidgetVisible(frame, visible);
    const LayoutStrategy* active = getActiveLayoutStrategy();
    QWidget* widget = frames.getWidget(frame);
    // The wanted state is stored even for a frame that is not placed, so the next layout to show
    // it applies that state through showHideUsedWidgets.
    if (active && active->hasWindow(frame) && widget) widget->setVisible(visible);
}

void LayoutStrategyManager::toggleWindowVisible(const std::string& frame) {
    setWindowVisible(frame, !isWindowVisible(frame));
}

int LayoutStrategyManager::getWindowState(const std::string& frame) const {
    const LayoutStrategy* active = getActiveLayoutStrategy();
    if (!active || !active->hasWindow(frame)) return 2;
    return isWindowVisible(frame) ? 0 : 1;
}
