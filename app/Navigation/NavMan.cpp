/*
 * cNavMan owns the dialog tree, the navigation facade with its history, the tree modification, the
 * clipboard and the validation filter, and serves as the program's navigation interface. It wires
 * itself into SystemEvents, SystemFunctions and the command registry only when the mode names a
 * TDB file, and the destructor undoes that, keyed on the loader. Tax-file events rebuild the tree
 * inside one transaction, then restore the last position or, for converted files, run the
 * preselection; saving stores the position and history. Jumps arrive as nodes, jump texts or
 * dialog requests.
 */
#include "app/Navigation/NavMan.h"

#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/MessageBox.h"
#include "app/Core/Mode.h"
#include "app/Core/SystemEvents.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavManHost.h"
#include "app/Navigation/GotoCommands.h"
#include "app/Navigation/NavigationCommands.h"
#include "app/Navigation/NodeFind.h"
#include "app/Navigation/NodeTraversals.h"
#include "app/Navigation/TDBLoader.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TdlPathFinder.h"
#include "app/Navigation/Transaction.h"
#include "app/Navigation/TreeWalks.h"
#include "app/options/OptionsConst.h"
#include "base/ApplicationInfo.h"
#include "datamodel/goto/GotoRepresentation.h"
#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/model/NDX.h"
#include "services/Encoding.h"

namespace {

// History capacity; the list keeps at most 99 entries.
constexpr unsigned int kHistoryCapacity = 100;
constexpr const char* kAlternativeTdbFile = "tdl\\sondernormal.tdb";
constexpr const char* kLastTreePosition = "/.Navigator.Last.TreePosition";
constexpr const char* kDefaultStartTopic = "/.tdlStart";
constexpr const char* kPartnerStartTopic = "/.tdlAllgAn";
constexpr const char* kConvertedPreselection = "InteraktiveDatenuebernahmeVorauswahl";

using Person = cTDLNodeConditionRelevantForGoto::Sex;

bool Visible(const cRef<cTDLNode>& node) { return node != nullptr && node->IsVisible(); }

cRef<cTDLNode> asNode(const cRef<cTDLRoot>& root) { return cRef<cTDLNode>(root); }

// The condition's person for a request; false for a person no request
// names, and for "the start node's person" when that node has none.
bool personSelector(eSexState sex, const cTDLNode& start, Person& person) {
    // SXT_SPOUSE never reaches here from QueryDialog, which handles it as a move first; it falls
    // to the default and false.
    switch (sex) {
    case SXT_DONTCARE: person = cTDLNodeConditionRelevantForGoto::ANY; return true;
    case SXT_WIFE: person = cTDLNodeConditionRelevantForGoto::SECOND_PERSON; return true;
    case SXT_MAN: person = cTDLNodeConditionRelevantForGoto::FIRST_PERSON; return true;
    case SXT_STARTNODE:
        // A start node that is neither PERSON nor SPOUSE gives false, and QueryDialog then answers
        // null.
        if (start.GetSex() == cTDLNodeData::PERSON) person = cTDLNodeConditionRelevantForGoto::FIRST_PERSON;
        else if (start.GetSex() == cTDLNodeData::SPOUSE) person = cTDLNodeConditionRelevantForGoto::SECOND_PERSON;
        else return false;
        return true;
    default: return false;
    }
}

void warn(const std::string& text) { JVX_MessageBox::Ok(text, QMessageBox::Warning, nullptr); }

// The navigation's answer of a filter search that found no node.
constexpr int kNothingFound = 1;

std::string noFurtherEntriesText() { return w1252("Keine weiteren Einträge für das gewählte Filterkriterium."); }

}  // namespace

const std::string cNavMan::m_sDmPathTaxCheckNavStateOccur = "/.System.Program.Dialogs.Search.";

// --- construction ---------------------------------------------------------------

cNavMan::cNavMan(NavManHost* host)
    : m_host(host ? *host : NavManHost::standard()),
      m_rTree(new cTDLTree),
      m_rNavigation(new Navigation(m_rTree, kHistoryCapacity)),
      m_rTreeModification(new cTDLTreeModification),
      m_rClipboard(new cTDLNodeClipboardContainer),
      m_rValidationFilter(new NavigationValidationFilter) {
    const std::string appDir = cApplicationInfo::theInstance().getAppDir();
    const std::string tdbFile = cMode::TheMode().GetTdbPath();
    // Without a TDB path the object is built but neither loaded nor registered anywhere; the
    // destructor checks m_pTdbLoader for the same reason.
    if (tdbFile.empty()) return;
    m_pTdbLoader = std::make_unique<TDBLoader>(appDir + tdbFile);
    SystemEvents::theInstance()->registerObserver(this);
    registerCommands(appDir + tdbFile, appDir + kAlternativeTdbFile);
    SystemFunctions::theInstance()->setNavigationInterface(this);
    SystemFunctions::theInstance()->registerNavValidationObserver(m_rValidationFilter.GetPtr(), true);
    // The assistant callback captures the address of m_host rather than this.
    NavManHost* assistants = &m_host;
    m_rMultiDialogAssi = new cNavigationObserverShowMultiDialogAssi(
        *m_rNavigation, [assistants](const std::string& topic) { return assistants->showHelpAssistent(topic); });
    Register(cRef<cNavigationObserver>(m_rMultiDialogAssi.GetPtr()));
}

cNavMan::~cNavMan() {
    if (m_pTdbLoader) {
        unregisterNavigationObserver(m_rMultiDialogAssi.GetPtr());
        SystemFunctions::theInstance()->unregisterNavValidationObserver(m_rValidationFilter.GetPtr());
        SystemEvents::theInstance()->unregisterObserver(this);
        CommandRegistry& registry = *CommandRegistry::theInstance();
        // Commands of the navigation group go by group; the others were tracked in m_appCommands
        // at registration.
        registry.removeCommands(cszNavigationCommandGroup);
        // Only removed while the registry still holds that same object under its name: a command
        // already deleted, which QPointer turns null, or one replaced under the name, is left
        // alone.
        for (const QPointer<Command>& command : m_appCommands)
            if (command && registry.getCommand(command->getName()) == command) registry.removeCommand(command->getName());
        SystemFunctions::theInstance()->setNavigationInterface(nullptr);
    }
}

void cNavMan::registerCommands(const std::string& standardFile, const std::string& alternativeFile) {
    CommandRegistry& registry = *CommandRegistry::theInstance();
    for (Command* command : createNavigationCommands(*this, standardFile, alternativeFile)) {
        // Tracked because removeCommands by group would not reach commands of other groups.
        if (command->getPlugInName() != cszNavigationCommandGroup) m_appCommands.emplace_back(command);
        registry.addCommand(command);
    }
}

// --- plain accessors ------------------------------------------------------------

cRef<cTDLNode> cNavMan::getActiveNode() { return cRef<cTDLNode>(m_rNavigation->GetActiveNode()); }

cRef<Navigation> cNavMan::GetNavigation() { return m_rNavigation; }

cRef<cTDLNodeClipboardContainer> cNavMan::getClipboardContainer() { return m_rClipboard; }

void cNavMan::registerNavigationObserver(cNavigationObserver* observer) {
    Register(cRef<cNavigationObserver>(observer));
}

void cNavMan::Register(cRef<cNavigationObserver> observer) { m_rNavigation->GetObservers()->Register(observer); }

void cNavMan::unregisterNavigationObserver(cNavigationObserver* observer) {
    m_rNavigation->GetObservers()->Unregister(cRef<cNavigationObserver>(observer));
}

void cNavMan::registerNavValidationObserver(cNavigationValidation* validation, bool always) {
    cNavigationValidations& list =
        always ? m_rNavigation->GetAlwaysConsultedValidations() : m_rNavigation->GetValidations();
    list.Register(cRef<cNavigationValidation>(validation));
}

void cNavMan::unregisterNavValidationObserver(cNavigationValidation* validation) {
    // Removed from both lists, since the caller does not say which one it used.
    const cRef<cNavigationValidation> held(validation);
    m_rNavigation->GetAlwaysConsultedValidations().Unregister(held);
    m_rNavigation->GetValidations().Unregister(held);
}

// --- moves ----------------------------------------------------------------------

void cNavMan::Goto(cRef<cTDLNode> node) { m_rNavigation->Goto(node, true, false); }

bool cNavMan::gotoDialog(cRef<cTDLNode> node, bool check) { return m_rNavigation->Goto(node, check, false); }

void cNavMan::NavBarLeft() { Goto(m_rNavigation->GetGoLeftNode()); }

void cNavMan::NavBarRight() { Goto(m_rNavigation->GetGoRightNode()); }

void cNavMan::NavSearchBack(unsigned short) {
    // The argument is ignored; SearchUp answering 1 means nothing matched the filter, and the user
    // is warned.
    if (m_rNavigation->SearchUp(nullptr) == kNothingFound) warn(noFurtherEntriesText());
}

void cNavMan::NavSearchForw(unsigned short) {
    if (m_rNavigation->SearchDown(nullptr) == kNothingFound) warn(noFurtherEntriesText());
}

void cNavMan::focusAfterJump(const GotoNavigation::DestinationControl* control) {
    if (control) {
        SystemFunctions::theInstance()->setFocusOnControl(*control);
    } else if (!m_host.activateTaxFrame()) {
        traceCommand("Navigation: kein Rahmen \"TaxFrame\" zum Aktivieren.");
    }
}

void cNavMan::showUnreachableMessage() {
    warn(w1252("Aufgrund der aktuell eingegebenen Daten kann der\ngewünschte Dialog derzeit leider nicht "
               "erreicht werden.\n\nBitte prüfen Sie, ob Sie den Dialog ggf. über den\nThemenfilter "
               "ausgeblendet haben."));
}

// --- finding dialogs ----------------------------------------------------------------

cRef<cTDLNode> cNavMan::SearchRecursive(cRef<cTDLNode> startNode, unsigned int dialogId) {
    return Find(startNode, Visible, cTDLNodeConditionIsDialog(dialogId));
}

bool cNavMan::IsDialogAvailable(unsigned short dialogId) {
    // Without an active node the answer is false, even if the dialog exists.
    cRef<cTDLNode> active = getActiveNode();
    if (active == nullptr) return false;
    cRef<cTDLNode> found = SearchRecursive(active, dialogId);
    // Searches from the active node first, then from the root; a node found must also be
    // available.
    if (found == nullptr) found = SearchRecursive(asNode(m_rTree->GetRootNode()), dialogId);
    return found != nullptr && found->IsAvailable();
}

cRef<cTDLNode> cNavMan::findFrom(cRef<cTDLNode> startNode, cTDLNodeConditionRelevantForGoto& relevant,
                                 cTDLNodeConditionIsDialog& isDialog) {
    {
        // The start node is tested with copies of the conditions, leaving the originals for the
        // searches that follow.
        cTDLNodeConditionRelevantForGoto relevantHere(relevant);
        cTDLNodeConditionIsDialog isDialogHere(isDialog);
        if (relevantHere(startNode) && isDialogHere(startNode)) return startNode;
    }
    // Search order: the start node, then from each child, then from each following sibling, then
    // from the root; the first match in this order wins.
    for (auto child = startNode->Begin(); child != startNode->End(); ++child)
        if (cRef<cTDLNode> found = Find(*child, relevant, isDialog); found != nullptr) return found;
    for (cRef<cTDLNode> sibling = startNode->GetSuccessor(); sibling != nullptr; sibling = sibling->GetSuccessor())
        if (cRef<cTDLNode> found = Find(sibling, relevant, isDialog); found != nullptr) return found;
    return Find(asNode(m_rTree->GetRootNode()), relevant, isDialog);
}

cRef<cTDLNode> cNavMan::FindDialog(cDlgParam& param, Person person, cRef<cTDLNode> startNode) {
    if (startNode == nullptr) return nullptr;
    cTDLNodeConditionRelevantForGoto relevant(param.Rec, person, param.Near);
    cTDLNodeConditionIsDialog isDialog(param.ID);
    cRef<cTDLNode> found = findFrom(startNode, relevant, isDialog);
    // With Near, an unavailable match is replaced by its nearest available ancestor, or null when
    // none exists.
    if (param.Near)
        while (found != nullptr && !found->IsAvailable()) found = found->GetParent();
    // A sub-dialog is searched from the dialog found, with SubDlg cleared so the recursion stops
    // there: ID 10 with SubDlg 20 finds 10, then searches for 20 from it.
    if (found == nullptr || param.SubDlg == 0) return found;
    cDlgParam sub(param);
    sub.ID = param.SubDlg;
    sub.SubDlg = 0;
    return FindDialog(sub, person, found);
}

cRef<cTDLNode> cNavMan::QueryDialog(cDlgParam& param, cRef<cTDLNode> startNode, bool go) {
    if (startNode == nullptr) return nullptr;
    // With SXT_SPOUSE the answer is the active node, whether or not a spouse node existed, and go
    // is not consulted.
    if (param.Sex == SXT_SPOUSE) {
        // The spouse of the active topic is a move, not a search.
        if (cRef<cTDLNode> spouse = m_rNavigation->GetSpouseNode(); spouse != nullptr)
            m_rNavigation->Goto(spouse, true, false);
        return getActiveNode();
    }
    Person person = cTDLNodeConditionRelevantForGoto::ANY;
    // A person that cannot be mapped ends the search with null.
    if (!personSelector(param.Sex, *startNode, person)) return nullptr;
    cRef<cTDLNode> found = FindDialog(param, person, startNode);
    if (found == nullptr || !go) return found;
    // Validation is skipped only when the request sets NoValidation.
    m_rNavigation->Goto(found, !param.NoValidation, false);
    if (!param.Text.empty()) {
        GotoNavigation::DestinationControl control;
        control.controlName = param.Text;
        SystemFunctions::theInstance()->setFocusOnControl(control);
    }
    return found;
}

cRef<cTDLNode> cNavMan::queryDialog(cDlgParam param, cRef<cTDLNode> startNode) {
    // A null start node falls back to the active node, and a failed search retries with any person
    // when SexFallback is set; param is a copy, so that change to Sex does not reach the caller.
    cDataManagement::theInstance()->makeAllNodesClean();
    if (startNode == nullptr) startNode = getActiveNode();
    cRef<cTDLNode> found = QueryDialog(param, startNode, false);
    if (found == nullptr && param.SexFallback) {
        param.Sex = SXT_DONTCARE;
        found = QueryDialog(param, startNode, false);
    }
    return found;
}

cRef<cTDLNode> cNavMan::queryDialog(const GotoNavigation::GotoRepresentation& target) {
    return m_rNavigation->findTdlNode(target);
}

namespace {

GotoNavigation::GotoRepresentation parseJump(const std::string& text, cTDLTree& tree) {
    // Jump texts are parsed with no variables, against the data-model select node of the tree
    // root.
    GotoNavigation::ExecuteContext context(nullptr, tree.GetRootNode()->GetDMSelectNode());
    return GotoNavigation::GotoRepresentation(text, context);
}

}  // namespace

cRef<cTDLNode> cNavMan::queryDialog(std::string target) {
    return queryDialog(parseJump(target, *m_rTree));
}

bool cNavMan::gotoDialog(std::string target, bool check) { return gotoDialog(parseJump(target, *m_rTree), check); }

bool cNavMan::gotoDialog(cDlgParam param, cRef<cTDLNode> startNode) {
    SystemFunctions& system = *SystemFunctions::theInstance();
    // A nonzero TabID only moves the focus to that control; no dialog is searched.
    if (param.TabID != 0) {
        system.setFocusOnControl(param.TabID);
        return true;
    }
    cRef<cTDLNode> found = queryDialog(param, startNode);
    if (found == nullptr) {
        // The unreachable message appears only when canCloseDialog answers true for the requested
        // id.
        if (system.canCloseDialog(param.ID, GotoNavigation::GotoRepresentation())) showUnreachableMessage();
        return false;
    }
    // A refused Goto answers false and leaves the focus alone.
    if (!m_rNavigation->Goto(found, !param.NoValidation, false)) return false;
    if (param.Text.empty()) {
        focusAfterJump(nullptr);
    } else {
        GotoNavigation::DestinationControl control;
        control.controlName = param.Text;
        focusAfterJump(&control);
    }
    return true;
}

bool cNavMan::gotoDialog(const GotoNavigation::GotoRepresentation& target, bool check) {
    const int paths = target.getPathCount();
    if (paths == 0) return false;
    SystemFunctions& system = *SystemFunctions::theInstance();
    TdlPathFinder finder;
    // The paths are tried in order, and the first one that resolves and is reached ends the jump.
    for (int i = 0; i < paths; ++i) {
        const GotoNavigation::TdlPath& path = target.getPath(i);
        cTDLNode* from = m_rNavigation->GetActiveNode();
        // Each path is resolved from the active node, or from the root when none is active.
        if (!from) from = m_rTree->GetRootNode().GetPtr();
        cRef<cTDLNode> node(finder.findNode(path, from));
        if (node == nullptr) {
            // The unreachable message is only considered when the last path does not resolve;
            // earlier misses move on silently.
            if (i + 1 == paths && system.canCloseDialog(0, target)) showUnreachableMessage();
            continue;
        }
        // The leave question is asked only for a move to a different node, and a refusal ends the
        // whole jump with false instead of trying later paths.
        if (check && node.GetPtr() != m_rNavigation->GetActiveNode() &&
            !system.canCloseDialog(node->GetDialogId(), target))
            return false;
        // Goto runs without its own validation; any leave check happened just above.
        if (m_rNavigation->Goto(node, false, false)) {
            focusAfterJump(path.getControl());
            return true;
        }
    }
    return false;
}

bool cNavMan::gotoDialogAsync(const GotoNavigation::GotoRepresentation& target, bool check) {
    // The leave question is asked now, and the queued jump is made with checkLeave false, so it is
    // not asked twice.
    if (check && !SystemFunctions::theInstance()->canCloseDialog(0, target)) return false;
    auto* queue = dynamic_cast<CommandCommandQueue*>(CommandRegistry::theInstance()->getCommand("CommandQueue"));
    if (!queue) {
        traceCommand("Navigation: kein \"CommandQueue\", der Sprung " + target.toString() + " entfällt.");
        return false;
    }
    // The jump deletes itself once the queue has run it.
    queue->addCommand(new CommandGotoDialog(new GotoNavigation::GotoRepresentation(target), false));
    queue->triggerAsync(10);
    return true;
}

// --- the tree and the tax file --------------------------------------------------------

bool cNavMan::rebuildTree(TaxDocument*) {
    SystemFunctions::theInstance()->showDialog(nullptr, true);
    // The transaction covers build, refresh and observer swap, and ends when the function returns,
    // also on each early return.
    cTransaction<cTDLTree*> transaction(m_rTree.GetPtr(), true);
    if (!m_pTdbLoader) return false;
    if (!m_pTdbLoader->buildNavTree(m_rTree.GetPtr())) {
        CommandHost::current().destroyStartWindow();
        warn("Fehler beim Aufbau des Navigationsbaums:\n" + m_pTdbLoader->getLastErrorMsg());
        return false;
    }
    refreshNodes();
    cDataManagement& data = *cDataManagement::theInstance();
    // The old root observer is dropped before the new one is made, so the two never exist at once.
    m_pDmRootObserver.reset();
    m_pDmRootObserver = m_host.observeDataRoot(data.GetRoot());
    data.makeAllNodesClean();
    return true;
}

void cNavMan::refreshTree() {
    cTransaction<cTDLTree*> transaction(m_rTree.GetPtr(), true);
    refreshNodes();
    // Inside the transaction: what the guide changes is told with the rest.
    m_host.refreshConvertGuide();
}

void cNavMan::refreshNodes() {
    const cRef<cTDLNode> root = asNode(m_rTree->GetRootNode());
    // Every node gets UpdateTree before any gets Refresh; the states are then rolled up from the
    // root.
    CallAndRecurse(root, True, UpdateTree);
    CallAndRecurse(root, True, Refresh);
    RollUpStates(nodeOf(root));
}

void cNavMan::setTDBFile(const std::string& fileName) {
    if (!m_pTdbLoader) return;
    m_pTdbLoader->changeTDBFile(fileName);
    // The tree is rebuilt for the current document and the stored position restored.
    rebuildTree(m_host.currentDocument());
    restoreLastTreePosition();
}

void cNavMan::saveLastTreePosition() {
    cRef<cTDLNode> active = getActiveNode();
    if (active == nullptr) return;
    const std::string path = active->GetTDLPath();
    // An empty path is not stored; the history is saved either way, but not when there is no
    // active node at all.
    if (!path.empty()) cDataManagement::theInstance()->Set(NDX(kLastTreePosition), path);
    m_rNavigation->GetHistory().saveHistory();
}

void cNavMan::restoreLastTreePosition() {
    std::string position;
    // Order of choice: the stored path, else the default start topic; the partner start topic
    // overrides both when partner linking is on.
    if (!cDataManagement::theInstance()->Get(NDX(kLastTreePosition), position)) position = kDefaultStartTopic;
    if (m_host.isPartnerLinkEnabled()) position = kPartnerStartTopic;
    cRef<cTDLNode> node = queryDialog(position);
    // A missing, unavailable or hidden target falls back to the root's first visible, available
    // child; if that fails too, nothing moves.
    if (node == nullptr || !node->IsAvailable() || !node->IsVisible())
        node = cTDLNodeGetFirstVisibleAvailableChild()(asNode(m_rTree->GetRootNode()));
    if (node == nullptr || !node->IsAvailable() || !node->IsVisible()) return;
    // An already active node is shown again with showDialog rather than passed to Goto.
    if (node.GetPtr() == m_rNavigation->GetActiveNode()) SystemFunctions::theInstance()->showDialog(node.GetPtr(), true);
    else m_rNavigation->Goto(node, true, false);
}

void cNavMan::markConverted() {
    const cRef<cTDLNode> root = asNode(m_rTree->GetRootNode());
    // Three separate passes over the whole tree: every mark is cleared before any node gets
    // SetOldData, and all of that happens before any UnMark.
    RecurseAndCall(root, True, [](const cRef<cTDLNode>& node) { nodeOf(node)->clearDontConvertMark(); });
    RecurseAndCall(root, True, [](const cRef<cTDLNode>& node) { nodeOf(node)->SetOldData(); });
    RecurseAndCall(root, True, [](const cRef<cTDLNode>& node) { nodeOf(node)->UnMark(); });
}

void cNavMan::markDataNodesConverted() {
    cDataManagement::theInstance()->makeAllNodesClean();
    markConverted();
}

void cNavMan::notifyNewFileSuccess(TaxDocument* document) {
    // The navigation filter option is written as 0 before the new tree is built.
    cConfiguration::theInstance()->Write(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, 0);
    rebuildTree(document);
    restoreLastTreePosition();
}

void cNavMan::notifyLoadFileSuccess(TaxDocument* document) {
    cConfiguration::theInstance()->Write(OptionsConst::iniSecNavigation, OptionsConst::iniValNavFilter, 0);
    rebuildTree(document);
    // Unconverted files get their stored history and position back. Converted files get neither;
    // they are marked converted and handed to the preselection command, or a trace is written when
    // it is missing.
    if (!m_host.isConverted(document)) {
        m_rNavigation->GetHistory().loadHistory();
        restoreLastTreePosition();
        return;
    }
    markConverted();
    RollUpStates(m_rTree->GetRootNode().GetPtr());
    if (Command* preselection = CommandRegistry::theInstance()->getCommand(kConvertedPreselection))
        preselection->execute();
    else
        traceCommand(std::string("Navigation: kein Befehl \"") + kConvertedPreselection + "\" registriert.");
}

void cNavMan::notifyLoadFileFail(TaxDocument* document) {
    rebuildTree(document);
    restoreLastTreePosition();
}

// The position and history are written into the data before the file is saved.
void cNavMan::notifyBeginSaveFile(TaxDocument*) { saveLastTreePosition(); }
