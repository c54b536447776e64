#pragma once
// What the toolbar tests share: topic nodes whose visibility, texts, person
// and ready mark a test sets directly; a navigation over a tree of them,
// made the program's navigation provider so that the bars' observers hear
// its steps; and a main window that records the ids its id slot receives.

#include "app/Core/NavigationInterface.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/NavigationObservers.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeState.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"

#include <QMainWindow>

#include <optional>
#include <string>
#include <vector>

namespace toolbartest {

class TopicNode : public cTDLNode {
public:
    TopicNode(const std::string& caption, cTDLTree* tree, int person = 0)
        : cTDLNode(cTDLNodeData(cRef<cDmInterpreterEx>(), "", "", "", caption, "", "", "", 0, 0, 1, "", "", person,
                                false, caption, "", ""),
                   tree) {}

    bool IsVisible() const override { return true; }
    bool IsAvailable() const override { return true; }
    std::string GetNote() const override { return note; }
    std::string GetExplanation() const override { return explanation; }
    const cTDLNodeState& GetOriginState() const override { return origin ? *origin : cTDLNode::GetOriginState(); }

    std::string note;
    std::string explanation;
    std::optional<cTDLNodeState> origin;
};

// The program's navigation for the test's lifetime: observers registered
// with the program reach the navigation's fan-out.
class NavigationProvider : public NavigationInterface {
public:
    explicit NavigationProvider(Navigation& navigation) : m_navigation(navigation) {
        SystemFunctions::theInstance()->setNavigationInterface(this);
    }
    ~NavigationProvider() override { SystemFunctions::theInstance()->setNavigationInterface(nullptr); }

    cRef<cTDLNode> queryDialog(cDlgParam, cRef<cTDLNode>) override { return nullptr; }
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation&) override { return nullptr; }
    cRef<cTDLNode> queryDialog(std::string) override { return nullptr; }
    bool gotoDialog(cDlgParam, cRef<cTDLNode>) override { return false; }
    bool gotoDialog(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialog(std::string, bool) override { return false; }
    bool gotoDialog(cRef<cTDLNode> node, bool) override { return m_navigation.Goto(node, false, false); }
    void registerNavigationObserver(cNavigationObserver* observer) override {
        m_navigation.GetObservers()->Register(cRef<cNavigationObserver>(observer));
    }
    void unregisterNavigationObserver(cNavigationObserver* observer) override {
        m_navigation.GetObservers()->Unregister(cRef<cNavigationObserver>(observer));
    }
    void registerNavValidationObserver(cNavigationValidation*, bool) override {}
    void unregisterNavValidationObserver(cNavigationValidation*) override {}
    cRef<cTDLNode> getActiveNode() override { return m_navigation.GetActiveNode(); }

private:
    Navigation& m_navigation;
};

// A tree of topic nodes and a navigation over it.
struct TopicTree {
    explicit TopicTree(unsigned int historyCapacity = 20)
        : tree(new cTDLTree), navigation(new Navigation(tree, historyCapacity)) {}

    TopicNode* add(const std::string& caption, cTDLNode* parent = nullptr, int person = 0) {
        auto* node = new TopicNode(caption, tree.GetPtr(), person);
        (parent ? parent : tree->GetRootNode().GetPtr())->AddChild(cRef<cTDLNode>(node));
        return node;
    }
    bool go(cTDLNode* node) { return navigation->Goto(cRef<cTDLNode>(node), false, false); }

    cRef<cTDLTree> tree;
    cRef<Navigation> navigation;
};

class CommandWindow : public QMainWindow {
    Q_OBJECT

public slots:
    void evToolCommand(int id) { ids.push_back(id); }

public:
    std::vector<int> ids;
};

}  // namespace toolbartest
