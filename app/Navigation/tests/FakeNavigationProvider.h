#pragma once
// A navigation provider for SystemFunctions that only knows an active node,
// so code that asks the program for the active node can be tested without
// a navigation manager. Registers itself for its lifetime.

#include "app/Core/NavigationInterface.h"
#include "app/Navigation/TDLNode.h"

class FakeNavigationProvider : public NavigationInterface {
public:
    FakeNavigationProvider();
    ~FakeNavigationProvider() override;

    cRef<cTDLNode> activeNode;

    cRef<cTDLNode> getActiveNode() override { return activeNode; }
    cRef<cTDLNode> queryDialog(cDlgParam, cRef<cTDLNode>) override { return nullptr; }
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation&) override { return nullptr; }
    cRef<cTDLNode> queryDialog(std::string) override { return nullptr; }
    bool gotoDialog(cDlgParam, cRef<cTDLNode>) override { return false; }
    bool gotoDialog(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation&, bool) override { return false; }
    bool gotoDialog(std::string, bool) override { return false; }
    bool gotoDialog(cRef<cTDLNode>, bool) override { return false; }
    void registerNavigationObserver(cNavigationObserver*) override {}
    void unregisterNavigationObserver(cNavigationObserver*) override {}
    void registerNavValidationObserver(cNavigationValidation*, bool) override {}
    void unregisterNavValidationObserver(cNavigationValidation*) override {}
};
