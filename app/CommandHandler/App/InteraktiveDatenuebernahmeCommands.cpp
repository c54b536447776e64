/*
 * Drives the convert mode of the interactive take-over and the commands that start, finish and
 * cancel it. The main command owns the flag m_convertMode; the preselection, finish and cancel
 * commands reach it through a pointer they do not own and call its steps in a fixed order.
 * Finishing runs markNodes (only when the command has no post-import clone of its own), then
 * prepareSecondPass, the post-import command, finalize and handleSaveNow. Cancelling runs
 * prepareSecondPass, abort and finalize. Frames, the main window, the navigation and helper
 * commands are looked up by name on each call, and any that are absent are skipped.
 */
#include "app/CommandHandler/App/InteraktiveDatenuebernahmeCommands.h"

#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DataManagement.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/MainWidget.h"
#include "app/Core/PMVTaxClient.h"
#include "app/Core/SystemFunctions.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeState.h"
#include "app/Navigation/TDLRoot.h"
#include "app/Navigation/TDLTree.h"
#include "app/WindowLayout/InteraktiveDatenuebernahmeFrame.h"
#include "app/WindowLayout/TaxFrame.h"
#include "app/WindowLayout/ViewManager.h"
#include "app/WindowLayout/WidgetManager.h"
#include "datamodel/model/DataManager.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <vector>

const char* const cszConvertLayoutName = "Layout_ConvertTree";
const char* const cszConvertPreSelectLayoutName = "Layout_GuideOnly";

namespace {

constexpr const char* kGroup = "App";
// The node that finalize sets to the number of topics it marked, 0 included.
constexpr const char* kConvertItemsOpen = "/.System.Program.ConvertGuide.ConvertItemsOpen";

// The command's result is ignored; an unregistered name does nothing.
void runIfRegistered(const char* name) {
    if (Command* command = CommandRegistry::theInstance()->getCommand(name)) command->execute();
}

// Null when the widget is not registered or is of another type, so every caller checks it.
InteraktiveDatenuebernahmeFrame* takeOverTree() {
    return qobject_cast<InteraktiveDatenuebernahmeFrame*>(
        WidgetManager::theInstance()->getWidget("InteraktiveDatenuebernahmeFrame"));
}

void enableInputFrame(bool on) {
    if (auto* frame = qobject_cast<TaxFrame*>(WidgetManager::theInstance()->getWidget("TaxFrame")))
        frame->setEnabled(on);
}

void enableToolbars(bool on) {
    if (auto* window = qobject_cast<ToolbarMainWindow*>(MainWidget::get())) window->enableToolbars(on);
}

// Null when the navigation interface is not a cNavMan; finalize and prepareSecondPass then skip
// the tree position.
cNavMan* navigationManager() {
    return dynamic_cast<cNavMan*>(SystemFunctions::theInstance()->getNavigationInterface());
}

}  // namespace

// --- "InteraktiveDatenuebernahme" -----------------------------------------------------

CommandInteraktiveDatenuebernahme::CommandInteraktiveDatenuebernahme()
    : Command("InteraktiveDatenuebernahme", kGroup) {}

std::string CommandInteraktiveDatenuebernahme::getDescription() const {
    return w1252("Interaktive Datenübernahme starten");
}

// The full take-over: the tree layout and the guide's introduction page.
bool CommandInteraktiveDatenuebernahme::execute() { return start(cszConvertLayoutName, "DataConvertEinfuehrung"); }

// The layout is overridden before the guide opens and the convert mode switches on; the result is
// always true.
bool CommandInteraktiveDatenuebernahme::start(const char* layout, const char* guideTopic) {
    ViewManager::theInstance()->overrideLayout(layout);
    SystemFunctions::theInstance()->showGuide(HelpTopic(QString::fromLatin1(guideTopic), QString()), true);
    setConvertModeActive(true);
    return true;
}

void CommandInteraktiveDatenuebernahme::setConvertModeActive(bool on) {
    // A repeated call does nothing. When IDU_Abbrechen runs finalize after abort, the second
    // switch-off does not enable the frame and toolbars again.
    if (on == m_convertMode) return;
    m_convertMode = on;
    // Switching on disables the input frame, shows the take-over menu, disables the toolbars and
    // builds the tree. Switching off does the reverse and empties the tree.
    if (on) {
        enableInputFrame(false);
        runIfRegistered("ShowDatenuebernahmeMenu");
        enableToolbars(false);
        refreshTree();
    } else {
        enableInputFrame(true);
        enableToolbars(true);
        runIfRegistered("ShowMainMenu");
        clearTree();
    }
}

void CommandInteraktiveDatenuebernahme::refreshTree() {
    if (InteraktiveDatenuebernahmeFrame* tree = takeOverTree()) {
        tree->buildTree();
        tree->setFocus();
    }
}

void CommandInteraktiveDatenuebernahme::clearTree() {
    if (InteraktiveDatenuebernahmeFrame* tree = takeOverTree()) tree->clearTree();
}

void CommandInteraktiveDatenuebernahme::prepareSecondPass() {
    clearTree();
    if (cNavMan* navigation = navigationManager()) navigation->restoreLastTreePosition();
    // The same call in both finishing and cancelling, run after the tree is emptied.
    SystemFunctions::theInstance()->showDialog(nullptr, false);
}

void CommandInteraktiveDatenuebernahme::abort() {
    setConvertModeActive(false);
    // A new case that cannot be made leaves the current one.
    TaxCaseAccess::theInstance().newCase();
}

// The navigation tree is refreshed first so the walk below sees its current nodes. Each pointer in
// the chain is checked, and the count is written even when the walk does not run.
void CommandInteraktiveDatenuebernahme::finalize() {
    runIfRegistered("RefreshNavTree");
    int count = 0;
    cNavMan* navigation = navigationManager();
    if (navigation && navigation->GetNavigation().GetPtr() && navigation->GetNavigation()->GetTree().GetPtr())
        copyConvertStates(navigation->GetNavigation()->GetTree()->GetRootNode().GetPtr(), count);
    cDataManagement::theInstance()->Set(NDX(kConvertItemsOpen), count);
    // The layout is unlocked before the convert mode ends, and the last tree position is restored
    // after it.
    ViewManager::theInstance()->unlockLayout();
    setConvertModeActive(false);
    if (navigation) navigation->restoreLastTreePosition();
}

// The nodes are read before clearTree, which empties the frame. Only the unticked nodes get a
// mark.
void CommandInteraktiveDatenuebernahme::markNodes() {
    std::vector<cRef<cTDLNode>> ticked;
    std::vector<cRef<cTDLNode>> unticked;
    if (InteraktiveDatenuebernahmeFrame* tree = takeOverTree()) {
        tree->getNodes(ticked, unticked);
        tree->clearTree();
    }
    for (cRef<cTDLNode> node : unticked)
        if (node.GetPtr()) node->setDontConvertMark(true);
    // The case is set to changed even when no node was unticked.
    cDataManagement::theInstance()->GetDataManager().getDataFile()->setDataState(DataFile::DataChanged);
}

// Walks depth first and descends into every child, whether or not that child matched. A hidden
// parent with a matching child still counts the child: for example, two matching grandchildren
// under one hidden node give count 2.
void CommandInteraktiveDatenuebernahme::copyConvertStates(cTDLNode* parent, int& count) {
    if (!parent) return;
    for (auto child = parent->Begin(); child != parent->End(); ++child) {
        cTDLNode* node = child->GetPtr();
        if (!node) continue;
        Node* state = node->GetDMStateNode();
        // A node is counted only when it is visible, available, has origin visit state 1 and has a
        // state node.
        if (node->IsVisible() && node->IsAvailable() && node->GetOriginState().GetVisitState() == 1 && state) {
            state->setMeta("ConvertGuide", DataType(true));
            ++count;
        }
        copyConvertStates(node, count);
    }
}

void CommandInteraktiveDatenuebernahme::handleSaveNow() {
    // The case would take the platform's file name; the link to a
    // client-management platform is never active in this program.
    if (PMVTaxClient::theInstance()->isPMVEnabled())
        TaxCaseAccess::theInstance().setFileName(PMVTaxClient::theInstance()->getPmvTaxFileName(true));
}

// --- "InteraktiveDatenuebernahmeVorauswahl" -------------------------------------------

CommandInteraktiveDatenuebernahmeVorauswahl::CommandInteraktiveDatenuebernahmeVorauswahl(
    CommandInteraktiveDatenuebernahme* idu)
    : Command("InteraktiveDatenuebernahmeVorauswahl", kGroup), m_idu(idu) {}

std::string CommandInteraktiveDatenuebernahmeVorauswahl::getDescription() const {
    return w1252("Interaktive Datenübernahme Vorauswahl");
}

// The preselection layout and the guide page "DataConvertStart", through the shared start.
bool CommandInteraktiveDatenuebernahmeVorauswahl::execute() {
    return m_idu->start(cszConvertPreSelectLayoutName, "DataConvertStart");
}

// --- "IDU_Abschliessen" ---------------------------------------------------------------

CommandInteraktiveDatenuebernahmeAbschliessen::CommandInteraktiveDatenuebernahmeAbschliessen(
    CommandInteraktiveDatenuebernahme* idu)
    : CommandInteraktiveDatenuebernahmeAbschliessen("IDU_Abschliessen", idu) {}

// Used by clone; a new command starts without a post-import command of its own.
CommandInteraktiveDatenuebernahmeAbschliessen::CommandInteraktiveDatenuebernahmeAbschliessen(
    const std::string& name, CommandInteraktiveDatenuebernahme* idu)
    : Command(name, kGroup), m_idu(idu) {}

// Destroys the post-import clone it owns.
CommandInteraktiveDatenuebernahmeAbschliessen::~CommandInteraktiveDatenuebernahmeAbschliessen() = default;

std::string CommandInteraktiveDatenuebernahmeAbschliessen::getDescription() const {
    return w1252("Interaktive Datenübernahme mit parametrisiertem PostImportScript abschließen");
}

std::string CommandInteraktiveDatenuebernahmeAbschliessen::getParameters() const {
    return w1252("DATATYPE ScriptParameter für das PostImportScript");
}

// On any failure the earlier post-import clone stays. A success replaces it and destroys the old
// one.
bool CommandInteraktiveDatenuebernahmeAbschliessen::parametrize(DataType* value) {
    if (!value) return false;
    Command* postImport = CommandRegistry::theInstance()->getCommand("CallPostImportScript");
    if (!postImport) return false;
    std::unique_ptr<Command> clone(postImport->clone("CallPostImportScript_cloned", value));
    if (!clone) return false;
    m_postImport = std::move(clone);
    setParameterValues(*value);
    return true;
}

// The clone shares the same take-over command; completeClone receives the value.
Command* CommandInteraktiveDatenuebernahmeAbschliessen::clone(std::string name, DataType* value) {
    return completeClone(new CommandInteraktiveDatenuebernahmeAbschliessen(name, m_idu), value);
}

// A command with its own post-import clone skips markNodes. Otherwise the unticked nodes are
// marked and the registered "CallPostImportScript" is used.
bool CommandInteraktiveDatenuebernahmeAbschliessen::execute() {
    Command* postImport = m_postImport.get();
    if (!postImport) {
        m_idu->markNodes();
        postImport = CommandRegistry::theInstance()->getCommand("CallPostImportScript");
    }
    m_idu->prepareSecondPass();
    // The result is false when neither command exists; finalize and handleSaveNow still run.
    const bool result = postImport ? postImport->execute() : false;
    m_idu->finalize();
    m_idu->handleSaveNow();
    return result;
}

// --- "IDU_Abbrechen" ---------------------------------------------------------------------

CommandInteraktiveDatenuebernahmeAbbrechen::CommandInteraktiveDatenuebernahmeAbbrechen(
    CommandInteraktiveDatenuebernahme* idu)
    : Command("IDU_Abbrechen", kGroup), m_idu(idu) {}

std::string CommandInteraktiveDatenuebernahmeAbbrechen::getDescription() const {
    return w1252("Interaktive Datenübernahme abbrechen");
}

// The tree is emptied before the new case is made. finalize then writes the count and unlocks the
// layout; the result is always true.
bool CommandInteraktiveDatenuebernahmeAbbrechen::execute() {
    m_idu->prepareSecondPass();
    m_idu->abort();
    m_idu->finalize();
    return true;
}
