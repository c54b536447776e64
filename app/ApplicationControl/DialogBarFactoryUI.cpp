/*
 * Builds the dialog tool bar and keeps it current. buildToolbar makes the buttons and the
 * ready-mark menu. updateToolButtons refreshes icons, tooltips and states from the active
 * navigation node, and the observer callbacks switch the ready-mark icon and menu items. The
 * refresh and observer methods do nothing until buildToolbar has made the bar. Button ids are
 * offsets from the dialog-bar base id.
 */
#include "app/ApplicationControl/DialogBarFactoryUI.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/JVXToolBar.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/ApplicationControl/ToolbarHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DMAccess.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/ReadyMarkCommands.h"
#include "app/Navigation/TDLNode.h"
#include "app/options/OptionsConst.h"
#include "services/Encoding.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

namespace {

// One icon style for every button of this bar, also when an icon is swapped later.
constexpr int kIconStyle = OptionsConst::SymbolsSmall;

// Example: the calculator, at offset 10, gets the dialog-bar base id plus 10.
int dialogBarId(int offset) { return CMBASE_DIALOGBAR.id + offset; }

// Hidden items are also disabled, so they cannot be triggered while out of sight.
void showItem(QAction* item, bool shown) {
    item->setEnabled(shown);
    item->setVisible(shown);
}

void setIcon(ToolbarAction* button, const std::string& iconSetName) { button->showIconSet(iconSetName, kIconStyle); }

}  // namespace

DialogBarFactoryUI* DialogBarFactoryUI::theInstance() {
    static cRef<DialogBarFactoryUI> instance(new DialogBarFactoryUI);
    return instance.GetPtr();
}

// The spouse option is read only here, so every later build adds the spouse button according to
// its value at construction. The command registry receives each released ready-mark command.
DialogBarFactoryUI::DialogBarFactoryUI() : QTToolbarFactoryUI(false, false, true) {
    m_pMainWindow = ToolbarHost::mainWindow();
    SystemFunctions::theInstance()->registerNavigationObserver(this);
    m_pNavigation = ToolbarHost::navigation();
    cDataManagement::theInstance()->Get("/.System.Program.Modus.ShowEhepartner", m_showSpouse);
    for (std::unique_ptr<Command>& command : createReadyMarkCommands())
        CommandRegistry::theInstance()->addCommand(command.release());
}

DialogBarFactoryUI::~DialogBarFactoryUI() { SystemFunctions::theInstance()->unregisterNavigationObserver(this); }

// The window overload builds nothing; the bar is made only through the widget overload below.
QToolBar* DialogBarFactoryUI::buildToolbar(QMainWindow*, ActionStructure*, unsigned int) { return nullptr; }

bool DialogBarFactoryUI::initUI() {
    // Only touches a bar that exists; buildToolbar calls this once the bar is made.
    if (m_toolbar) m_toolbar->setAutoFillBackground(false);
    return true;
}

QWidget* DialogBarFactoryUI::buildToolbar(QWidget* parent, ActionStructure*, unsigned int) {
    if (!m_pMainWindow) {
        ToolbarHost::traceMissingMainWindow("DialogToolBar");
        return nullptr;
    }
    m_parentWidget = parent;
    // A bar built again (into a new window) starts without the old buttons.
    m_actions.clear();
    // The optional buttons are reset, so a rebuild that leaves them out keeps no pointer to an old
    // button.
    m_spouse = nullptr;
    m_homeBanking = nullptr;
    m_toolbar = new JVXToolBar("DialogToolBar", parent);
    m_toolbar->setIconSize(QSize(20, 20));
    m_toolbar->setWhatsThis("DialogToolBar");
    initUI();
    m_toolbar->setPalette(m_symbolPalette);
    m_leadingSeparator = m_toolbar->addSeparator();

    // Each button gets a caption, tooltip, command name, id and icon; checkable buttons show an on
    // or off state.
    auto add = [this](const char* caption, const char* toolTip, const char* command, int offset, const char* icon,
                      bool checkable) {
        ToolbarAction* button =
            createAction(w1252(caption), w1252(toolTip), command, dialogBarId(offset), icon, kIconStyle);
        button->setCheckable(checkable);
        m_toolbar->addAction(button);
        return button;
    };
    m_leaveTopic = add("", "Thema verlassen", "NavParent", 11, "parent", false);
    // Made only when the spouse option was set; otherwise m_spouse stays null and the later
    // updates skip it.
    if (m_showSpouse) m_spouse = add("", "Wechsel zum Ehepartner", "SpouseChange", 2, "partner-mann", false);
    m_reset = add("Löschen", "Löschen", "ViewSetDefault", 3, "loeschen", false);
    m_calculator = add("Rechner", "Rechner aufrufen", "Calculator", 10, "rechner", false);
    m_explanation = add("Erläuterungen", "Erläuterungen für das Finanzamt hinzufügen", "ShowExplain", 6,
                        "anmerkung-off", true);
    m_note = add("Notiz", "Persönliche Notizen hinzufügen", "ShowPostIt", 7, "notiz-off", true);
    // Made only where home banking is available, and connected to the window here because it is
    // absent from the list below.
    if (ToolbarHost::isHomeBankingAvailable()) {
        m_homeBanking = add("Home Banking", "HomeBanking", "OpenHomeBankingImport", 1, "banking", true);
        ToolbarHost::connectToWindow(m_homeBanking, m_pMainWindow);
    }

    m_toolbar->addSeparator();
    // The ready-mark button runs no command of its own, since its command name is empty. Its
    // trigger pops up this menu, whose items carry the three ready-mark commands.
    m_readyMarkMenu = new QMenu(m_toolbar);
    m_readyMarkGroup = new QActionGroup(m_toolbar);
    // Only the two checkable marks join the group, so at most one of them is checked. Removing the
    // mark is a plain item.
    m_readyMarkGroup->setExclusive(true);
    m_readyMark = createAction(w1252("Markierungen ändern"), w1252("Dialogmarkierungen ändern"), "",
                               dialogBarId(8), "mark_beide", kIconStyle);
    m_readyMark->setMenu(m_readyMarkMenu);
    connect(m_readyMark, &QAction::triggered, this, &DialogBarFactoryUI::popupFertigUnfertigMenu);
    m_toolbar->addAction(m_readyMark);

    auto addItem = [this](const char* caption, const char* toolTip, const char* command, int offset,
                          const char* icon, bool checkable) {
        ToolbarAction* item =
            createAction(w1252(caption), w1252(toolTip), command, dialogBarId(offset), icon, kIconStyle);
        item->setCheckable(checkable);
        if (checkable) m_readyMarkGroup->addAction(item);
        // The pick itself leaves the check mark alone: it follows the
        // command's state at the next refresh.
        connect(item, &QAction::triggered, item, &QAction::toggle);
        m_readyMarkMenu->addAction(item);
        return item;
    };
    m_notReady = addItem("Dialog als unfertig markieren", "Dialog als unfertig markieren",
                         "NavMarkCurrentNodeNotReady", 9, "mark_unfertig", true);
    m_ready = addItem("Dialog als fertig markieren", "Dialog als fertig markieren", "NavMarkCurrentNodeReady", 10,
                      "mark_fertig", true);
    m_removeMark = addItem("Markierung entfernen", "Dialogmarkierung entfernen", "NavUnMarkCurrentNode", 11,
                           "mark_loeschen", false);

    m_toolbar->setWindowTitle("DialogTools");
    m_toolbar->setMovable(false);
    // Connects each listed button to the main window, so that a click runs its command by id.
    for (ToolbarAction* button :
         {m_leaveTopic, m_spouse, m_reset, m_calculator, m_explanation, m_note, m_ready, m_notReady, m_removeMark})
        ToolbarHost::connectToWindow(button, m_pMainWindow);
    refreshAll();
    return m_toolbar;
}

// From here on the bar watches only the active node. The leave-topic button is then derived from
// the navigation's parent topic.
void DialogBarFactoryUI::updateToolButtons() {
    if (!m_toolbar || !m_pNavigation) return;
    clearMonitorList();
    cTDLNode* current = m_pNavigation->GetActiveNode();
    monitorNode(current);
    updateButtonByNode(m_leaveTopic, m_pNavigation->GetParentTopic(), "Thema verlassen");

    if (current) {
        // The on icon marks a dialog that already has an explanation or a note text.
        setIcon(m_explanation, current->GetExplanation().empty() ? "anmerkung-off" : "anmerkung-on");
        setIcon(m_note, current->GetNote().empty() ? "notiz-off" : "notiz-on");
        if (m_spouse) {
            cDMAccess access(cDataManagement::theInstance());
            // A non-zero sex selects the woman's icon, and the tooltip then names the man, as
            // "Wechsel zu " plus his name. It falls back to the generic text when there is no
            // spouse node or the name is empty.
            const bool woman = current->GetSex() != 0;
            setIcon(m_spouse, woman ? "partner-frau" : "partner-mann");
            // Named after the other person of the case.
            const std::string person = woman ? access.GetNameOfMan() : access.GetNameOfWoman();
            const bool hasSpouse = m_pNavigation->GetSpouseNode() != nullptr;
            m_spouse->setToolTip(Encoding::toQString(hasSpouse && !person.empty() ? "Wechsel zu " + person
                                                                                  : "Wechsel zum Ehepartner"));
        }
    }

    // Each button's state follows its command. The remove-mark item and the ready-mark button are
    // left to StateChanged.
    updateButtonState(m_leaveTopic, "NavParent");
    if (m_homeBanking) updateButtonState(m_homeBanking, "OpenHomeBankingImport");
    updateButtonState(m_reset, "ViewSetDefault");
    updateButtonState(m_note, "ShowPostIt");
    updateButtonState(m_explanation, "ShowExplain");
    updateButtonState(m_calculator, "Calculator");
    updateButtonState(m_ready, "NavMarkCurrentNodeReady");
    updateButtonState(m_notReady, "NavMarkCurrentNodeNotReady");
    if (m_spouse) updateButtonState(m_spouse, "SpouseChange");
}

void DialogBarFactoryUI::setLotse(bool on) {
    // Only the leave-topic and spouse buttons change, and the spouse button may be absent.
    if (!m_toolbar) return;
    for (ToolbarAction* button : {m_leaveTopic, m_spouse})
        if (button) showItem(button, !on);
}

// Re-registers this object with the program's navigation after the base class has followed it.
void DialogBarFactoryUI::followNavigation() {
    QTToolbarFactoryUI::followNavigation();
    SystemFunctions& program = *SystemFunctions::theInstance();
    program.unregisterNavigationObserver(this);
    program.registerNavigationObserver(this);
}

void DialogBarFactoryUI::StateChanged(cTDLNode* node) {
    // Only the active node's state changes the bar; changes to other nodes are ignored.
    if (!m_toolbar || !node || node != SystemFunctions::theInstance()->getActiveNode().GetPtr()) return;
    // Each mark offers the items that change it. Not ready shows "ready" and "remove", ready shows
    // "not ready" and "remove", and no mark shows both marks and hides "remove".
    switch (node->GetOriginState().GetReadyMark()) {
    case cTDLNodeState::NOT_READY:
        m_readyMark->setIconSetName("mark_unfertig");
        showItem(m_ready, true);
        showItem(m_notReady, false);
        showItem(m_removeMark, true);
        break;
    case cTDLNodeState::READY:
        m_readyMark->setIconSetName("mark_fertig");
        showItem(m_ready, false);
        showItem(m_notReady, true);
        showItem(m_removeMark, true);
        break;
    default:
        m_readyMark->setIconSetName("mark_beide");
        showItem(m_ready, true);
        showItem(m_notReady, true);
        showItem(m_removeMark, false);
        break;
    }
    // setIconSetName only records the name; this call shows it in the bar's icon style.
    m_readyMark->showIconSet(m_readyMark->getIconSetName(), kIconStyle);
}

void DialogBarFactoryUI::NodeChanged(cTDLNode*, cTDLNode* current, bool flag) {
    // A node change with a false flag is handled like a state change of the new node.
    if (!flag) StateChanged(current);
}

// The menu opens at the lower-left corner of the first tool button showing the ready-mark action,
// mapped from bar coordinates to the screen. When no such button exists, nothing opens.
void DialogBarFactoryUI::popupFertigUnfertigMenu() {
    if (!m_readyMark) return;
    for (QWidget* widget : m_readyMark->associatedWidgets()) {
        auto* button = qobject_cast<QToolButton*>(widget);
        if (!button) continue;
        m_readyMarkMenu->popup(m_toolbar->mapToGlobal(QPoint(button->x(), button->height())));
        return;
    }
}
