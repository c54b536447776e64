/*
 * Shows the "MultiDlgOpen" assistant the first time the active node lies in or below a
 * repeated-record group, then unregisters itself. Inside transactions only the last active node is
 * kept, as a raw pointer. Removing and Clearing drop it, and the outermost EndTransaction passes
 * it to showAssi.
 */
#include "app/Navigation/NavigationObserverShowMultiDialogAssi.h"

#include "app/Core/SystemFunctions.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNodeMulti.h"

#include <utility>

const char* const cNavigationObserverShowMultiDialogAssi::kAssistantTopic = "MultiDlgOpen";

cNavigationObserverShowMultiDialogAssi::cNavigationObserverShowMultiDialogAssi(Navigation& navigation,
                                                                               ShowAssistant showAssistant)
    : m_navigation(navigation), m_showAssistant(std::move(showAssistant)) {
    m_priority = kPriority;
}

void cNavigationObserverShowMultiDialogAssi::NodeChanged(cTDLNode*, cTDLNode* current, bool) {
    if (m_transactionDepth <= 0)
        showAssi(current);
    else
        m_pendingNode = current;
}

void cNavigationObserverShowMultiDialogAssi::StartTransaction() { ++m_transactionDepth; }

void cNavigationObserverShowMultiDialogAssi::EndTransaction() {
    // The post-decrement compares the depth before the end. With depth 2, the first end leaves 1
    // and shows nothing; the second sees 1 and is outermost.
    const bool outermost = m_transactionDepth-- == 1;
    if (outermost && m_pendingNode) showAssi(m_pendingNode);
}

void cNavigationObserverShowMultiDialogAssi::Removing(cTDLNode* node) {
    if (node == m_pendingNode) m_pendingNode = nullptr;
}

void cNavigationObserverShowMultiDialogAssi::Clearing(cTDLTree*) { m_pendingNode = nullptr; }

void cNavigationObserverShowMultiDialogAssi::showAssi(cTDLNode* node) {
    // Records and the placeholder of a new record are no groups: the walk
    // goes on to their group.
    cTDLNode* group = node;
    while (group && !dynamic_cast<cTDLNodeMulti*>(group)) group = group->GetParent().GetPtr();
    // No group above the node: the observer stays registered and waits for a later change.
    if (!group) return;

    // Keeps this observer alive while it leaves the fan-out that may hold
    // the last reference.
    cRef<cNavigationObserver> self(this);
    m_navigation.GetObservers()->Unregister(self);
    // The return value of the assistant call is ignored. The observer has already left, whether or
    // not anything was shown.
    if (!SystemFunctions::theInstance()->isReadOnlyModus() && m_showAssistant) m_showAssistant(kAssistantTopic);
    m_pendingNode = nullptr;
}
