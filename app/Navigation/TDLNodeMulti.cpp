/*
 * Implements the three node kinds of a repeated topic. The group's data-model select node is a
 * record table, and it holds one record child per table row in row order. Its placeholder, kept as
 * the group's last child, deep-copies a prototype for each new record. Adding or deleting a record
 * changes the table inside an undoable table edit, then adjusts the tree under a tree transaction
 * and pushes the command onto the undo stack. The group hands its spouse link down to every child
 * it holds or gains, and UpdateTree brings the number of record children in line with the table.
 */
#include "app/Navigation/TDLNodeMulti.h"

#include "app/Core/ApplicationDataDialog.h"
#include "app/Core/SystemFunctions.h"
#include "app/Core/UndoRedo.h"
#include "app/Navigation/TDLNodeAction.h"
#include "app/Navigation/TDLNodeVisitor.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/Transaction.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Null when the group has no select node or it is not a table; every record operation then gives
// up.
NodeTable* recordTable(const cTDLNode& group) { return dynamic_cast<NodeTable*>(group.GetDMSelectNode()); }

// What undo and redo of a record change show: the dialog of the active
// node, or, once made, of the new record.
struct RecordUndo {
    ApplicationDataDialog* appData;
    std::unique_ptr<DMUndoCmdEditTable> command;
};

RecordUndo recordUndo(NodeTable* table, const std::string& dialogPath) {
    // The dialog path first names the active node; AddMultiChild later rewrites it to the new
    // record's path once that exists.
    auto* appData = new ApplicationDataDialog(dialogPath, 0, -1, -1);
    return {appData, std::make_unique<DMUndoCmdEditTable>(table, appData)};
}

cRef<cTDLNode> activeNode() { return SystemFunctions::theInstance()->getActiveNode(); }

}  // namespace

// ---- the group ----------------------------------------------------------------

cTDLNodeMulti::cTDLNodeMulti(const cTDLNodeData& data, cTDLTree* tree) : cTDLNode(data, tree) {}

cTDLNodeMulti::cTDLNodeMulti(cTDLNodeData&& data, cTDLTree* tree) : cTDLNode(std::move(data), tree) {}

cTDLNodeMulti::~cTDLNodeMulti() {
    // The partner's back link is cleared only if it still points here; then the own link is
    // dropped, which, if set, also hands null down to the children.
    if (cTDLNode* spouse = GetSpouseNode(); spouse && spouse->GetSpouseNode() == this) spouse->SetSpouseNode(nullptr);
    SetSpouseNode(nullptr);
}

cRef<cTDLNode> cTDLNodeMulti::Clone() const { return cRef<cTDLNode>(new cTDLNodeMulti(*this, GetTree())); }

void cTDLNodeMulti::Accept(cTDLNodeVisitor& visitor) { visitor.Visit(this); }

std::string cTDLNodeMulti::GetTypeName() const { return "Multiknoten"; }

// Always answers false and marks nothing, so a group itself never becomes visited.
bool cTDLNodeMulti::SetVisited() { return false; }

void cTDLNodeMulti::handSpouseDown(const cRef<cTDLNode>& child) {
    // Applies cSetSpouse with the group's current spouse to the child and recursively to the nodes
    // below it.
    CallAndRecurse(child, True, cSetSpouse(cRef<cTDLNode>(GetSpouseNode())));
}

void cTDLNodeMulti::SetSpouseNode(cTDLNode* spouse) {
    // An unchanged spouse returns early, so the walk over all children runs only on a real change.
    if (spouse == GetSpouseNode()) return;
    cTDLNode::SetSpouseNode(spouse);
    for (auto child = Begin(); child != End(); ++child) handSpouseDown(*child);
}

void cTDLNodeMulti::AddChild(cRef<cTDLNode> child) {
    if (child == nullptr) return;
    cTDLNode::AddChild(child);
    handSpouseDown(child);
}

void cTDLNodeMulti::AddChild(cRef<cTDLNode> child, unsigned int position) {
    if (child == nullptr) return;
    cTDLNode::AddChild(child, position);
    handSpouseDown(child);
}

cRef<cTDLNodeMultiVirtual> cTDLNodeMulti::GetVirtualNode() const {
    // The placeholder is found only as the last child; any other last child gives null, which
    // blocks adding records.
    cRef<cTDLNode> last = GetLastChild();
    return cRef<cTDLNodeMultiVirtual>(dynamic_cast<cTDLNodeMultiVirtual*>(last.GetPtr()));
}

// Changes only the tree, with no table change and no undo; UpdateTree uses it when the table
// already holds the record.
cRef<cTDLNode> cTDLNodeMulti::AddChild(unsigned int position) {
    cRef<cTDLNodeMultiVirtual> placeholder = GetVirtualNode();
    if (placeholder == nullptr) return nullptr;
    // Positions past the placeholder are clamped to its index, so new records land before it: with
    // records at 0..2 and the placeholder at 3, NO_INDEX becomes 3.
    position = std::min(position, placeholder->GetIndex());
    cTransaction<cTDLTree*> transaction(GetTree(), true);
    cRef<cTDLNode> child = placeholder->CreateMultiChild();
    if (child == nullptr) return nullptr;
    AddChild(child, position);
    return child;
}

cRef<cTDLNode> cTDLNodeMulti::AddMultiChild(unsigned int position, DMNodeValueContainer* data) {
    cRef<cTDLNodeMultiVirtual> placeholder = GetVirtualNode();
    if (placeholder == nullptr) return nullptr;
    position = std::min(position, placeholder->GetIndex());
    NodeTable* table = recordTable(*this);
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    // The table must hold at least position records: with 2 records, position 2 appends as record
    // 3 and position 3 is refused.
    if (!table || !stack || table->count() < position) return nullptr;

    cRef<cTDLNode> active = activeNode();
    RecordUndo undo = recordUndo(table, active != nullptr ? active->GetTDLPath() : std::string());
    // Table records are 1-based: tree position 0 is record 1.
    const auto record = static_cast<std::uint16_t>(position + 1);
    // With data, the values are pasted as a new record; without data, an empty record is created;
    // a zero return means failure.
    const bool created = data ? data->paste(table, record, true) != 0 : table->create(record) != 0;
    if (!created) {
        // A paste may have made the record before it wrote nothing.
        undo.command->undo();
        return nullptr;
    }

    // The tree transaction opens only after the table change has succeeded.
    cTransaction<cTDLTree*> transaction(GetTree(), true);
    cRef<cTDLNode> child = placeholder->CreateMultiChild();
    // The record stays without an undo command; the next refresh gives it
    // its record child.
    if (child == nullptr) return nullptr;
    AddChild(child, position);
    // Undo and redo now show the new record's dialog instead of the one that was active before.
    undo.appData->setDlgPath(child->GetTDLPath());
    // Refreshing the whole group re-evaluates the children's captions and conditions, so the
    // caption used for the description below is current.
    CallAndRecurse(cRef<cTDLNode>(this), True, ::Refresh);
    undo.command->finalize();
    static const std::string pasted = w1252("Datensatz aus Zwischenablage einfügen: ");
    static const std::string made = "Datensatz anlegen: ";
    undo.command->setDescription((data ? pasted : made) + child->GetCaption());
    // The stack takes ownership of the released command, whose description ends with the new
    // record's caption.
    stack->push(undo.command.release());
    return child;
}

void UpdateTree(const cRef<cTDLNode>& node) {
    // Anything other than a group whose select node is a table is left alone.
    auto* group = dynamic_cast<cTDLNodeMulti*>(nodeOf(node));
    if (!group) return;
    NodeTable* table = recordTable(*group);
    if (!table) return;
    // One child per table record plus the placeholder: 3 records want 4 children.
    const unsigned int wanted = static_cast<unsigned int>(table->count()) + 1;
    // Missing children are appended before the placeholder; a failed add ends the loop instead of
    // repeating forever.
    while (group->GetChildCount() < wanted)
        if (group->AddChild(cTDLNode::NO_INDEX) == nullptr) break;
    while (group->GetChildCount() > wanted) group->GetFirstChild()->RemoveYourselfFromTree();
}

// ---- a record -------------------------------------------------------------------

cTDLNodeMultiChild::cTDLNodeMultiChild(const cTDLNodeData& data, cTDLTree* tree) : cTDLNode(data, tree) {}

cTDLNodeMultiChild::cTDLNodeMultiChild(cTDLNodeData&& data, cTDLTree* tree) : cTDLNode(std::move(data), tree) {}

cTDLNodeMultiChild::~cTDLNodeMultiChild() = default;

Node* cTDLNodeMultiChild::GetDMSelectNode() const {
    cRef<cTDLNode> group = GetParent();
    Node* table = group != nullptr ? group->GetDMSelectNode() : nullptr;
    // An index of 0xFFFF or more cannot name a 16-bit record number, so it gives null, as does a
    // parent without a select node.
    if (!table || GetIndex() >= 0xFFFFu) return nullptr;
    // Record numbers are 1-based: the child at index 2 reads record 3, and its own select path is
    // then resolved inside that record.
    Node* record = table->getNodeNum(static_cast<std::uint16_t>(GetIndex() + 1));
    return record ? record->getNode(GetDMSelectNDX()) : nullptr;
}

// Named by its 1-based record number, so index 0 gives "(1)"; the placeholder uses "(0)".
std::string cTDLNodeMultiChild::GetNodeNameID() const { return "(" + std::to_string(GetIndex() + 1) + ")"; }

cRef<cTDLNode> cTDLNodeMultiChild::Clone() const {
    return cRef<cTDLNode>(new cTDLNodeMultiChild(*this, GetTree()));
}

void cTDLNodeMultiChild::Accept(cTDLNodeVisitor& visitor) { visitor.Visit(this); }

std::string cTDLNodeMultiChild::GetTypeName() const { return "Multikindknoten"; }

bool cTDLNodeMultiChild::Delete() {
    cRef<cTDLNode> group = GetParent();
    // Only a record that still sits under a group can be deleted.
    if (!dynamic_cast<cTDLNodeMulti*>(group.GetPtr())) return false;
    NodeTable* table = recordTable(*group);
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    // An index at or past the table's count has no record to remove.
    if (!table || !stack || GetIndex() >= table->count()) return false;

    cRef<cTDLNode> active = activeNode();
    // The active node's caption is read before anything changes, for the undo description.
    const std::string caption = active != nullptr ? active->GetCaption() : std::string();
    // Holds a reference so this node survives RemoveYourselfFromTree until the method returns.
    cRef<cTDLNode> keep(this);
    cTransaction<cTDLTree*> transaction(GetTree(), true);
    RecordUndo undo = recordUndo(table, active != nullptr ? active->GetTDLPath() : std::string());
    // The record child stays in the tree unless the table lets the record
    // go.
    if (table->destroy(static_cast<std::uint16_t>(GetIndex() + 1), true) == 0) return false;
    // The record child leaves the tree only after its table record is gone.
    RemoveYourselfFromTree();
    undo.command->finalize();
    static const std::string prefix = w1252("Datensatz löschen: ");
    undo.command->setDescription(prefix + caption);
    stack->push(undo.command.release());
    return true;
}

// ---- the placeholder --------------------------------------------------------------

cTDLNodeMultiVirtual::cTDLNodeMultiVirtual(const cTDLNodeData& data, cTDLTree* tree,
                                           cRef<cTDLNodeMultiChild> prototype)
    : cTDLNode(data, tree), m_prototype(prototype) {}

cTDLNodeMultiVirtual::cTDLNodeMultiVirtual(cTDLNodeData&& data, cTDLTree* tree, cRef<cTDLNodeMultiChild> prototype)
    : cTDLNode(std::move(data), tree), m_prototype(prototype) {}

cTDLNodeMultiVirtual::~cTDLNodeMultiVirtual() = default;

std::string cTDLNodeMultiVirtual::GetNodeNameID() const { return "(0)"; }

bool cTDLNodeMultiVirtual::SetData(DMNodeValueContainer* data) {
    auto* group = dynamic_cast<cTDLNodeMulti*>(GetParent().GetPtr());
    // Pasting on the placeholder appends a new record filled with the data; NO_INDEX is clamped to
    // the placeholder's position.
    return group && group->AddMultiChild(NO_INDEX, data) != nullptr;
}

cRef<cTDLNode> cTDLNodeMultiVirtual::Clone() const {
    return cRef<cTDLNode>(new cTDLNodeMultiVirtual(*this, GetTree(), m_prototype));
}

void cTDLNodeMultiVirtual::Accept(cTDLNodeVisitor& visitor) { visitor.Visit(this); }

std::string cTDLNodeMultiVirtual::GetTypeName() const { return "Virtuelle Knoten"; }

void cTDLNodeMultiVirtual::SetIndex(unsigned int index) { setIndexQuietly(index); }

cRef<cTDLNodeMultiChild> cTDLNodeMultiVirtual::CreateMultiChild() const {
    if (m_prototype == nullptr) return nullptr;
    // Each new record is a deep copy of the prototype; a copy that is not a cTDLNodeMultiChild
    // gives null.
    cRef<cTDLNode> copy = m_prototype->DeepCopy();
    return cRef<cTDLNodeMultiChild>(dynamic_cast<cTDLNodeMultiChild*>(copy.GetPtr()));
}
