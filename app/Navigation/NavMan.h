#pragma once
// The one object through which the program reaches the topic tree of the
// tax case. It owns the tree and the navigation over it, loads the tree
// from the mode's navigation-tree file and builds it anew for every new or
// loaded tax file, finds the node that shows a dialog for a person and a
// record and goes there (at once or from the command queue), works on the
// records of repeated topics and on the dialog clipboard, and keeps the last
// position in the tree across sessions. The first time in a run that a
// repeated-record topic becomes active, the host shows its help assistant.
//
// Without a navigation-tree file in the mode the manager is inert: it loads
// nothing, registers no commands and does not become the program's
// navigation provider. GUI thread only.

#include "app/Core/NavigationInterface.h"
#include "app/Core/SystemEventObserver.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/NavigationObserverShowMultiDialogAssi.h"
#include "app/Navigation/TDLNodeDataContainer.h"
#include "app/Navigation/TDLNodeConditionRelevantForGoto.h"
#include "app/Navigation/TDLTreeModification.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class Command;
class DMSingleNodeObserverAdapter;
class NavManHost;
class TDBLoader;
namespace GotoNavigation {
struct DestinationControl;
}

class cNavMan : public NavigationInterface, public SystemEventObserver {
public:
    // Where UpdateTaxCheckData writes its two flags.
    static const std::string m_sDmPathTaxCheckNavStateOccur;

    // The host is not owned; null means the standard host.
    explicit cNavMan(NavManHost* host = nullptr);
    ~cNavMan() override;
    cNavMan(const cNavMan&) = delete;
    cNavMan& operator=(const cNavMan&) = delete;

    // --- the navigation interface of the program ---------------------------
    cRef<cTDLNode> queryDialog(cDlgParam param, cRef<cTDLNode> startNode) override;
    cRef<cTDLNode> queryDialog(const GotoNavigation::GotoRepresentation& target) override;
    cRef<cTDLNode> queryDialog(std::string target) override;
    bool gotoDialog(cDlgParam param, cRef<cTDLNode> startNode) override;
    bool gotoDialog(const GotoNavigation::GotoRepresentation& target, bool check) override;
    // Posts the jump to "CommandQueue"; false when the dialog on screen
    // may not be left or there is no queue.
    bool gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool check) override;
    bool gotoDialog(std::string target, bool check) override;
    bool gotoDialog(cRef<cTDLNode> node, bool check) override;
    void registerNavigationObserver(cNavigationObserver* observer) override;
    void unregisterNavigationObserver(cNavigationObserver* observer) override;
    // With `always` the validation is asked on every step, else only on
    // steps that ask for checking.
    void registerNavValidationObserver(cNavigationValidation* validation, bool always) override;
    void unregisterNavValidationObserver(cNavigationValidation* validation) override;
    cRef<cTDLNode> getActiveNode() override;

    // --- the life of the tax file ----------------------------------------------
    void notifyNewFileSuccess(TaxDocument* document) override;
    void notifyLoadFileSuccess(TaxDocument* document) override;
    void notifyLoadFileFail(TaxDocument* document) override;
    void notifyBeginSaveFile(TaxDocument* document) override;

    // Builds the tree from the file and brings it up to date with the tax
    // data, in one transaction; false (after the message) when the file
    // cannot be read, and without a loader.
    virtual bool rebuildTree(TaxDocument* document);
    // Brings every node up to date with the tax data (records, captions,
    // visibility, states) and then the take-over guide, in one transaction:
    // observers hear of a changed node once, at the end.
    void refreshTree();
    // Writes whether a reachable dialog is marked not ready and whether one
    // holds data taken over from the previous year.
    virtual void UpdateTaxCheckData();
    virtual bool AddMultinode();
    // True once the question was asked, whatever the answer.
    virtual bool DeleteMultinode();
    virtual bool IsDialogAvailable(unsigned short dialogId);
    virtual void NavBarLeft();
    virtual void NavBarRight();
    virtual void Goto(cRef<cTDLNode> node);
    // The same dialog in the next or previous record; nothing is navigated.
    virtual cRef<cTDLNode> NavUpDownBtnGoUp();
    virtual cRef<cTDLNode> NavUpDownBtnGoDown();
    virtual cRef<cTDLNode> NavUpDownBtnGoLast();
    // After the user reset the dialog on screen to its defaults.
    virtual bool NotifyOnSetDefaultValue();
    // Finds the node of the request from the start node; with `go` moves
    // there. A request for the spouse moves to the spouse topic whether or
    // not `go` is set.
    virtual cRef<cTDLNode> QueryDialog(cDlgParam& param, cRef<cTDLNode> startNode, bool go);
    virtual bool CreateLastVirtuelDlg();
    virtual bool IsMultinodeAddable();
    virtual bool IsMultinodeSelectable();
    virtual bool IsMultinodeDeleteable();
    virtual cRef<Navigation> GetNavigation();
    virtual bool CanCopy();
    virtual bool CanPaste();

    cRef<cTDLNode> FindDialog(cDlgParam& param, cTDLNodeConditionRelevantForGoto::Sex person,
                              cRef<cTDLNode> startNode);
    // The first visible node from the start on, in tree order, that shows
    // the dialog.
    cRef<cTDLNode> SearchRecursive(cRef<cTDLNode> startNode, unsigned int dialogId);
    bool copy();
    bool paste();
    void saveLastTreePosition();
    void restoreLastTreePosition();
    // Loads another navigation-tree file and rebuilds the tree with the
    // current tax file.
    void setTDBFile(const std::string& fileName);
    // After a filing import wrote data: every topic holds old data and no
    // ready mark.
    void markDataNodesConverted();
    void NavSearchBack(unsigned short unused);
    void NavSearchForw(unsigned short unused);
    cRef<cTDLNodeClipboardContainer> getClipboardContainer();
    void Register(cRef<cNavigationObserver> observer);

    bool hasLoader() const { return m_pTdbLoader != nullptr; }
    cRef<cTDLTree> GetTree() const { return m_rTree; }

private:
    void refreshNodes();
    void registerCommands(const std::string& standardFile, const std::string& alternativeFile);
    // The placeholder of the active node's group when it is available.
    cRef<cTDLNodeMultiVirtual> availableVirtualNode();
    // The search of FindDialog's start node, its children and siblings.
    cRef<cTDLNode> findFrom(cRef<cTDLNode> startNode, cTDLNodeConditionRelevantForGoto& relevant,
                            cTDLNodeConditionIsDialog& isDialog);
    // After a jump: the focus to the control, else the dialog frame forward.
    void focusAfterJump(const GotoNavigation::DestinationControl* control);
    void showUnreachableMessage();
    void markConverted();

    NavManHost& m_host;
    // The commands of group "App": the application removes them before it
    // destroys the manager; one left behind is removed with the manager.
    std::vector<QPointer<Command>> m_appCommands;
    std::unique_ptr<DMSingleNodeObserverAdapter> m_pDmRootObserver;
    std::unique_ptr<TDBLoader> m_pTdbLoader;
    cRef<cTDLTree> m_rTree;
    cRef<Navigation> m_rNavigation;
    cRef<cTDLTreeModification> m_rTreeModification;
    cRef<cTDLNodeClipboardContainer> m_rClipboard;
    cRef<NavigationValidationFilter> m_rValidationFilter;
    // The one-shot assistant for the first repeated-record group of the
    // run; it leaves the navigation with the manager at the latest, since
    // it calls the host.
    cRef<cNavigationObserverShowMultiDialogAssi> m_rMultiDialogAssi;
};
