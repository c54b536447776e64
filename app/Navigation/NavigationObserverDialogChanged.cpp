/*
 * Reports each node change at once outside transactions and, inside them, keeps only the latest,
 * to report it when the outermost transaction ends.
 */
#include "app/Navigation/NavigationObserverDialogChanged.h"

void NavigationObserverDialogChanged::NodeChanged(cTDLNode*, cTDLNode* current, bool flag) {
    if (m_depth <= 0)
        notifyDialogChanged(current, flag);
    else
        m_deferred = current;
}

void NavigationObserverDialogChanged::EndTransaction() {
    if (--m_depth != 0 || !m_deferred) return;
    cTDLNode* const deferred = m_deferred;
    // Cleared before the report, so a change made during it is held or reported afresh.
    m_deferred = nullptr;
    notifyDialogChanged(deferred, false);
}

void NavigationObserverDialogChanged::Removing(cTDLNode* node) {
    if (node == m_deferred) m_deferred = nullptr;
}
