// The navigation manager's work on the dialog on screen as a whole: the
// records of repeated topics, the dialog clipboard, the reset to defaults
// and the two flags of the tax check.

#include "app/Core/DataManagement.h"
#include "app/Core/MessageBox.h"
#include "app/Navigation/NavMan.h"
#include "app/Navigation/NodeFind.h"
#include "app/Navigation/NodeSearchVisitors.h"
#include "app/Navigation/PredefinedSearch.h"
#include "app/Navigation/RecordCommands.h"
#include "app/Navigation/TDLNodeConditions.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "app/Navigation/TDLRoot.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

namespace {

// A null placeholder counts as unavailable, so a lookup result can be passed in unchecked.
bool isAvailable(const cRef<cTDLNodeMultiVirtual>& node) { return node != nullptr && node->IsAvailable(); }

// Takes the neighbouring record of the active node's group (`down` chooses the direction), then
// searches that record's branch for a node with the active node's dialog id and person; null when
// there is no neighbour or no match.
cRef<cTDLNode> sameDialogInNeighbouringRecord(const cRef<cTDLNode>& active, bool down) {
    const cRef<cTDLNode> neighbour = neighbouringRecord(active, down);
    if (neighbour == nullptr) return nullptr;
    return WzqPredefinedSearch::theInstance()->findDlgInBranch(neighbour, active->GetDialogId(), active->GetSex(), 0,
                                                                false);
}

}  // namespace

// Null when nothing is active, when the tree modification has no placeholder for the active node,
// or when that placeholder reports it is not available.
cRef<cTDLNodeMultiVirtual> cNavMan::availableVirtualNode() {
    cRef<cTDLNode> active = getActiveNode();
    if (active == nullptr) return nullptr;
    cRef<cTDLNodeMultiVirtual> placeholder = m_rTreeModification->GetVirtualNode(active);
    return isAvailable(placeholder) ? placeholder : nullptr;
}

// True whenever some ancestor of the active node is a repeated-record group, even when its
// placeholder is unavailable.
bool cNavMan::IsMultinodeSelectable() {
    cRef<cTDLNode> active = getActiveNode();
    return active != nullptr && cTDLNodeVisitorFindParentMultiNode()(active) != nullptr;
}

bool cNavMan::IsMultinodeAddable() { return availableVirtualNode() != nullptr; }

// The active node itself must be a cTDLNodeMultiChild, so the placeholder or a plain node does not
// qualify; the group's placeholder must also be available.
bool cNavMan::IsMultinodeDeleteable() {
    return dynamic_cast<cTDLNodeMultiChild*>(m_rNavigation->GetActiveNode()) && availableVirtualNode() != nullptr;
}

// Goes with `check` set and `last` cleared, so validations may refuse the move; with no available
// placeholder nothing happens.
bool cNavMan::AddMultinode() {
    // Showing the placeholder starts a new record.
    if (cRef<cTDLNodeMultiVirtual> placeholder = availableVirtualNode(); placeholder != nullptr)
        m_rNavigation->Goto(cRef<cTDLNode>(placeholder.GetPtr()), true, false);
    return false;
}

// Unlike AddMultinode, this appends a record to the enclosing group at once and jumps to it
// without asking validations, with `last` set; false when nothing is active, no placeholder is
// available, no group encloses the node or AddMultiChild yields null.
bool cNavMan::CreateLastVirtuelDlg() {
    cRef<cTDLNode> active = getActiveNode();
    if (active == nullptr || availableVirtualNode() == nullptr) return false;
    auto* group = dynamic_cast<cTDLNodeMulti*>(cTDLNodeVisitorFindParentMultiNode()(active).GetPtr());
    if (!group) return false;
    cRef<cTDLNode> record = group->AddMultiChild(cTDLNode::NO_INDEX, nullptr);
    if (record == nullptr) return false;
    m_rNavigation->Goto(record, false, true);
    return true;
}

// False without asking when the active node is not a record or no placeholder is available;
// otherwise true whether the user said yes or no.
bool cNavMan::DeleteMultinode() {
    auto* record = dynamic_cast<cTDLNodeMultiChild*>(m_rNavigation->GetActiveNode());
    if (!record || availableVirtualNode() == nullptr) return false;
    // Keeps a reference to the record while the modal question runs and while Delete takes it out
    // of the tree.
    const cRef<cTDLNode> held(record);
    if (JVX_MessageBox::YesNo(w1252("Soll der aktuelle Datensatz wirklich gelöscht werden ?"), QMessageBox::Information,
                              nullptr) == QMessageBox::Yes)
        record->Delete();
    return true;
}

cRef<cTDLNode> cNavMan::NavUpDownBtnGoDown() { return sameDialogInNeighbouringRecord(getActiveNode(), true); }

cRef<cTDLNode> cNavMan::NavUpDownBtnGoUp() { return sameDialogInNeighbouringRecord(getActiveNode(), false); }

// Null when nothing is active or the placeholder is already active; otherwise the available
// placeholder, or null. Nothing is navigated.
cRef<cTDLNode> cNavMan::NavUpDownBtnGoLast() {
    cTDLNode* active = m_rNavigation->GetActiveNode();
    if (!active || active->isVirtual()) return nullptr;
    return cRef<cTDLNode>(availableVirtualNode().GetPtr());
}

// With no active node this answers false without asking the clipboard, as do CanCopy and CanPaste.
bool cNavMan::copy() {
    cTDLNode* active = m_rNavigation->GetActiveNode();
    return active && m_rClipboard->Copy(active);
}

bool cNavMan::CanCopy() {
    cTDLNode* active = m_rNavigation->GetActiveNode();
    return active && m_rClipboard->CanCopy(active);
}

bool cNavMan::CanPaste() {
    cTDLNode* active = m_rNavigation->GetActiveNode();
    return active && m_rClipboard->CanPaste(active);
}

bool cNavMan::paste() {
    cRef<cTDLNode> active = getActiveNode();
    if (active == nullptr || !m_rClipboard->Paste(active.GetPtr())) return false;
    // On the placeholder the paste made a record in front of it.
    m_rNavigation->Goto(active->isVirtual() ? active->GetPredecessor() : active, true, false);
    return true;
}

// A missing data node gives a warning and false; on the placeholder nothing is reset, but the
// result is true.
bool cNavMan::NotifyOnSetDefaultValue() {
    cRef<cTDLNode> active = getActiveNode();
    if (active == nullptr) return false;
    Node* data = active->GetDMSelectNode();
    if (!data) {
        JVX_MessageBox::Ok("Aktueller Knoten konnte nicht auf Standardwerte gesetzt werden!", QMessageBox::Warning,
                           nullptr);
        return false;
    }
    if (active->isVirtual()) return true;
    data->setDefault();
    m_rNavigation->Goto(active, true, false);
    // Runs after the reset, so the node's origin state is taken from the default values.
    active->WriteOriginState();
    return true;
}

// Both searches start at the root and consider only visible and available nodes; each flag is
// written under the shared path prefix, for example the prefix followed by "NavStateNotReady".
void cNavMan::UpdateTaxCheckData() {
    const cRef<cTDLNode> root(m_rTree->GetRootNode().GetPtr());
    const bool notReady = Find(root, VisibleAndAvailable, cTDLNodeConditionMarkedNotReady()) != nullptr;
    const bool oldData = Find(root, VisibleAndAvailable, cTDLNodeConditionHasOldData()) != nullptr;
    cDataManagement& data = *cDataManagement::theInstance();
    data.Set(NDX(m_sDmPathTaxCheckNavStateOccur + "NavStateNotReady"), notReady);
    data.Set(NDX(m_sDmPathTaxCheckNavStateOccur + "NavStateConvData"), oldData);
}
