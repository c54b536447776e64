#pragma once
// How a toolbar follows the navigation: it refreshes its buttons when the
// active topic changes and when a topic it shows (a monitored node) changes
// its data or leaves the tree; within a batch of tree changes it refreshes
// once, at the end of the outermost batch. Told after the navigation's own
// observers (priority 70).

#include "app/Navigation/NavigationObserver.h"

#include <functional>
#include <vector>

class cNavigationObserverUpdateToolBar : public cNavigationObserverNoOp {
public:
    static constexpr std::uint32_t kPriority = 70;

    // The second function is told when the navigation ends, after which
    // the toolbar must not reach it any more.
    cNavigationObserverUpdateToolBar(std::function<void()> updateToolButtons, std::function<void()> navigationEnded);

    void monitorNode(cTDLNode* node);
    void clearMonitorList() { m_monitored.clear(); }
    bool isMonitored(const cTDLNode* node) const;

    void NodeChanged(cTDLNode* previous, cTDLNode* current, bool flag) override;
    void DataChanged(cTDLNode* node) override;
    void Removing(cTDLNode* node) override;
    void StartTransaction() override { ++m_transactionDepth; }
    void EndTransaction() override;
    void ShutDown() override;

private:
    void update();

    std::function<void()> m_updateToolButtons;
    std::function<void()> m_navigationEnded;
    std::vector<const cTDLNode*> m_monitored;
    int m_transactionDepth = 0;
};
