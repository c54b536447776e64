#pragma once
// What the navigation manager offers the rest of the program: finding and
// jumping to dialogs, the active node, and the registration of navigation
// observers and validations. Callers reach it through SystemFunctions.

#include "app/Core/DlgParam.h"
#include "base/RefCounted.h"

#include <string>

class cNavigationObserver;
class cNavigationValidation;
class cTDLNode;
namespace GotoNavigation {
class GotoRepresentation;
}

class NavigationInterface {
public:
    virtual ~NavigationInterface();

    // The node a request or jump target leads to, without moving there;
    // empty when there is none.
    virtual cRef<cTDLNode> queryDialog(cDlgParam param, cRef<cTDLNode> startNode) = 0;
    virtual cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation& target) = 0;
    virtual cRef<cTDLNode> queryDialog(std::string target) = 0;
    // Moves to the dialog; true when done.
    virtual bool gotoDialog(cDlgParam param, cRef<cTDLNode> startNode) = 0;
    virtual bool gotoDialog(const GotoNavigation::GotoRepresentation& target, bool checkLeave) = 0;
    virtual bool gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool checkLeave) = 0;
    virtual bool gotoDialog(std::string target, bool checkLeave) = 0;
    virtual bool gotoDialog(cRef<cTDLNode> node, bool checkLeave) = 0;
    virtual void registerNavigationObserver(cNavigationObserver* observer) = 0;
    virtual void unregisterNavigationObserver(cNavigationObserver* observer) = 0;
    virtual void registerNavValidationObserver(cNavigationValidation* validation, bool flag) = 0;
    virtual void unregisterNavValidationObserver(cNavigationValidation* validation) = 0;
    virtual cRef<cTDLNode> getActiveNode() = 0;
};
