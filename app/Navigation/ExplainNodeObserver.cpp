#include "app/Navigation/ExplainNodeObserver.h"

#include "app/Core/SystemFunctions.h"

ExplainNodeObserver::ExplainNodeObserver(cNavigationObserverUpdateExplainText* updater, cTDLNode* node,
                                         Node* explanation)
    : DMSingleNodeObserverAdapter(explanation), m_updater(updater), m_node(node), m_explanation(explanation) {}

void ExplainNodeObserver::notifyClean(Node* node) {
    // The adapter forgets a node that is deleted; the field alone would not.
    if (!m_updater || !node || node != m_explanation || node != getNode()) return;
    if (SystemFunctions::theInstance()->getActiveNode() == m_node) m_updater->loadExplain(m_node);
}
