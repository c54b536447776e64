/*
 * Implements the dialog-data container and the clipboard built on it. Copy empties the container,
 * copies the node's data-model select branch into a fresh DMNodeValueContainer and records the
 * node's dialog number. Paste hands that container to the node's SetData, Cut copies a record and
 * then asks it to delete itself, and Insert makes an empty record through the group's
 * AddMultiChild and pastes into it. The Can checks allow these only on shown, usable nodes, and
 * for cut and insert only on a group whose placeholder is shown and usable. The clipboard wraps
 * copy and the emptiness check so that data-model exceptions are traced and answered with false.
 */
#include "app/Navigation/TDLNodeDataContainer.h"

#include "app/CommandHandler/CommandTrace.h"
#include "app/Core/MacSystemException.h"
#include "app/Navigation/TDLNodeMulti.h"
#include "datamodel/model/DMNodeValueContainer.h"

#include <exception>

namespace {

// A null node is neither shown nor usable, so every Can check that starts here answers false for
// null.
bool shownAndUsable(const cRef<cTDLNode>& node) { return node != nullptr && node->IsAvailable() && node->IsVisible(); }

// The group above a record place whose placeholder is shown and usable.
const cTDLNodeMulti* changeableGroupOf(const cRef<cTDLNode>& node) {
    // Only a node whose parent is a cTDLNodeMulti qualifies; GetVirtualNode looks only at the
    // group's last child, so a group whose last child is not a placeholder yields null.
    const auto* group = dynamic_cast<const cTDLNodeMulti*>(node->GetParent().GetPtr());
    if (!group) return nullptr;
    const cRef<cTDLNodeMultiVirtual> placeholder = group->GetVirtualNode();
    if (placeholder == nullptr || !placeholder->IsAvailable() || !placeholder->IsVisible()) return nullptr;
    return group;
}

}  // namespace

cTDLNodeDataContainer::cTDLNodeDataContainer() : m_data(std::make_unique<DMNodeValueContainer>()) {}

cTDLNodeDataContainer::~cTDLNodeDataContainer() = default;

void cTDLNodeDataContainer::Clear() {
    m_data = std::make_unique<DMNodeValueContainer>();
    // Resetting both the data and the dialog number makes IsEmpty true and CanPaste false until
    // the next copy.
    m_dialogId = NO_DLG_ID;
}

bool cTDLNodeDataContainer::IsEmpty() const {
    // Empty needs all three at once: no values, an empty base node path and row number 0; any one
    // of them set counts as content.
    return m_data->values().empty() && m_data->baseNode().isEmpty() && m_data->rowNumber() == 0;
}

bool cTDLNodeDataContainer::CanCopy(cRef<cTDLNode> node) const { return shownAndUsable(node) && !node->isVirtual(); }

bool cTDLNodeDataContainer::Copy(cRef<cTDLNode> node) {
    // Clearing first means a failed copy leaves the container empty rather than still holding the
    // previous data.
    Clear();
    if (node == nullptr) return false;
    const Node* branch = node->GetDMSelectNode();
    if (!branch) return false;
    m_data->copy(branch);
    // Stored as int so it compares with NO_DLG_ID (-1) and with CanPaste's int cast of the
    // target's dialog number.
    m_dialogId = static_cast<int>(node->GetDialogId());
    return true;
}

bool cTDLNodeDataContainer::CanCut(cRef<cTDLNode> node) const {
    if (!shownAndUsable(node)) return false;
    const cTDLNodeMulti* group = changeableGroupOf(node);
    // The placeholder itself is excluded: only real records of the group can be cut.
    return group && group->GetVirtualNode().GetPtr() != node.GetPtr();
}

bool cTDLNodeDataContainer::Cut(cRef<cTDLNode> node) {
    auto* record = dynamic_cast<cTDLNodeMultiChild*>(node.GetPtr());
    // For a non-record the check fails before Copy runs, so the container is untouched; otherwise
    // the data are copied before the record is deleted.
    if (!record || !Copy(node)) return false;
    return record->Delete();
}

bool cTDLNodeDataContainer::CanPaste(cRef<cTDLNode> node) const {
    return shownAndUsable(node) && !IsEmpty() && static_cast<int>(node->GetDialogId()) == m_dialogId;
}

// Everything is left to the node's SetData; on a group's placeholder that override appends a new
// record made from the data.
bool cTDLNodeDataContainer::Paste(cRef<cTDLNode> node) { return node != nullptr && node->SetData(m_data.get()); }

bool cTDLNodeDataContainer::CanInsert(cRef<cTDLNode> node) const {
    return shownAndUsable(node) && !IsEmpty() && changeableGroupOf(node) != nullptr;
}

cRef<cTDLNode> cTDLNodeDataContainer::Insert(cRef<cTDLNodeMulti> group, unsigned int position) {
    if (group == nullptr) return nullptr;
    // Null data makes AddMultiChild create an empty record with its own undo entry; the paste then
    // fills it.
    cRef<cTDLNode> record = group->AddMultiChild(position, nullptr);
    if (record == nullptr || !Paste(record)) return nullptr;
    return record;
}

namespace {

// Runs a step of the data model; a failure is traced under the step's name
// and answered with false.
template <class Step>
bool falseOnFailure(const char* what, Step step) {
    try {
        return step();
    } catch (const MacSystemException& error) {
        traceCommand(std::string(what) + ": " + error.getMessage());
    } catch (const std::exception& error) {
        traceCommand(std::string(what) + ": " + error.what());
    }
    // Reached only after one of the two caught exception kinds was traced.
    return false;
}

}  // namespace

bool cTDLNodeClipboardContainer::Copy(cRef<cTDLNode> node) {
    // A throwing copy may have half-filled the container, so any false result empties it.
    const bool copied = falseOnFailure("Dialogdaten kopieren", [&] { return cTDLNodeDataContainer::Copy(node); });
    if (!copied) Clear();
    return copied;
}

bool cTDLNodeClipboardContainer::IsEmpty() const {
    // The base check runs inside the wrapper, so a data-model exception is traced under this
    // step's name instead of propagating.
    return falseOnFailure("Dialogdaten-Ablage lesen", [&] { return cTDLNodeDataContainer::IsEmpty(); });
}
