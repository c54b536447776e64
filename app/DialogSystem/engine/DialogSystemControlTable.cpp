// The engine's table of the shown dialog's controls by tab id, the ring of
// the tab order, the logical groups and the current input control.

#include "app/DialogSystem/engine/DialogSystem.h"

#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/UI/ValidationListItem.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/kinds/ADL_LayoutControls.h"
#include "app/DialogSystem/stream/DlgProperties.h"
#include "app/DialogSystem/window/DialogWindow.h"

#include <QApplication>
#include <QScrollArea>

#include <algorithm>
#include "datamodel/goto/GotoRepresentation.h"
#include "services/Encoding.h"

namespace {

// The two-letter type codes of a table and of a radio group.
constexpr std::uint16_t kTableType = ADL_Control::typeCode('T', 'A');
constexpr std::uint16_t kRadioGroupType = ADL_Control::typeCode('R', 'G');

// Child arrays end with a null entry, so a non-empty array has a non-null first entry.
bool hasChildren(const ADL_Control* control) { return control->getChilds() && *control->getChilds(); }

}  // namespace

// count+1 entries let tab ids 1..count index the table directly, which leaves entry 0 without a
// control. The name map is kept.
void DialogSystem::initCtrlTable(std::uint16_t count) {
    m_ctrlTable.assign(static_cast<std::size_t>(count) + 1u, CtrlEntry());
    m_ctrlNames.reserve(count);
    m_controlCount = count;
    m_firstTabId = 0;
    m_lastTabId = 0;
    m_groupCursor = 0;
    m_noTabTable = false;
}

// Leaves m_controlCount and m_noTabTable as they are.
void DialogSystem::clearControlTable() {
    m_ctrlTable.clear();
    m_ctrlNames.clear();
    m_firstTabId = 0;
    m_lastTabId = 0;
    m_groupCursor = 0;
}

// Only the first control registered under a tab id is kept, and later ones just get the id back. A
// null control gives 0.
std::uint16_t DialogSystem::insertControl(ADL_Control* control) {
    if (!control) return 0;
    const std::uint16_t tabId = control->getTabId();
    // A dialog made by hand registers without a table sized by the loader.
    if (tabId >= m_ctrlTable.size()) m_ctrlTable.resize(static_cast<std::size_t>(tabId) + 1u);
    CtrlEntry& entry = m_ctrlTable[tabId];
    if (entry.control) return tabId;
    entry.ui = control->getUIInterface();
    entry.control = control;
    // A control with children counts as a logical group, except a radio group, whose children are
    // its buttons.
    entry.logicalGroup = hasChildren(control) && control->getwTypeID() != kRadioGroupType;
    entry.next = 0;
    entry.previous = 0;
    m_ctrlNames[control->getName()] = tabId;
    return tabId;
}

ADL_Control* DialogSystem::getControl(std::uint16_t tabId) const {
    return tabId < m_ctrlTable.size() ? m_ctrlTable[tabId].control : nullptr;
}

// table is a zero-terminated list of tab ids. For {3,5,7,0}: 3→5→7→3 forwards and 3→7→5→3
// backwards. A null or empty list switches to no-tab mode with first and last set to 1.
std::uint16_t DialogSystem::setTabTable(const std::uint16_t* table) {
    if (!table || !*table) {
        m_noTabTable = true;
        m_firstTabId = 1;
        m_lastTabId = 1;
        return m_firstTabId;
    }
    m_noTabTable = false;
    std::vector<std::uint16_t> ring;
    for (const std::uint16_t* id = table; *id; ++id) ring.push_back(*id);
    if (ring.back() >= m_ctrlTable.size()) m_ctrlTable.resize(static_cast<std::size_t>(ring.back()) + 1u);
    for (std::size_t i = 0; i < ring.size(); ++i) {
        if (ring[i] >= m_ctrlTable.size()) m_ctrlTable.resize(static_cast<std::size_t>(ring[i]) + 1u);
        m_ctrlTable[ring[i]].next = ring[(i + 1) % ring.size()];
        m_ctrlTable[ring[i]].previous = ring[(i + ring.size() - 1) % ring.size()];
    }
    // Controls outside the ring have both links at 0, so they keep a tab stop. Only the single
    // member of a one-entry ring loses its tab stop.
    for (std::size_t id = 1; id < m_ctrlTable.size(); ++id) {
        CtrlEntry& entry = m_ctrlTable[id];
        if (!entry.control) continue;
        // The only entry of a one-entry ring links to itself: no tab stop.
        entry.control->setTabStop(!(entry.next == id && entry.previous == id));
    }
    m_firstTabId = ring.front();
    m_lastTabId = ring.back();
    return m_firstTabId;
}

bool DialogSystem::isValidTabTarget(std::uint16_t tabId) const {
    ADL_Control* control = getControl(tabId);
    // An id with no control counts as a valid target.
    if (!control) return true;
    return control->isTabStop() && control->isVisible() && !control->isGrey() && !control->isReadonly();
}

// Follows the next links, skipping controls that cannot take focus. The mutable m_nextWalkStart
// remembers the first step to end a full lap. For ring 3→5→7 with all invalid, starting from 3: 5,
// 7, 3, then 5 again, so 5 is returned. An id with no link returns itself.
std::uint16_t DialogSystem::getNextCtrlID(std::uint16_t tabId) const {
    const std::uint16_t next = tabId < m_ctrlTable.size() ? m_ctrlTable[tabId].next : 0;
    if (next == 0) return tabId;
    if (m_nextWalkStart == 0) {
        m_nextWalkStart = next;
    } else if (m_nextWalkStart == next) {
        // Once round the ring without a usable control.
        m_nextWalkStart = 0;
        return next;
    }
    std::uint16_t result = next;
    if (getControl(next) && !isValidTabTarget(next)) result = getNextCtrlID(next);
    m_nextWalkStart = 0;
    return result;
}

// Mirrors getNextCtrlID along the previous links, except that no-tab mode gives 0.
std::uint16_t DialogSystem::getPrevCtrlID(std::uint16_t tabId) const {
    if (m_noTabTable) return 0;
    const std::uint16_t previous = tabId < m_ctrlTable.size() ? m_ctrlTable[tabId].previous : 0;
    if (previous == 0) return tabId;
    if (m_prevWalkStart == 0) {
        m_prevWalkStart = previous;
    } else if (m_prevWalkStart == previous) {
        m_prevWalkStart = 0;
        return previous;
    }
    std::uint16_t result = previous;
    if (getControl(previous) && !isValidTabTarget(previous)) result = getPrevCtrlID(previous);
    m_prevWalkStart = 0;
    return result;
}

// Returns 0 when there is no control, or when the walk cannot move. This check, unlike
// isValidTabTarget, accepts read-only controls.
std::uint16_t DialogSystem::checkOutValidCtrlId(std::uint16_t tabId) {
    ADL_Control* control = getControl(tabId);
    if (!control) return 0;
    // A table takes the focus in its first cell, the control after it.
    if (control->getwTypeID() == kTableType) {
        tabId = static_cast<std::uint16_t>(tabId + 1);
        control = getControl(tabId);
        if (!control) return 0;
    }
    if (control->isTabStop() && control->isVisible() && !control->isGrey()) return tabId;
    const std::uint16_t next = getNextCtrlID(tabId);
    return next == tabId ? 0 : next;
}

std::uint16_t DialogSystem::getFirstVisibleControlInTabList() {
    if (m_noTabTable) return 0;
    return checkOutValidCtrlId(m_firstTabId);
}

std::uint16_t DialogSystem::getLastVisibleControlInTabList() {
    if (m_noTabTable) return 0;
    // A last id of 0 means the ring has not been built yet, so it is built here from the dialog's
    // tab order.
    if (m_lastTabId == 0 && m_pLoadedRoot && m_pLoadedRoot->getDlgProperties())
        setTabTable(m_pLoadedRoot->getDlgProperties()->getTabOrder());
    // The last control is accepted when it is a tab stop and visible, even if grey. Otherwise the
    // search walks backwards from it.
    if (ADL_Control* last = getControl(m_lastTabId); last && last->isTabStop() && last->isVisible())
        return m_lastTabId;
    return getPrevCtrlID(m_lastTabId);
}

std::uint16_t DialogSystem::getCtrlIdByName(const std::string& name) {
    const auto found = m_ctrlNames.find(name);
    if (found == m_ctrlNames.end()) return kNoCtrlId;
    const std::uint16_t first = getFirstVisibleControlInTabList();
    const std::uint16_t last = getLastVisibleControlInTabList();
    // The check compares numeric tab ids, so a name resolves only when its id lies between the
    // first and last focusable ids.
    return first <= found->second && found->second <= last ? found->second : kNoCtrlId;
}

ADL_Control* DialogSystem::getNextTabControl(ADL_Control* control) {
    if (!control) return nullptr;
    return getControl(checkOutValidCtrlId(getNextCtrlID(control->getTabId())));
}

// Collects the descendants in pre-order, depth first. The start control itself is not added.
void DialogSystem::createControlVector(std::vector<ADL_Control*>* out, ADL_Control* control) {
    if (!out || !control) return;
    for (ADL_Control** child = control->getChilds(); child && *child; ++child) {
        out->push_back(*child);
        createControlVector(out, *child);
    }
}

bool DialogSystem::inTabTable(std::uint16_t tabId) const {
    // Only ids linked into the tab ring have a non-zero link.
    return tabId < m_ctrlTable.size() && (m_ctrlTable[tabId].next != 0 || m_ctrlTable[tabId].previous != 0);
}

// Moves in tree order, not ring order, rebuilding the control list on each call. It returns the
// first later control that is in the ring and can take focus, or null.
ADL_Control* DialogSystem::getNextControl(ADL_Control* control, bool) {
    if (!control || !m_pLoadedRoot || m_noTabTable) return nullptr;
    std::vector<ADL_Control*> controls;
    createControlVector(&controls, m_pLoadedRoot);
    auto at = std::find(controls.begin(), controls.end(), control);
    if (at == controls.end()) return nullptr;
    for (++at; at != controls.end(); ++at)
        if (inTabTable((*at)->getTabId()) && isValidTabTarget((*at)->getTabId())) return *at;
    return nullptr;
}

ADL_Control* DialogSystem::getPreviousControl(ADL_Control* control, bool) {
    if (!control || !m_pLoadedRoot || m_noTabTable) return nullptr;
    std::vector<ADL_Control*> controls;
    createControlVector(&controls, m_pLoadedRoot);
    auto at = std::find(controls.rbegin(), controls.rend(), control);
    // A control that is not in the dialog starts from its last control.
    if (at != controls.rend()) ++at;
    else at = controls.rbegin();
    for (; at != controls.rend(); ++at)
        if (inTabTable((*at)->getTabId()) && isValidTabTarget((*at)->getTabId())) return *at;
    return nullptr;
}

ADL_Control* DialogSystem::getFirstLogGroupCtrl() {
    resetGroupIndex();
    return getNextLogGroupCtrl();
}

// Scans in rising tab-id order from the cursor. After the last group, the cursor returns to 0 and
// null is returned, so the next call starts again from the beginning.
ADL_Control* DialogSystem::getNextLogGroupCtrl() {
    for (std::size_t id = static_cast<std::size_t>(m_groupCursor) + 1u; id < m_ctrlTable.size(); ++id) {
        if (m_ctrlTable[id].logicalGroup && m_ctrlTable[id].control) {
            m_groupCursor = static_cast<std::uint16_t>(id);
            return m_ctrlTable[id].control;
        }
    }
    m_groupCursor = 0;
    return nullptr;
}

// --- focus ----------------------------------------------------------------------

UI_Control* DialogSystem::getUIControl(int tabId) const {
    // Only ids that fit in 16 bits can name a table entry.
    if (tabId < 0 || tabId > 0xFFFF) return nullptr;
    ADL_Control* control = getControl(static_cast<std::uint16_t>(tabId));
    return control ? dynamic_cast<UI_Control*>(control->getUIInterface()) : nullptr;
}

void DialogSystem::setFocusToFirstControl() {
    if (m_readOnly) return;
    if (UI_Control* first = getUIControl(getFirstVisibleControlInTabList())) setCurrentUIControl(first, true);
}

void DialogSystem::setFocusOnControl(int tabId) {
    UI_Control* ui = getUIControl(tabId);
    if (!ui) return;
    // A field that is hidden, grey or read-only passes the focus to the first usable control.
    if (ADL_Control* control = ui->getADLControl();
        control && (!control->isVisible() || control->isGrey() || control->isReadonly())) {
        setFocusToFirstControl();
        return;
    }
    setCurrentUIControl(ui, true);
}

void DialogSystem::setFocusOnControl(const GotoNavigation::DestinationControl& destination) {
    const std::uint16_t tabId = getCtrlIdByName(destination.controlName);
    if (tabId == kNoCtrlId) {
        setFocusToFirstControl();
        return;
    }
    // The cell of a table is chosen by the table's widget.
    SystemFunctions::theInstance()->setFocusOnControl(static_cast<int>(tabId));
}

void DialogSystem::refreshDlgSpy(std::uint16_t) {
    // No dialog spy exists in this program yet; nothing to refresh.
}

// Returns the previous current control when the focus moved. It returns null when the focus is
// refused, which happens while the dialog is read-only or the current control is validating, or
// when the same control is already current. A null ui clears the current control without
// repainting it.
UI_Control* DialogSystem::setCurrentUIControl(UI_Control* ui, bool activate) {
    if (m_readOnly) return nullptr;
    if (m_pCurrentUIControl && m_pCurrentUIControl->getControlState() == UI_Interface::CS_VALIDATING) return nullptr;
    // A group takes no focus: the first tab target after it does.
    if (ui && dynamic_cast<ADL_GroupControl*>(ui->getADLControl())) {
        ADL_Control* next = getNextControl(ui->getADLControl(), false);
        if (UI_Control* target = next && next->getTabId() != 0 ? getUIControl(next->getTabId()) : nullptr) ui = target;
    }
    if (ui && ui == m_pCurrentUIControl) {
        if (activate) ui->activate();
        return nullptr;
    }
    UI_Control* previous = m_pCurrentUIControl;
    if (!ui) {
        m_pCurrentUIControl = nullptr;
        return previous;
    }
    if (previous) {
        try {
            previous->applyColors();
            previous->deselectCtrl();
        } catch (const std::exception&) {
            // A widget that fails to repaint does not keep the focus.
        }
    }
    if (activate) ui->activate();
    m_pCurrentUIControl = ui;
    if (QWidget* widget = ui->getWidget(); widget && m_pDialogWindow) {
        // A click on the empty dialog area returns the focus to this field,
        // and the field scrolls into view.
        if (auto* view = static_cast<QScrollArea*>(m_pDialogWindow->getDialogWidget())) {
            view->setFocusProxy(widget);
            if (view->widget()->isAncestorOf(widget)) view->ensureWidgetVisible(widget);
        }
    }
    toggleHelpTabs();
    highlightSearchParamsInHelp();
    setControlDirectHelpStatusText(ui);
    ui->applyColors();
    ui->selectCtrl();
    return previous;
}

// Maps the control type code to a status-bar help text, with number fields split into currency and
// plain numbers. Any other type gives "".
std::string DialogSystem::directHelpText(ADL_Control* control) {
    if (!control) return std::string();
    const std::uint16_t type = control->getwTypeID();
    const auto is = [type](char a, char b) { return type == ADL_Control::typeCode(a, b); };
    if (is('B', 'A')) return w1252("Schaltfläche: Auslösen mit Mausklick oder Leertaste");
    for (const char* table : {"TA", "TC", "TD", "TN", "TO", "TR", "TS", "TT", "TX"})
        if (is(table[0], table[1])) return w1252("Tabelle: Bearbeiten über Kontextmenü (rechte Maustaste)");
    if (is('B', 'C')) return w1252("Ankreuzfeld: Ankreuzen (Auswählen) mit Klick oder Leertaste");
    if (is('E', 'D')) return w1252("Datumsfeld: Bitte geben Sie hier ein Datum an");
    if (is('R', 'G') || is('R', 'I')) return w1252("Radioknopf: Einschalten (Auswählen) mit Mausklick oder Pfeiltasten");
    if (is('E', 'N'))
        return control->isCurrencyField() ? w1252("Währungsfeld: Eingabe in EURO")
                                          : w1252("Zahlenfeld: Bitte geben Sie hier Zahlenwerte ein");
    if (is('C', 'O')) return w1252("Eintrag auswählen mit Anfangsbuchstaben oder Pfeiltasten");
    if (is('E', 'T')) return w1252("Textfeld: Bitte geben Sie hier Text ein");
    return std::string();
}

void DialogSystem::setControlDirectHelpStatusText(UI_Control* ui) {
    if (m_statusBarText) m_statusBarText(directHelpText(ui ? ui->getADLControl() : nullptr));
}

void DialogSystem::setControlState(UI_Control*, UI_Interface::ControlState state) {
    // Only a change to a value triggers this work. Grey conditions are always recomputed, while
    // layout and redraw happen only when a visibility condition changed.
    if (state != UI_Interface::CS_CHANGED || !m_pLoadedRoot) return;
    m_pLoadedRoot->refreshGreyConditions();
    if (m_pLoadedRoot->isVisibleConditionDirty()) {
        m_pLoadedRoot->reclyReOrderChilds();
        m_pLoadedRoot->reclyReOrderLayout();
        updateDialogWindow(false, true);
    }
    updateValidationPreviewWindow();
}

int DialogSystem::getControlState() const {
    // Gives 0 when there is no current control.
    return m_pCurrentUIControl ? m_pCurrentUIControl->getControlState() : 0;
}

void DialogSystem::toggleHelpTabs() {
    // The validation line that leads to the current control comes first, then any unread
    // validations. The group help tab is shown only when neither applies.
    if (!m_pCurrentUIControl) return;
    if (ValidationPreview* checker = getValidationPreviewWindow()) {
        if (ValidationListItem* line = checker->topLevelLineLeadingTo(m_pCurrentUIControl)) {
            checker->raise(line);
            return;
        }
        if (checker->getHasUnreadValidations()) {
            checker->raise(nullptr);
            return;
        }
    }
    SystemFunctions::theInstance()->showGroupHelpTab();
}

ValidationPreview* DialogSystem::getValidationPreviewWindow() {
    // The preview is cached once it has been found. Until then, each call searches all widgets
    // named "HelpFrame" again.
    if (m_checker) return m_checker;
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->objectName() == QLatin1String("HelpFrame")) {
            m_checker = widget->findChild<ValidationPreview*>();
            if (m_checker) break;
        }
    return m_checker;
}

void DialogSystem::updateValidationPreviewWindow() {
    if (ValidationPreview* checker = getValidationPreviewWindow()) {
        // A different dialog replaces the preview's controls, and the same dialog only refreshes
        // its list.
        if (checker->getControls() != m_pLoadedRoot)
            checker->setControls(m_pLoadedRoot);
        else if (m_pLoadedRoot)
            checker->updateList(false, false);
    }
    toggleHelpTabs();
}
