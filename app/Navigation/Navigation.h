#pragma once
// The facade through which the program moves through the topic tree. It
// holds the active node (the topic or dialog shown) and makes every change
// of it through one protocol, Goto: the target must be visible and
// available; the node being left must save its data and, when the caller
// asks, its validations must let it go; the always-consulted validations
// must agree; then the target becomes active, is marked visited, and the
// observers learn of the change. A refusal changes nothing.
//
// Around that it offers the step targets of the navigation commands and the
// navigator (siblings, first child, next dialog, parent topic, the spouse's
// node, searches by navigator filter), the history, and it keeps the active
// node sensible when nodes leave the tree or become unusable. One facade
// belongs to a navigation manager, which registers its validations and
// observers here. GUI thread only; steps may nest.

#include "app/Navigation/HistoryList.h"
#include "app/Navigation/NavigationObservers.h"
#include "app/Navigation/NavigationValidation.h"
#include "app/Navigation/TDLNodeMultiLastActiveMap.h"
#include "app/Navigation/TDLNodeSearchConditions.h"
#include "app/Navigation/TDLTree.h"

#include <vector>

namespace GotoNavigation {
class GotoRepresentation;
}

// The group of the commands the facade and the navigation manager own.
constexpr const char* cszNavigationCommandGroup = "Navigation";

class Navigation : public virtual cRefCounted {
public:
    // The facade's own reactions to tree events (priority 50, told before
    // the history and the last-active map).
    class ObserverImplementation : public cNavigationObserverNoOp {
    public:
        explicit ObserverImplementation(Navigation* navigation) : m_navigation(navigation) {}
        // The active node, or a node above it, is leaving: the next dialog
        // outside the leaving branch becomes active, else the first topic.
        void Removing(cTDLNode* node) override;
        // The active node became hidden or unusable: the step to the left.
        void DataChanged(cTDLNode* node) override;
        void Clearing(cTDLTree* tree) override;
        void ShutDown() override;

    private:
        Navigation* m_navigation;
    };

    // Registers its observer, the history and the last-active map (in this
    // order) with its fan-out, the fan-out with the tree, and reports the
    // navigation module ready.
    Navigation(cRef<cTDLTree> tree, unsigned int historyCapacity);
    Navigation(const Navigation&) = delete;
    Navigation& operator=(const Navigation&) = delete;
    // Reports the module ending, takes its observers back, shuts the
    // fan-out down and removes the commands of group "Navigation".
    ~Navigation() override;

    // --- changing the active node ---------------------------------------
    bool Goto(cRef<cTDLNode> target, bool check, bool last);
    // The change without any question; always true.
    bool SetActiveNode(cRef<cTDLNode> previous, cRef<cTDLNode> next, bool last);
    // The validations' SaveData for the active node; true without one.
    bool SaveData();
    // Whether the node may be left; false for null.
    bool Validate(cRef<cTDLNode> node);

    // --- step targets (null when there is none) -------------------------
    cRef<cTDLNode> getPrevSibling(cRef<cTDLNode> node);
    // Past the last sibling: the parent's next sibling; past the last
    // topic: the first topic.
    cRef<cTDLNode> getNextSibling(cRef<cTDLNode> node);
    cRef<cTDLNode> getFirstVisibleChild(cRef<cTDLNode> node);
    cRef<cTDLNode> getLastVisibleChild(cRef<cTDLNode> node);
    // A group is entered at its first (or last) visible record, or stays
    // when it has none; any other node stays.
    cRef<cTDLNode> getMultiSkippedNode(cRef<cTDLNode> node, bool first);
    cRef<cTDLNode> getPrevSibling();
    cRef<cTDLNode> getNextSibling();
    cRef<cTDLNode> getFirstChild();
    cRef<cTDLNode> getNextNode();
    // The parent, passing over a group; null at the first level.
    cRef<cTDLNode> GetParentTopic();
    // The visible spouse node; for a group, the node it last showed.
    cRef<cTDLNode> GetSpouseNode();
    cRef<cTDLNode> GetGoLeftNode();
    cRef<cTDLNode> GetGoRightNode();
    // A null start means the active node.
    cRef<cTDLNode> getSearchDownNode(cTDLNodeSearchConditions::SearchCondition condition, cRef<cTDLNode> start);
    cRef<cTDLNode> getSearchUpNode(cTDLNodeSearchConditions::SearchCondition condition, cRef<cTDLNode> start);
    cRef<cTDLNode> GetLastActiveNode(cRef<cTDLNodeMulti> group);
    cRef<cTDLNode> GetLastActiveMultiChild(cRef<cTDLNodeMulti> group);
    // The node of a jump target, tried path by path from the active node;
    // without one the root becomes active first (not visited, not told).
    cRef<cTDLNode> findTdlNode(const GotoNavigation::GotoRepresentation& target);

    // --- moves ---------------------------------------------------------------
    bool FindDlgID(unsigned int dialogId);
    // 0 moved, 1 nothing found, 2 found but refused.
    int SearchDown(cTDLNodeSearchConditions::SearchCondition condition, cRef<cTDLNode> start);
    int SearchUp(cTDLNodeSearchConditions::SearchCondition condition, cRef<cTDLNode> start);
    // With the navigator filter set now.
    int SearchDown(cRef<cTDLNode> start);
    int SearchUp(cRef<cTDLNode> start);
    // A step that finds no node or is refused leaves the history's position
    // where it was.
    bool HistoryGoBack(unsigned int steps);
    bool historyGoForward(unsigned int steps);

    // --- navigator filter ("Navigation"/"NavFilter") ----------------------
    // Written as NavigatorFilterSetting writes it.
    cTDLNodeSearchConditions::SearchCondition getFilterCondition() const;
    void setFilterCondition(cTDLNodeSearchConditions::SearchCondition condition) const;

    // --- history -----------------------------------------------------------
    std::vector<cTDLNode*> GetHistoryList(int count) const;
    std::vector<cTDLNode*> getHistoryForwardList(int count) const;
    cTDLNode* HistoryGetLastNode() const;
    cTDLNode* historyGetNextNode() const;

    // --- what the navigation manager works with -----------------------------
    cTDLNode* GetActiveNode() const { return m_activeNode; }
    cRef<cTDLTree> GetTree() const { return m_tree; }
    cRef<cNavigationObservers> GetObservers() const { return m_observers; }
    cHistoryList& GetHistory() { return *m_history; }
    // Asked SaveData before every step away from an active node, and
    // CanChangeNode when the caller of Goto asks.
    cNavigationValidations& GetValidations() { return m_validations; }
    // Asked CanChangeNode on every Goto.
    cNavigationValidations& GetAlwaysConsultedValidations() { return m_alwaysConsulted; }

private:
    // The twelve step, record and mark commands that work on this facade.
    void registerCommands();

    cRef<cTDLTree> m_tree;
    cTDLNode* m_activeNode = nullptr;
    cNavigationValidations m_validations;
    cNavigationValidations m_alwaysConsulted;
    cRef<cNavigationObservers> m_observers;
    cRef<cHistoryList> m_history;
    cRef<cTDLNodeMultiLastActiveMap> m_lastActiveMap;
    cRef<ObserverImplementation> m_observerImplementation;
};
