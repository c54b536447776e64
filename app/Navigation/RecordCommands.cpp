/*
 * Commands for moving between the records of a repeated group, to the placeholder for a new record
 * and to the other spouse, plus the navigation manager's new-record, copy and paste commands. The
 * record steps share execute in CommandNavMultiStep, which goes to whatever the subclass's
 * getTargetNode gives. The record step looks for the same dialog in the neighbouring record. The
 * manager commands only forward to cNavMan, and copy and paste also require a current UI control.
 */
#include "app/Navigation/RecordCommands.h"

#include "app/Core/MessageBox.h"
#include "app/Core/SystemFunctions.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/Navigation.h"
#include "app/Navigation/NodeSearchVisitors.h"
#include "app/Navigation/PredefinedSearch.h"
#include "app/Navigation/TDLTreeModification.h"
#include "services/Encoding.h"

namespace {

constexpr const char* kAppGroup = "App";
// Help key for the spouse command; getWhatsThis appends "Inaktiv" while the command is disabled.
constexpr const char* kSpouseKey = "DialogToolbarEhegattenumschaltung";

// Copy and paste are enabled only while the system reports a current UI control.
bool hasFocusedField() { return SystemFunctions::theInstance()->getCurrentUIControl() != nullptr; }

}  // namespace

// Null for a null node, for a node outside any record, and at either end of the group. Otherwise
// it is the enclosing record's sibling in the chosen direction.
cRef<cTDLNode> neighbouringRecord(const cRef<cTDLNode>& node, bool next) {
    if (node == nullptr) return nullptr;
    const cRef<cTDLNode> record = cTDLNodeVisitorFindMultiChildParent()(node);
    if (record == nullptr) return nullptr;
    return next ? record->GetSuccessor() : record->GetPredecessor();
}

// --- steps to records -------------------------------------------------------------------

CommandNavMultiStep::CommandNavMultiStep(const std::string& name, Navigation* navigation)
    : Command(name, cszNavigationCommandGroup), m_navigation(navigation) {}

bool CommandNavMultiStep::execute() {
    const cRef<cTDLNode> target = getTargetNode();
    // Without a target nothing moves and the command reports false.
    if (target == nullptr) return false;
    m_navigation->Goto(target, true, false);
    return true;
}

CommandNavNewMulti::CommandNavNewMulti(Navigation* navigation) : CommandNavMultiStep("NavNewMulti", navigation) {}

bool CommandNavNewMulti::isExecutable() const { return getTargetNode() != nullptr; }

std::string CommandNavNewMulti::getDescription() const { return "Zum virtuellen Multiknoten navigieren"; }

cRef<cTDLNode> CommandNavNewMulti::getTargetNode() const {
    cTDLNode* active = m_navigation->GetActiveNode();
    if (!active) return nullptr;
    const cRef<cTDLNodeMultiVirtual> placeholder = cTDLTreeModification().GetVirtualNode(active);
    // A placeholder that exists but is not available gives no target, which also disables the
    // command.
    if (placeholder == nullptr || !placeholder->IsAvailable()) return nullptr;
    return placeholder;
}

CommandNavRecordStep::CommandNavRecordStep(const std::string& name, Navigation* navigation, bool next)
    : CommandNavMultiStep(name, navigation), m_next(next) {}

// Enabled with any active node, so execute can still return false at the group's first or last
// record.
bool CommandNavRecordStep::isExecutable() const { return m_navigation->GetActiveNode() != nullptr; }

cRef<cTDLNode> CommandNavRecordStep::getTargetNode() const {
    const cRef<cTDLNode> active(m_navigation->GetActiveNode());
    // A null active node already gives null here, so active is not dereferenced below.
    const cRef<cTDLNode> record = neighbouringRecord(active, m_next);
    if (record == nullptr) return nullptr;
    // Example: the active node shows dialog 17 for the second person in record 2. NavNextMulti
    // looks in record 3 for dialog 17 for the same person, any record number, not counting
    // unavailable nodes, and goes to record 3 itself when none is found.
    const cRef<cTDLNode> same = WzqPredefinedSearch::theInstance()->findDlgInBranch(
        record, active->GetDialogId(), active->GetSex(), 0, false);
    return same != nullptr ? same : record;
}

CommandNavNextMulti::CommandNavNextMulti(Navigation* navigation)
    : CommandNavRecordStep("NavNextMulti", navigation, true) {}

std::string CommandNavNextMulti::getDescription() const { return w1252("Zum nächsten Multiknoten navigieren"); }

CommandNavPrevMulti::CommandNavPrevMulti(Navigation* navigation)
    : CommandNavRecordStep("NavPrevMulti", navigation, false) {}

std::string CommandNavPrevMulti::getDescription() const { return "Zum vorhergehenden Multi-Knoten navigieren"; }

// --- spouse ---------------------------------------------------------------------------------

CommandSpouseChange::CommandSpouseChange(Navigation* navigation)
    : Command("SpouseChange", cszNavigationCommandGroup), m_navigation(navigation) {}

bool CommandSpouseChange::isExecutable() const { return m_navigation->GetSpouseNode() != nullptr; }

std::string CommandSpouseChange::getDescription() const { return "Zum anderen Ehegatten umschalten"; }

std::string CommandSpouseChange::getWhatsThis() const {
    return isExecutable() ? kSpouseKey : std::string(kSpouseKey) + "Inaktiv";
}

bool CommandSpouseChange::execute() {
    if (const cRef<cTDLNode> spouse = m_navigation->GetSpouseNode(); spouse != nullptr)
        m_navigation->Goto(spouse, true, false);
    // Reports true even when there is no spouse node to go to.
    return true;
}

// --- the manager's record and clipboard commands ----------------------------------------------

CommandEditRecordNew::CommandEditRecordNew(cNavMan* manager) : Command("EditRecordNew", kAppGroup), m_manager(manager) {}

bool CommandEditRecordNew::isExecutable() const { return m_manager->IsMultinodeAddable(); }

std::string CommandEditRecordNew::getDescription() const { return "Neuen Datensatz/Knoten anlegen"; }

bool CommandEditRecordNew::execute() {
    m_manager->AddMultinode();
    return true;
}

CommandViewDlgCopy::CommandViewDlgCopy(cNavMan* manager) : Command("ViewDlgCopy", kAppGroup), m_manager(manager) {}

bool CommandViewDlgCopy::isExecutable() const { return hasFocusedField() && m_manager->CanCopy(); }

std::string CommandViewDlgCopy::getDescription() const { return "Dialogdaten kopieren"; }

bool CommandViewDlgCopy::execute() { return m_manager->copy(); }

CommandViewDlgPaste::CommandViewDlgPaste(cNavMan* manager) : Command("ViewDlgPaste", kAppGroup), m_manager(manager) {}

bool CommandViewDlgPaste::isExecutable() const { return hasFocusedField() && m_manager->CanPaste(); }

std::string CommandViewDlgPaste::getDescription() const { return w1252("Dialogdaten einfügen"); }

bool CommandViewDlgPaste::execute() {
    const std::string question = w1252(
        "Sollen die kopierten Dialogdaten hier eingefügt werden?\nBereits vorhandene Daten werden überschrieben.");
    // Declining counts as handled: the command returns true and nothing is pasted.
    if (JVX_MessageBox::YesNo(question, QMessageBox::Information, nullptr) != QMessageBox::Yes) return true;
    return m_manager->paste();
}
