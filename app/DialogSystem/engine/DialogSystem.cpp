/*
 * Shows, re-binds and closes the dialog of a navigation node. The constructor hooks the engine
 * into the event bus, the facade and the command registry, and the destructor undoes this,
 * dropping the window before the control tree and the tree before the loader. showDialog(node)
 * turns a node into a cDlgParam. showDialog(request) writes the interpreter variables "person",
 * "recNum", "thisDlg" and the empty "next" ones, then calls createNewDlg. That either re-binds the
 * tree on screen or loads a fresh ADL_DialogControl and tree, filling the control table, the tab
 * ring and the widgets. A current request id of 0 means no dialog is shown; shutDownActiveDlg and
 * destroyDialog bring the engine back to that state.
 */
#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/ContainerManager.h"
#include "app/Core/DMAccess.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DulmarTipps.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/MessageBox.h"
#include "app/Core/SearchParameter.h"
#include "app/Core/SystemEvents.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/JVXScrollView.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/controls/ADL_NodeObserver.h"
#include "app/DialogSystem/engine/DialogCommands.h"
#include "app/DialogSystem/engine/NavigationObserverChangeDialog.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/DialogSystem/files/Adb_Loader.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/DialogSystem/window/DialogWindow.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "datamodel/values/DMIVariable.h"
#include "datamodel/values/DataType.h"

#include <cstdio>

namespace {
// The sender of the engine's own requests.
const char* const cszUnknownSender = "Unknown Sender!";
// The first request always differs from this one.
constexpr std::uint16_t kNoRequest = 0xFFFF;
// The variables the engine keeps for the dialog's scripts.
const char* const kEngineVariables[] = {"thisDlg", "nextDlg", "nextGotoRep", "nextRelGotoRep", "DlgButton", "lastDlg"};
// Emptied whenever a new dialog is shown.
const char* const kNextVariables[] = {"nextDlg", "nextGotoRep", "nextRelGotoRep", "DlgButton"};
}  // namespace

const char* const DialogSystem::kCommandGroup = "DialogSystem";

DialogSystem::DialogSystem() : SystemEventObserver(kEventPriority), m_currentRequest(cszUnknownSender) {
    // The observer keeps a pointer to this engine; the destructor unregisters it from the facade
    // before the rest is torn down.
    m_navigationObserver = cRef<NavigationObserverChangeDialog>(new NavigationObserverChangeDialog(this));
    SystemEvents::theInstance()->registerObserver(this);
    // With both set to kNoRequest, the first request with any other record number writes "recNum"
    // in showDialog.
    m_currentRequest.ID = kNoRequest;
    m_currentRequest.Rec = kNoRequest;
    m_pLoader = std::make_unique<Adb_Loader>();
    // Loaded once here for the first window; showDialog reloads them on every request, so changed
    // settings take effect.
    loadBackgroundColors();
    SystemFunctions* facade = SystemFunctions::theInstance();
    facade->registerNavigationObserver(m_navigationObserver.GetPtr());
    facade->registerNavValidationObserver(m_navigationObserver.GetPtr(), false);
    registerCommands();
    defineEngineVariables();
    facade->setDialogInterface(this);
}

DialogSystem::~DialogSystem() {
    // The engine's commands are made with a pointer to it, so they leave the registry before
    // anything they could reach is destroyed.
    CommandRegistry* registry = CommandRegistry::theInstance();
    registry->removeCommands(kCommandGroup);
    // The source command belongs to the application's group but points at
    // this engine: it must not outlive it.
    if (Command* showSource = registry->getCommand(DialogCommands::kShowAdlSource);
        showSource && DialogCommands::isOwnedBy(showSource, this))
        registry->removeCommand(DialogCommands::kShowAdlSource);
    SystemFunctions* facade = SystemFunctions::theInstance();
    facade->unregisterNavigationObserver(m_navigationObserver.GetPtr());
    facade->unregisterNavValidationObserver(m_navigationObserver.GetPtr());
    // The window and its widgets go before the control tree they were built from.
    m_pDialogWindow.reset();
    destroyDialog();
    m_pLoader.reset();
    m_pDialogNodeObserver.reset();
    facade->setDialogInterface(nullptr);
    SystemEvents::theInstance()->unregisterObserver(this);
    // The controls' static back pointer is cleared only while it still names this engine.
    if (ADL_Control::m_pDlgMan == this) ADL_Control::m_pDlgMan = nullptr;
}

void DialogSystem::setHighlightSearchParameter(cRef<SearchParameter> search) {
    m_highlightSearch = search;
    if (!search.GetPtr()) return;
    // Nothing is reloaded when no command of that name is registered.
    if (Command* reload = CommandRegistry::theInstance()->getCommand("ReloadDialog")) reload->execute();
}

void DialogSystem::registerCommands() {
    for (Command* command : DialogCommands::create(this)) CommandRegistry::theInstance()->addCommand(command);
}

void DialogSystem::defineEngineVariables() {
    DMIVariable* globals = getGlobalDMIVariable();
    for (const char* name : kEngineVariables) {
        // Each name is undefined first, so it is defined anew as STRING even when it already
        // exists, as after notifyCloseFile.
        globals->undefine(name);
        globals->define(name, DataType::STRING);
    }
}

void DialogSystem::setVariable(const char* name, const std::string& value) {
    getGlobalDMIVariable()->redefineValue(name, DataType(value));
}

void DialogSystem::setDialogIndex(ADBManager* index) {
    m_pIndex = index;
    // A new loader reads through the given index; the previous loader goes with its state.
    m_pLoader = std::make_unique<Adb_Loader>(index);
}

std::string DialogSystem::dialogName(unsigned int id) const {
    // Falls back to the program-wide index while setDialogIndex has set none.
    return (m_pIndex ? m_pIndex : ADBManager::theInstance())->getDialogName(id);
}

// --- showing and closing --------------------------------------------------

void DialogSystem::showDialog(cTDLNode* node, bool newDlg) {
    // A null node closes the dialog only when one is shown: the status text is emptied, the data
    // node dropped, and the next colour update repaints.
    if (!node) {
        if (!m_pCurrentNode) return;
        if (m_statusBarText) m_statusBarText(std::string());
        shutDownActiveDlg();
        m_pCurrentNode = nullptr;
        dmSetAktDlgNode(static_cast<cTDLNode*>(nullptr));
        m_updateBackground = true;
        return;
    }
    cDlgParam request(cszUnknownSender);
    request.ID = static_cast<std::uint16_t>(node->GetDialogId());
    request.Rec = static_cast<std::uint16_t>(node->GetRecNum());
    // Any non-zero sex means the wife and zero means the husband, so a request built here always
    // passes the person check of the other overload.
    request.Sex = node->GetSex() != 0 ? SXT_WIFE : SXT_HUSBAND;
    request.Virtual = node->isVirtual();
    m_pCurrentNode = node;
    dmSetAktDlgNode(node);
    // Caption and colour follow only a successful show; the tips and the repaint run also after a
    // failed one.
    if (showDialog(request, newDlg)) {
        m_updateBackground = true;
        refreshCaption(node);
        updateDialogBackgroundColor();
    }
    insertDialogTips(node->GetDialogId());
    updateDialogWindow(true, true);
}

bool DialogSystem::showDialog(cDlgParam& request, bool newDlg) {
    loadBackgroundColors();
    if (m_showing) return false;
    // Only a person's dialog can be shown; no caller asks for another.
    if (request.Sex != SXT_WIFE && request.Sex != SXT_HUSBAND) return false;
    // Release resets m_showing on every return and on an exception, so a failed show does not
    // block later ones.
    m_showing = true;
    struct Release {
        bool& flag;
        ~Release() { flag = false; }
    } release{m_showing};

    m_fileClosingAnswer = false;
    // A reload with id 0 reloads the current dialog. The id is copied before shutDownActiveDlg,
    // which sets m_currentRequest.ID to 0 once a dialog was loaded.
    if (request.Reload) {
        if (request.ID == 0) {
            request.ID = m_currentRequest.ID;
            request.Virtual = m_currentRequest.Virtual;
        }
        request.ForceReload = true;
        shutDownActiveDlg();
    }
    DMIVariable* globals = getGlobalDMIVariable();
    // "person" is 1 for the wife and 0 for the husband.
    globals->redefineValue("person", DataType(request.Sex == SXT_WIFE ? 1 : 0));
    m_currentRequest.Sex = request.Sex;
    // Runs after the request's person is stored, because the colour choice reads
    // m_currentRequest.Sex.
    updateDialogBackgroundColor();
    // "recNum" is written only when the record changes.
    if (request.Rec != m_currentRequest.Rec) globals->redefineValue("recNum", DataType(static_cast<int>(request.Rec)));
    m_currentRequest.Rec = request.Rec;
    // The close runs while m_currentRequest.ID still names the previous dialog, so "lastDlg" gets
    // that dialog's name.
    if (newDlg) shutDownActiveDlg();
    setVariable("thisDlg", dialogName(request.ID));
    for (const char* name : kNextVariables) setVariable(name, std::string());
    m_currentRequest.ID = request.ID;
    m_currentRequest.Virtual = request.Virtual;
    createNewDlg(newDlg);

    // A failed load returns false before any help is shown.
    if (!m_pLoadedRoot) return false;
    if (const DlgProperties* properties = m_pLoadedRoot->getDlgProperties()) {
        HelpTopic topic;
        // Without a "help" container the topic stays unnamed.
        if (const ContainerIndex* help = ContainerManager::theInstance()->getContainer("help"))
            topic.setTopicName(help->getPageName(properties->getHelpPage()));
        SystemFunctions::theInstance()->showThemaHelp(topic, false, false);
        SystemFunctions::theInstance()->showGroupHelpTab();
    }
    // Only a new dialog moves the focus to its first control; a re-bind keeps it.
    if (newDlg) setFocusToFirstControl();
    return true;
}

void DialogSystem::createNewDlg(bool reload) {
    m_fileClosingAnswer = false;
    // Id 0 means no dialog is requested: nothing is loaded or re-bound.
    if (m_currentRequest.ID == 0) return;
    // Another record or person of the dialog on screen: the same controls,
    // bound anew. Without a dialog on screen there is nothing to re-bind.
    if (!reload && m_pLoadedRoot) {
        m_pDialogControl->defineDmVariables();
        m_pLoadedRoot->reclyConnectToDM();
        m_pLoadedRoot->reclyReOrderChilds();
        m_pLoadedRoot->reclyReOrderLayout();
        m_pLoadedRoot->setVisibleConditionDirty();
        m_pLoadedRoot->setGreyConditionDirty();
        updateDialogWindow(true, true);
        updateValidationPreviewWindow();
        return;
    }
    destroyDialog();
    // The fresh dialog control is owned here and replaces any dialog set through setDialogControl.
    m_pOwnedDialog = std::make_unique<ADL_DialogControl>(this, getGlobalDMIVariable());
    m_pDialogControl = m_pOwnedDialog.get();
    m_controlCount = 0;
    // The loader counts the controls it reads into m_controlCount, which was zeroed just before.
    m_pLoadedRoot = m_pLoader->getDialog(m_currentRequest.ID, m_pDialogControl, m_controlCount);
    m_pDialogControl->defineDmVariables();
    // A failed load is reported only while developer messages are on. The text fits the buffer
    // because the id has at most five digits.
    if (!m_pLoadedRoot) {
        char text[64];
        std::snprintf(text, sizeof text, "Load Dialog Id-%d failed!", static_cast<int>(m_currentRequest.ID));
        showMessage(text);
        shutDownActiveDlg();
        updateValidationPreviewWindow();
        return;
    }
    // Sized for every dialog, also one without controls, so no control of
    // an earlier dialog is found through the table.
    initCtrlTable(m_controlCount);
    // Controls and the tab ring are set up only when the dialog has controls; a dialog without a
    // tab order gets setTabTable(nullptr).
    if (m_controlCount != 0) {
        m_pLoadedRoot->initCtrl(true);
        const DlgProperties* properties = m_pLoadedRoot->getDlgProperties();
        setTabTable(properties ? properties->getTabOrder() : nullptr);
    }
    m_pLoadedRoot->reclyReOrderChilds();
    m_pLoadedRoot->reclyReOrderLayout();
    m_pLoadedRoot->reclyConnectToDM();
    // Widgets are made only when a window exists; without one the tree is loaded and bound all the
    // same.
    if (m_pDialogWindow) {
        m_pDialogWindow->eraseWindowContents();
        m_pDialogWindow->createUIControls(m_pLoadedRoot->getChilds(), nullptr);
    }
    // Both conditions are marked dirty before the window update that follows.
    m_pLoadedRoot->setVisibleConditionDirty();
    m_pLoadedRoot->setGreyConditionDirty();
    updateDialogWindow(true, true);
    updateValidationPreviewWindow();
}

bool DialogSystem::shutDownActiveDlg() {
    // The current widget is dropped first, without activating another.
    setCurrentUIControl(nullptr, false);
    if (m_pDialogWindow) m_pDialogWindow->eraseWindowContents();
    // "lastDlg" is written even when no dialog is loaded, then with the name of the current id.
    setVariable("lastDlg", dialogName(m_currentRequest.ID));
    if (m_pLoadedRoot) {
        destroyDialog();
        // Id 0 marks that no dialog is shown; createNewDlg returns early on it.
        m_currentRequest.ID = 0;
    }
    return true;
}

void DialogSystem::destroyDialog() {
    // The table, the name map and the checker point into the tree: they go
    // with it.
    if (m_checker) m_checker->setControls(nullptr);
    clearControlTable();
    m_pCurrentUIControl = nullptr;
    m_pLoadedRoot = nullptr;
    // A dialog control set from outside is not the owned one, so the pointer to it survives.
    if (m_pDialogControl == m_pOwnedDialog.get()) m_pDialogControl = nullptr;
    m_pOwnedDialog.reset();
}

void DialogSystem::refreshDialog() {
    if (!m_pLoadedRoot) return;
    m_pLoadedRoot->reclyReOrderChilds();
    m_pLoadedRoot->reclyReOrderLayout();
}

void DialogSystem::updateDialogWindow(bool contents, bool layout) {
    if (m_pDialogWindow) m_pDialogWindow->updateWindowContents(contents, layout);
}

QWidget* DialogSystem::createClientWindow() {
    if (!m_pDialogWindow) {
        m_pDialogWindow = std::make_unique<DialogWindow>(this);
        // The stored read-only state reaches the new widget; an earlier setReadOnlyModus without a
        // window only stored the flag.
        setReadOnlyModus(m_readOnly);
    }
    return m_pDialogWindow->getDialogWidget();
}

bool DialogSystem::checkControls(std::string& report) {
    return !m_pDialogWindow || m_pDialogWindow->checkUIControls(report);
}

void DialogSystem::loadBackgroundColors() {
    // With "NoSpouseDlgBkg" at 1, all four colours become the "BkgColLedig" colour; at 0 each is
    // read on its own.
    const bool oneColour = cConfiguration::theInstance()->GetInt("Anzeige", "NoSpouseDlgBkg", 0) != 0;
    const QColor window = JVXColors::getSysColor(QPalette::Window);
    m_personColors.single = JVXColors::getColor("BkgColLedig", window);
    if (oneColour) {
        m_personColors.husband = m_personColors.wife = m_personColors.both = m_personColors.single;
    } else {
        m_personColors.husband = JVXColors::getColor("BkgColMann", window);
        m_personColors.wife = JVXColors::getColor("BkgColFrau", window);
        m_personColors.both = JVXColors::getColor("BkgColBeide", window);
    }
    // Both gradient ends start at the single colour; updateDialogBackgroundColor later sets the
    // second end for the person.
    JVXColors::setDialogGradientColors(m_personColors.single, m_personColors.single);
}

void DialogSystem::updateDialogBackgroundColor() {
    // Runs only while the update flag is set or the engine is read-only.
    if (!m_updateBackground && !m_readOnly) return;
    QColor colour = m_personColors.single;
    // Without the spouse view the single colour is used. With it: both spouses' colour, or the
    // wife's or husband's colour when the active node has a spouse node, chosen by the current
    // request's person.
    if (cDMAccess(cDataManagement::theInstance()).NavShowSpouse()) {
        const cRef<cTDLNode> active = SystemFunctions::theInstance()->getActiveNode();
        // Whose data it is cannot be told yet: the colour stays.
        if (!active.GetPtr()) return;
        colour = m_personColors.both;
        if (active->GetSpouseNode()) {
            if (m_currentRequest.Sex == SXT_WIFE) colour = m_personColors.wife;
            else if (m_currentRequest.Sex == SXT_HUSBAND) colour = m_personColors.husband;
        }
    }
    // Without a window the flag stays set, so the colour is painted once a window exists.
    if (!m_pDialogWindow) return;
    JVXColors::setDialogGradientColors(m_personColors.single, colour);
    m_pDialogWindow->updateDialogBackgroundColor();
    m_updateBackground = false;
}

void DialogSystem::setReadOnlyModus(bool on) {
    // Only a JVXScrollView's viewport is switched; the flag is stored either way.
    if (auto* view = m_pDialogWindow ? dynamic_cast<JVXScrollView*>(m_pDialogWindow->getDialogWidget()) : nullptr)
        view->viewport()->setEnabled(!on);
    m_readOnly = on;
}

void DialogSystem::notifyRemoving(cTDLNode* node) {
    if (node && node == m_pCurrentNode) m_pCurrentNode = nullptr;
}

bool DialogSystem::defineDmVariables() {
    if (!m_pDialogControl) return false;
    m_pDialogControl->defineDmVariables();
    return true;
}

bool DialogSystem::queryForSetDefaultValueAvaible() {
    // Defaults can be set unless the engine is read-only, no dialog is shown or the dialog has its
    // defaults deactivated.
    return !m_readOnly && m_pLoadedRoot && !m_pLoadedRoot->isStandValDeactivated();
}

void DialogSystem::notifyOnSetDefaultValue() {
    // The current field is emptied and the tree re-initialised before the active node is shown
    // again as a new dialog.
    if (m_pCurrentUIControl) m_pCurrentUIControl->clearContents();
    if (m_pLoadedRoot) {
        m_pLoadedRoot->reInit();
        m_pLoadedRoot->setVisibleConditionDirty();
        m_pLoadedRoot->setGreyConditionDirty();
    }
    try {
        SystemFunctions* facade = SystemFunctions::theInstance();
        facade->showDialog(facade->getActiveNode().GetPtr(), true);
    } catch (const std::exception&) {
        // The dialog stays closed; the user can step to it again.
    }
}

const char* DialogSystem::getCurrentSteuerbuchTopic() const {
    // Null when no dialog is shown or the dialog has no properties.
    if (!m_pLoadedRoot || !m_pLoadedRoot->getDlgProperties()) return nullptr;
    return m_pLoadedRoot->getDlgProperties()->getSteuerbuchTopic();
}

// --- the data of the dialog -------------------------------------------------

void DialogSystem::setDialogNode(Node* dialogNode) {
    m_pDlgSelectNode = dialogNode;
    if (!dialogNode) return;
    // Replacing the observer destroys the previous one.
    m_pDialogNodeObserver = std::make_unique<ADL_DialogNodeObserver>(this, dialogNode);
}

void DialogSystem::dmSetAktDlgNode(cTDLNode* node) {
    // The placeholder of a new record has no data yet.
    if (!node || dynamic_cast<cTDLNodeMultiVirtual*>(node)) {
        m_pDlgSelectNode = nullptr;
        return;
    }
    // A real node drops the previous observer before setDialogNode makes the one for its data
    // node.
    m_pDialogNodeObserver.reset();
    m_pDlgSelectNode = nullptr;
    setDialogNode(node->GetDMSelectNode());
}

ADL_DialogControl* DialogSystem::getDialog(const ADL_Control* control) const {
    if (!control) return m_pDialogControl;
    const ADL_Control* top = control;
    while (const ADL_Control* parent = top->getParentPtr()) top = parent;
    // A root read from a file carries the dialog's type code; the run-time
    // type answers for one made by hand.
    if (top->getwTypeID() == ADL_Control::typeCode('D', 'G') || dynamic_cast<const ADL_DialogControl*>(top))
        return static_cast<ADL_DialogControl*>(const_cast<ADL_Control*>(top));
    // A top control that is no dialog root falls back to the engine's dialog.
    return m_pDialogControl;
}

DMIVariable* DialogSystem::getGlobalDMIVariable() const { return GlobalDMIVariable::theInstance()->getDMIVariable(); }

// --- the tax file -------------------------------------------------------------

bool DialogSystem::commitCurrentControl() {
    // In read-only mode, or with no current field, there is nothing to commit, so leaving is
    // allowed. Only CS_INVALID blocks.
    if (m_readOnly || !m_pCurrentUIControl) return true;
    return m_pCurrentUIControl->validateAndCommit(UI_Interface::VN_NOTIFY) != UI_Interface::CS_INVALID;
}

bool DialogSystem::canCloseApp() { return commitCurrentControl(); }

bool DialogSystem::canCloseFile(TaxDocument*) {
    // The answer is kept for getFileClosingAnswer; showDialog and createNewDlg reset it to false.
    m_fileClosingAnswer = commitCurrentControl();
    return m_fileClosingAnswer;
}

void DialogSystem::notifyCloseFile(TaxDocument*) {
    shutDownActiveDlg();
    // "self" is removed and the engine variables are defined anew, so the next file starts without
    // this file's values.
    getGlobalDMIVariable()->undefine("self");
    defineEngineVariables();
    m_searchedDialogs.clear();
    m_pCurrentNode = nullptr;
    // The next file starts without this one's texts, also when it stores
    // no list of its own: they must not be saved into another case.
    clearAutoCompletionList();
}

void DialogSystem::notifyCloseApp() { shutDownActiveDlg(); }

// --- developer messages --------------------------------------------------------

void DialogSystem::showMessage(const std::string& text) const {
    if (!m_showMessages) return;
    // m_showMessages is mutable, so this const method can switch further messages off.
    if (JVX_MessageBox::YesNo(text, QMessageBox::Information, nullptr) != QMessageBox::Yes) m_showMessages = false;
}

void DialogSystem::discardWidget(UI_Interface* widget) {
    if (!widget) return;
    // The widget is unlinked from the window and from its control before its deletion is deferred
    // to the event loop.
    if (m_pDialogWindow) m_pDialogWindow->forgetWidget(widget);
    if (ADL_Control* control = widget->getADLControl()) control->registerUIInterface(nullptr);
    widget->disposeLater();
}
