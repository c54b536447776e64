#pragma once
// Keeps the explanation window in step with the data model: when the
// explanation of the shown node changes (through undo, a take-over or a
// load), the window shows it again. The explanation window's navigation
// observer makes one for each newly active node.

#include "app/Navigation/NavigationObserver.h"
#include "datamodel/model/DMNodeObserver.h"

// The explanation window's navigation observer (priority 70): it saves the
// explanation of the node left and loads that of the new one. The window
// derives from it.
class cNavigationObserverUpdateExplainText : public cNavigationObserverNoOp {
public:
    static constexpr std::uint32_t kPriority = 70;

    cNavigationObserverUpdateExplainText() { m_priority = kPriority; }
    // Shows the node's explanation text and caption.
    virtual void loadExplain(cTDLNode* node) = 0;
};

class ExplainNodeObserver : public DMSingleNodeObserverAdapter {
public:
    // Attaches to the data-model node of the explanation; the updater and
    // the navigation node are not owned.
    ExplainNodeObserver(cNavigationObserverUpdateExplainText* updater, cTDLNode* node, Node* explanation);

    // Reloads the explanation when the observed node was written and its
    // navigation node is still the active one.
    void notifyClean(Node* node) override;

private:
    cNavigationObserverUpdateExplainText* m_updater;
    cTDLNode* m_node;
    Node* m_explanation;
};
