#pragma once
// The base of observers that react to a completed change of the dialog
// shown (the tips window, the help link window): each newly active node is
// reported once, at once outside tree transactions and, inside them, only
// the last one, when the outermost transaction ends (with flag false),
// unless it was removed or the tree cleared meanwhile. Priority 90, so they
// hear of a change after everyone else.

#include "app/Navigation/NavigationObserver.h"

#include <cstdint>

class NavigationObserverDialogChanged : public cNavigationObserver {
public:
    static constexpr std::uint32_t kPriority = 90;

    NavigationObserverDialogChanged() { m_priority = kPriority; }

    virtual void notifyDialogChanged(cTDLNode* node, bool flag) = 0;

    void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
    void StartTransaction() override { ++m_depth; }
    void EndTransaction() override;
    void Removing(cTDLNode* node) override;
    void Clearing(cTDLTree*) override { m_deferred = nullptr; }
    void DataChanged(cTDLNode*) override {}
    void StateChanged(cTDLNode*) override {}
    void Added(cTDLNode*) override {}
    void ShutDown() override {}

private:
    // Not owned; forgotten when it is removed.
    cTDLNode* m_deferred = nullptr;
    // An unmatched end leaves it below 0, where changes are reported at once.
    std::int32_t m_depth = 0;
};
