/*
 * Passes navigation notifications to a toolbar-refresh callback: any node change, or a data change
 * or removal of a monitored node, refreshes unless the transaction depth is above zero, when the
 * refresh waits for the end that brings it back to zero. ShutDown forgets the nodes, resets the
 * depth and calls the navigation-ended callback.
 */
#include "app/ApplicationControl/NavigationObserverUpdateToolBar.h"

#include <algorithm>

cNavigationObserverUpdateToolBar::cNavigationObserverUpdateToolBar(std::function<void()> updateToolButtons,
                                                                   std::function<void()> navigationEnded)
    : m_updateToolButtons(std::move(updateToolButtons)), m_navigationEnded(std::move(navigationEnded)) {
    m_priority = kPriority;
}

void cNavigationObserverUpdateToolBar::monitorNode(cTDLNode* node) {
    // Null and repeated nodes are skipped, so each node is listed once.
    if (node && !isMonitored(node)) m_monitored.push_back(node);
}

bool cNavigationObserverUpdateToolBar::isMonitored(const cTDLNode* node) const {
    return std::find(m_monitored.begin(), m_monitored.end(), node) != m_monitored.end();
}

// Refreshes whether or not either node is monitored.
void cNavigationObserverUpdateToolBar::NodeChanged(cTDLNode*, cTDLNode*, bool) { update(); }

void cNavigationObserverUpdateToolBar::DataChanged(cTDLNode* node) {
    if (isMonitored(node)) update();
}

void cNavigationObserverUpdateToolBar::Removing(cTDLNode* node) {
    if (!isMonitored(node)) return;
    // The pointer must not be compared against once the node is gone.
    m_monitored.erase(std::remove(m_monitored.begin(), m_monitored.end(), node), m_monitored.end());
    update();
}

void cNavigationObserverUpdateToolBar::EndTransaction() {
    // An end with the depth already zero is ignored, so the depth never drops below zero.
    if (m_transactionDepth == 0) return;
    // With depth 2, the first end leaves 1 and does nothing; the second reaches 0 and refreshes.
    if (--m_transactionDepth == 0) m_updateToolButtons();
}

void cNavigationObserverUpdateToolBar::ShutDown() {
    m_monitored.clear();
    m_transactionDepth = 0;
    m_navigationEnded();
}

void cNavigationObserverUpdateToolBar::update() {
    // Inside a batch the refresh at its end covers every change.
    if (m_transactionDepth == 0) m_updateToolButtons();
}
