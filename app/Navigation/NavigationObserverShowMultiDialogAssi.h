#pragma once
// Shows the help assistant "MultiDlgOpen" once, the first time the active
// node lies inside a repeated-record group, and then leaves the
// navigation's observers. A change of node inside a tree transaction waits
// for the end of the outermost transaction, so only the node that is
// finally active counts. In read-only mode nothing is shown, but the
// observer leaves all the same. Notified after the observers of the
// default priority and of the windows (priority 90).

#include "app/Navigation/NavigationObserver.h"

#include <cstdint>
#include <functional>
#include <string>

class Navigation;

class cNavigationObserverShowMultiDialogAssi : public cNavigationObserverNoOp {
public:
    static constexpr std::uint32_t kPriority = 90;
    static const char* const kAssistantTopic;

    // Shows a help assistant by topic, modally; false when it was not
    // shown (switched off by the user, or no assistants yet).
    using ShowAssistant = std::function<bool(const std::string& topic)>;

    cNavigationObserverShowMultiDialogAssi(Navigation& navigation, ShowAssistant showAssistant);

    void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
    void StartTransaction() override;
    void EndTransaction() override;
    void Removing(cTDLNode* node) override;
    void Clearing(cTDLTree* tree) override;

private:
    void showAssi(cTDLNode* node);

    Navigation& m_navigation;
    ShowAssistant m_showAssistant;
    std::int32_t m_transactionDepth = 0;
    // Became active inside a transaction; no reference held, so a node
    // removed meanwhile is forgotten through Removing and Clearing.
    cTDLNode* m_pendingNode = nullptr;
};
