#pragma once
// Connects the navigation with the dialog engine: before a step leaves the
// dialog on screen it asks the engine whether the dialog may be left; after
// the step it shows the new node's dialog, or the guide page of a node
// without one. While the navigation runs a transaction every switch is
// deferred and only the last one is carried out, once, when the outermost
// transaction ends.

#include "app/Navigation/NavigationObserver.h"
#include "app/Navigation/NavigationValidation.h"

#include <functional>

class DialogSystem;

class NavigationObserverChangeDialog : public cNavigationObserver, public cNavigationValidation {
public:
    // The observer's place among the navigation observers.
    static constexpr std::uint32_t kPriority = 50;

    explicit NavigationObserverChangeDialog(DialogSystem* engine);

    bool SaveData(cTDLNode* node) override;
    bool CanChangeNode(cTDLNode* from, cTDLNode* to) override;
    void NodeChanged(cTDLNode* from, cTDLNode* to, bool flag) override;
    void DataChanged(cTDLNode* node) override;
    void StateChanged(cTDLNode*) override {}
    void Removing(cTDLNode* node) override;
    void Added(cTDLNode*) override {}
    void Clearing(cTDLTree* tree) override;
    void ShutDown() override;
    void StartTransaction() override;
    void EndTransaction() override;

    // Shows the node's dialog, its guide page when it has none, or closes
    // the dialog for null.
    void nodeSpecificAction(cTDLNode* node, bool newDlg);

    cTDLNode* getShownNode() const { return m_pShownNode; }
    cTDLNode* getPendingNode() const { return m_pPendingNode; }

    // Lets pending events run before a dialog is built (the main view has
    // just been switched); tests replace it.
    std::function<void()> processPendingEvents;

private:
    void reset();

    DialogSystem* m_pEngine;
    cTDLNode* m_pShownNode = nullptr;
    bool m_shownNodeChanged = false;
    bool m_pendingNewDlg = true;
    bool m_leaveChecksOn = true;
    cTDLNode* m_pPendingNode = nullptr;
    int m_transactionDepth = 0;
};
