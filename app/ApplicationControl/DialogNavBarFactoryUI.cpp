/*
 * Builds and refreshes the navigation bar under the dialog. It holds a back button, a Weiter
 * button whose drop-down offers the moves from the active dialog, and a button that ends the guide
 * when the guide feature is on. updateToolButtons fills the drop-down from the navigation and
 * hides moves that have no target or repeat a target already offered. Weiter then runs the first
 * visible move and shows its target. m_offeredNodes records the shown targets in menu order, and
 * key 0 is the one the button uses.
 */
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/JVXToolBar.h"
#include "app/ApplicationControl/ToolbarAction.h"
#include "app/ApplicationControl/ToolbarHost.h"
#include "app/ApplicationControl/ToolbarPixMapper.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/TDLNode.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/options/OptionsConst.h"
#include "services/Encoding.h"

#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

namespace {

// One move of the drop-down: its popup id, its text before conversion, its icon name and the
// command it runs.
struct Move {
    QActionParameter popupId;
    const char* text;
    const char* icon;
    const char* command;
};

const Move kHistoryForward{POPUPID_VORNODE, "VorNode", "menu_vor", "NavHistoryForward"};
const Move kNextNode{POPUPID_NEXT_NODE, "NextNode", "nav-down", "NavNextNode"};
const Move kChild{POPUPID_CHILD, "Kind", "nav-down", "NavChild"};
const Move kSiblingDown{POPUPID_SIBLING_DOWN, "Bruder abwärts", "nav-down", "NavNextSibling"};
const Move kSiblingUp{POPUPID_SIBLING_UP, "Bruder aufwärts", "nav-up", "NavPrevSibling"};
const Move kParent{POPUPID_PARENT, "Vater", "nav-parent", "NavParent"};

// The guide layout set by setLotse uses the wider size below.
const QSize kIconSize(62, 20);
const QSize kGuideIconSize(97, 20);

// "NextButtonBehavior" not 0 prefers the next sibling to the next dialog.
bool prefersSibling() {
    return cConfiguration::theInstance()->GetInt(OptionsConst::iniSecNavigation,
                                                 OptionsConst::iniValNavNextButtonBehavior, 0) != 0;
}

// Does nothing for a button that was not made, such as the guide button when its feature is off.
void fixWidth(QToolBar* toolbar, QAction* action, int width) {
    if (!action) return;
    if (QWidget* button = toolbar->widgetForAction(action)) button->setFixedWidth(width);
}

}  // namespace

DialogNavBarFactoryUI* DialogNavBarFactoryUI::theInstance() {
    static DialogNavBarFactoryUI instance;
    return &instance;
}

DialogNavBarFactoryUI::DialogNavBarFactoryUI()
    : QTToolbarFactoryUI(false, false, true),
      m_pNavigation(ToolbarHost::navigation()),
      m_pMainWindow(ToolbarHost::mainWindow()) {}

DialogNavBarFactoryUI::~DialogNavBarFactoryUI() { clearNodeArray(); }

// Builds nothing; the bar is made only by the widget overload.
QToolBar* DialogNavBarFactoryUI::buildToolbar(QMainWindow*, ActionStructure*, unsigned int) { return nullptr; }

QWidget* DialogNavBarFactoryUI::buildToolbar(QWidget* parent, ActionStructure*, unsigned int) {
    if (!m_pMainWindow) {
        ToolbarHost::traceMissingMainWindow("DialogNavBar");
        return nullptr;
    }
    m_parentWidget = parent;
    // A bar built again (into a new window) starts without the old buttons.
    m_actions.clear();
    m_closeGuide = nullptr;
    clearNodeArray();
    // The parent's button and alternate-base colours come from the dialog-bar colour table, with
    // fixed fallbacks.
    if (parent) {
        QPalette palette = parent->palette();
        palette.setBrush(QPalette::All, QPalette::Button,
                         JVXColors::getColor(JVXColors::DialogbarTop, QColor(255, 252, 234)));
        palette.setBrush(QPalette::All, QPalette::AlternateBase,
                         JVXColors::getColor(JVXColors::DialogbarBottom, QColor(210, 208, 193)));
        parent->setPalette(palette);
    }
    m_toolbar = new JVXToolBar("DialogNavBar", parent);
    m_toolbar->setIconSize(kIconSize);
    m_toolbar->setWhatsThis("DialogToolBar");

    // Back carries no command name; its id is one past the toolbar history-back base.
    m_back = createAction(w1252("Zurück"), "Gehe zum letzten Dialog", "", CMBASE_TOOLBAR_HISTORY_BACK.id + 1,
                          "dlg_zurueck", 0);
    m_back->setWhatsThis("DialogToolbarZurueck");
    m_toolbar->addAction(m_back);

    // The option picks whether Weiter starts out on the next sibling or on the next dialog, until
    // updateToolButtons sets its id anew.
    const bool sibling = prefersSibling();
    m_next = createAction("Weiter", w1252("Gehe zum nächsten Dialog"), sibling ? "NavNextSibling" : "NavNextNode",
                          sibling ? POPUPID_SIBLING_DOWN.id : POPUPID_NEXT_NODE.id, "weiter",
                          OptionsConst::SymbolsSmall);
    m_next->setWhatsThis("DialogToolbarWeiter");

    m_moveMenu = new QMenu(m_toolbar);
    m_moveMenu->setObjectName("DialogNavBarPopupWeiter");
    // Each entry calls the main window's evToolCommand slot with its popup id.
    auto insert = [this](const Move& move) {
        IdMenu::insertItem(m_moveMenu, ToolbarPixMapper::theInstance()->getIconSet(move.icon, 0),
                           Encoding::toQString(w1252(move.text)), m_pMainWindow, SLOT(evToolCommand(int)),
                           QKeySequence(), move.popupId);
    };
    insert(kHistoryForward);
    // The separator has its own id, so it can be found and hidden when there is no forward
    // history.
    m_moveMenu->addSeparator()->setData(QVariant::fromValue(POPUPID_SEPARATOR));
    m_separatorId = POPUPID_SEPARATOR.id;
    // The preferred move comes first of these three, so it is the first candidate for Weiter;
    // child and sibling up always follow.
    const Move* const siblingFirst[] = {&kSiblingDown, &kParent, &kNextNode};
    const Move* const nodeFirst[] = {&kNextNode, &kSiblingDown, &kParent};
    for (const Move* move : sibling ? siblingFirst : nodeFirst) insert(*move);
    insert(kChild);
    insert(kSiblingUp);
    // Each entry's parameter becomes the action id of its command, which updateToolButtons later
    // hands to Weiter.
    for (const Move* move : {&kSiblingDown, &kParent, &kNextNode, &kChild, &kSiblingUp, &kHistoryForward})
        IdMenu::setItemParameter(m_moveMenu, move->popupId.id, evalActionItemID(move->command, 0));
    m_next->setMenu(m_moveMenu);
    m_toolbar->addAction(m_next);

    if (ApplicationFeatures::theInstance()->featureEnabled("ConvertGuideEnabled")) {
        m_closeGuide = createAction(w1252("Lotse abschließen"), w1252("Lotse abschließen"), "CloseConvertGuide",
                                    CMBASE_DIALOGBAR.id + 12, "lotse_end", OptionsConst::SymbolsBig);
        m_toolbar->addAction(m_closeGuide);
    }
    // Fixed widths per button; fixWidth skips a guide button that was not made.
    fixWidth(m_toolbar, m_back, 66);
    fixWidth(m_toolbar, m_next, 78);
    fixWidth(m_toolbar, m_closeGuide, 101);

    m_toolbar->setWindowTitle("DialogNavigation");
    m_toolbar->setMovable(false);
    for (ToolbarAction* button : {m_back, m_next, m_closeGuide}) ToolbarHost::connectToWindow(button, m_pMainWindow);
    refreshAll();
    return m_toolbar;
}

bool DialogNavBarFactoryUI::checkItemAlreadyExists(cRef<cTDLNode> node) const {
    // A null node counts as already offered, so it is never shown.
    if (node == nullptr) return true;
    for (const auto& offered : m_offeredNodes)
        if (offered.second == node) return true;
    return false;
}

// Hides the entry for a null target, and for an already offered target unless always is set.
// Otherwise it shows the entry and records the target under the next free key. For example, that
// key is 1 when history forward took key 0.
void DialogNavBarFactoryUI::offer(int popupId, cRef<cTDLNode> node, bool always) {
    if (node == nullptr || (!always && checkItemAlreadyExists(node))) {
        hideEntry(popupId);
        return;
    }
    updatePopupItemByNode(m_moveMenu, popupId, node, std::string());
    m_offeredNodes[static_cast<int>(m_offeredNodes.size())] = node;
}

void DialogNavBarFactoryUI::hideEntry(int popupId) {
    IdMenu::changeItem(m_moveMenu, popupId, QString());
    IdMenu::setItemVisible(m_moveMenu, popupId, false);
}

// Walks the menu in order and steps over the separator. Returns the first visible entry's popup
// id, or 0 once an id of 0 or less is met.
int DialogNavBarFactoryUI::firstVisibleEntry() const {
    for (int index = 0;; ++index) {
        int id = IdMenu::idAt(m_moveMenu, index).id;
        if (id == m_separatorId) id = IdMenu::idAt(m_moveMenu, ++index).id;
        if (id <= 0) return 0;
        if (IdMenu::isItemVisible(m_moveMenu, id)) return id;
    }
}

void DialogNavBarFactoryUI::updateToolButtons() {
    if (!m_toolbar || !m_pNavigation) return;
    clearMonitorList();
    monitorNode(m_pNavigation->GetActiveNode());
    clearNodeArray();
    updateButtonByNode(m_back, m_pNavigation->HistoryGetLastNode(), w1252("Zurück"));

    // Every entry is set below, shown with its text or hidden without:
    // entries that stay as they were cost the menu nothing.
    const bool sibling = prefersSibling();
    // When there is forward history, it takes key 0 and the first entry, ahead of the separator.
    const cRef<cTDLNode> historyNext = m_pNavigation->historyGetNextNode();
    const bool historyForward = historyNext != nullptr;
    if (historyForward) {
        updatePopupItemByNode(m_moveMenu, POPUPID_VORNODE.id, historyNext, "History vor: ");
        m_offeredNodes[0] = historyNext;
    } else {
        hideEntry(POPUPID_VORNODE.id);
    }
    IdMenu::setItemVisible(m_moveMenu, m_separatorId, historyForward);

    m_next->showIconSet(ToolbarHost::isTarbitVisible() ? "weiter_norm" : "weiter", OptionsConst::SymbolsSmall);

    // The preferred move is offered even when its target repeats an earlier one.
    if (sibling) {
        offer(POPUPID_SIBLING_DOWN.id, m_pNavigation->getNextSibling(), true);
        offer(POPUPID_PARENT.id, m_pNavigation->GetParentTopic(), false);
        offer(POPUPID_NEXT_NODE.id, m_pNavigation->getNextNode(), false);
    } else {
        offer(POPUPID_NEXT_NODE.id, m_pNavigation->getNextNode(), true);
        offer(POPUPID_SIBLING_DOWN.id, m_pNavigation->getNextSibling(), false);
        offer(POPUPID_PARENT.id, m_pNavigation->GetParentTopic(), false);
    }
    offer(POPUPID_CHILD.id, m_pNavigation->getFirstChild(), false);
    offer(POPUPID_SIBLING_UP.id, m_pNavigation->getPrevSibling(), false);

    // Example: the sibling is preferred, there is no forward history and no next sibling. The
    // sibling entry hides, so the parent becomes key 0 and the first visible entry. Weiter then
    // takes the action id stored for NavParent and shows the parent topic.
    const int first = firstVisibleEntry();
    const auto firstOffered = m_offeredNodes.find(0);
    // With nothing offered, the button is updated with no node.
    if (first == 0 || firstOffered == m_offeredNodes.end()) {
        updateButtonByNode(m_next, cRef<cTDLNode>(), std::string());
        return;
    }
    m_next->setId(IdMenu::itemParameter(m_moveMenu, first));
    updateButtonByNode(m_next, firstOffered->second, historyForward ? "History vor" : "");
}

// The guide layout shows only the close-guide button, with the wider icons. Outside the guide,
// back and next return and the close-guide button hides.
void DialogNavBarFactoryUI::setLotse(bool on) {
    if (!m_toolbar) return;
    if (m_closeGuide) {
        m_closeGuide->setEnabled(on);
        m_closeGuide->setVisible(on);
    }
    for (ToolbarAction* button : {m_back, m_next}) {
        if (!button) continue;
        button->setEnabled(!on);
        button->setVisible(!on);
    }
    m_toolbar->setIconSize(on ? kGuideIconSize : kIconSize);
}
