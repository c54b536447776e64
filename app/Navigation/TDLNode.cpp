/*
 * Implements the topic node: the data read from the navigation-tree file, its place among parent
 * and children, cached visible and available states, origin states kept in the data model, and
 * counts of notes and explanations. Changes go out through the owning tree. notifyDataChanged and
 * notifyStateChanged call the tree's DataChanged and StateChanged, and do nothing while the node
 * has no tree. Adding a child stamps the tree on its whole branch, sets parent and index, and
 * tells the tree. Removal walks the branch, unlinks mutual spouses, takes counts off the ancestors
 * and clears each node.
 */
#include "app/Navigation/TDLNode.h"

#include "app/Core/ApplicationDataDialog.h"
#include "app/Core/DMConst.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DmInterpreterEx.h"
#include "app/Core/SystemFunctions.h"
#include "app/Core/UndoRedo.h"
#include "app/Navigation/NodeSearchVisitors.h"
#include "app/Navigation/TDLNodeAction.h"
#include "app/Navigation/TDLNodeSearchConditions.h"
#include "app/Navigation/TDLNodeVisitor.h"
#include "app/Navigation/TDLTree.h"
#include "app/Navigation/Transaction.h"
#include "app/Navigation/TreeWalks.h"
#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/model/DMUndoStack.h"
#include "datamodel/model/Node.h"
#include "services/Encoding.h"

#include <memory>
#include <utility>

namespace {

constexpr const char* cszMetaDeleteOnImport = "DeleteOnImport";

}  // namespace

// The separator between captions in GetTreePath.
const char* const cTDLNode::PATHDELIMITER = "/";

cTDLNode::cTDLNode(const cTDLNodeData& data, cTDLTree* tree) : cTDLNodeData(data), m_tree(tree) {}

cTDLNode::cTDLNode(cTDLNodeData&& data, cTDLTree* tree) : cTDLNodeData(std::move(data)), m_tree(tree) {}

cTDLNode::~cTDLNode() = default;

void cTDLNode::notifyDataChanged() {
    if (m_tree) m_tree->DataChanged(this);
}

void cTDLNode::notifyStateChanged() {
    if (m_tree) m_tree->StateChanged(this);
}

// ---- data ---------------------------------------------------------------------

cTDLNode& cTDLNode::operator=(const cTDLNodeData& data) {
    // Only the cTDLNodeData part is replaced, and the tree is notified once.
    cTDLNodeData::operator=(data);
    notifyDataChanged();
    return *this;
}

bool cTDLNode::Refresh() {
    if (m_tree) {
        cRef<cDmInterpreterEx> interpreter = m_tree->GetInterpreter();
        // The record number counts from 1, so index 2 sets 3. Number and sex are set before the
        // data refresh below, so that refresh sees this node's record and person.
        interpreter->SetVar(cDMConst::dmiNavRecordNo, static_cast<int>(m_index + 1));
        interpreter->SetVar(cDMConst::dmiNavSex, static_cast<int>(GetSex()));
    }
    // Every step runs, whatever the ones before gave.
    bool changed = ReadOriginState();
    // Each call stands left of ||, so a change found earlier never short-circuits a later step.
    changed = cTDLNodeData::Refresh() || changed;
    // The inherited states read the parent's caches, so a stale parent cache passes down to this
    // node's cache.
    changed = m_visibleCache.SetValue(GetInheritedVisibleState()) || changed;
    changed = m_availableCache.SetValue(GetInheritedAvailableState()) || changed;
    changed = updateNoteExplainCount(true) || changed;
    if (!changed) return false;
    notifyDataChanged();
    // This runs only after a change. SetDataExists announces the new state but does not write it
    // to the data model.
    SetDataExists(HasData());
    return true;
}

bool cTDLNode::IsAvailable() const { return m_availableCache.GetValue(); }

bool cTDLNode::IsVisible() const { return m_visibleCache.GetValue(); }

bool cTDLNode::GetInheritedVisibleState() const {
    // A node is visible only when its own flag and its parent's cached state are both true; the
    // root needs its own flag alone.
    return cTDLNodeData::IsVisible() && (!m_parent || m_parent->IsVisible());
}

bool cTDLNode::GetInheritedAvailableState() const {
    return cTDLNodeData::IsAvailable() && (!m_parent || m_parent->IsAvailable());
}

Node* cTDLNode::GetDMSelectNode() const {
    // The data-model node is resolved level by level from the root down, each select index against
    // its parent's node, and the root's against null.
    Node* parentNode = m_parent ? m_parent->GetDMSelectNode() : nullptr;
    return cDataManagement::theInstance()->GetNode(parentNode, GetDMSelectNDX());
}

void cTDLNode::Clear() {
    cTDLNodeData::Clear();
    // The tree is dropped too, so notifications from this node go nowhere afterwards, and clearing
    // the children releases this node's references to them.
    m_tree = nullptr;
    m_index = NO_INDEX;
    m_parent = nullptr;
    m_children.clear();
}

void cTDLNode::SetTree(cTDLTree* tree) { m_tree = tree; }

bool cTDLNode::SetData(DMNodeValueContainer* data) {
    Node* selectNode = GetDMSelectNode();
    DMUndoStack* stack = JVXUndoRedo().getUndoStack();
    // Nothing changes when the clipboard data, the select node or the undo stack is missing.
    if (!data || !selectNode || !stack) return false;
    // Takes the branch as it was before the paste.
    std::unique_ptr<DMUndoCommand> command(
        new DMUndoCmdEditTable(selectNode, new ApplicationDataDialog(GetTDLPath(), 0, -1, -1)));
    if (data->paste(selectNode, 0, false) == 0) {
        // The paste resets the branch before it writes: put it back.
        command->undo();
        return false;
    }
    // finalize runs only after a good paste. The unique_ptr frees the command on the failure path,
    // and release hands ownership to the stack.
    command->finalize();
    static const std::string prefix = w1252("Datensatz aus Zwischenablage einfügen: ");
    cRef<cTDLNode> active = SystemFunctions::theInstance()->getActiveNode();
    // Without an active node, the description is the prefix alone.
    command->setDescription(prefix + (active != nullptr ? active->GetCaption() : std::string()));
    stack->push(command.release());

    cTransaction<cTDLTree*> transaction(m_tree, true);
    // The whole branch below this node is refreshed inside one transaction of the tree.
    CallAndRecurse(cRef<cTDLNode>(this), True, ::Refresh);
    return true;
}

// The copy takes this node's data and tree but starts without parent and children.
cRef<cTDLNode> cTDLNode::Clone() const { return cRef<cTDLNode>(new cTDLNode(*this, m_tree)); }

cRef<cTDLNode> cTDLNode::DeepCopy() const {
    cRef<cTDLNode> copy = Clone();
    // Each child copy is added through AddChild, which gives it parent, index and this copy's
    // tree.
    for (const cRef<cTDLNode>& child : m_children) copy->AddChild(child->DeepCopy());
    return copy;
}

// ---- notes and explanations ----------------------------------------------------------

void cTDLNode::SetNote(std::string text) {
    // An unchanged text returns at once, and a store that fails leaves the counts and the tree
    // untouched.
    if (text == GetNote()) return;
    if (!cTDLNodeData::SetNote(GetTDLPath(), text)) return;
    updateNoteExplainCount(true);
    notifyDataChanged();
}

void cTDLNode::SetExplanation(std::string text) {
    if (text == GetExplanation()) return;
    if (!cTDLNodeData::SetExplanation(GetTDLPath(), text)) return;
    updateNoteExplainCount(true);
    notifyDataChanged();
}

// Compares the current count of notes and explanations with the stored one and hands only the
// difference up. For example, going from 2 to 0 sends -2 to the parent. True when the count
// changed.
bool cTDLNode::updateNoteExplainCount(bool notify) {
    const std::int32_t count = getNoteExplainCount();
    if (count == m_ownNoteExplainCount) return false;
    const std::int32_t difference = count - m_ownNoteExplainCount;
    m_ownNoteExplainCount = count;
    if (m_parent) m_parent->childChangedNoteExplainState(difference, notify);
    return true;
}

void cTDLNode::childChangedNoteExplainState(int difference, bool notify) {
    // A loop, not a climb by calls: the way to the root may be long.
    for (cTDLNode* node = this; node && difference != 0; node = node->m_parent) {
        // Each ancestor's branch count moves by the same difference, and a total that falls below
        // 0 is clamped to 0.
        node->m_branchNoteExplainCount += difference;
        if (node->m_branchNoteExplainCount < 0) node->m_branchNoteExplainCount = 0;
        if (notify) node->notifyDataChanged();
    }
}

// ---- kind --------------------------------------------------------------------------

bool cTDLNode::isVirtual() const { return false; }

void cTDLNode::Accept(cTDLNodeVisitor& visitor) { visitor.Visit(this); }

std::string cTDLNode::GetTypeName() const { return "Normaler Knoten"; }

void cTDLNode::SetSpouseNode(cTDLNode* spouse) { m_spouse = spouse; }

bool cTDLNode::GetNoSpouse() const {
    // True when this node or any ancestor has the no-spouse flag from the file.
    for (const cTDLNode* node = this; node; node = node->m_parent)
        if (node->GetTdlNoSpouse()) return true;
    return false;
}

std::string cTDLNode::GetTDLPath() const {
    if (!m_parent) return "/";
    // Example: a child X of the root gives "/.X"; with a differing branch select of 2 it becomes
    // "/.@(2)X".
    std::string path = m_parent->GetTDLPath() + ".";
    if (GetBranchSelect() != m_parent->GetBranchSelect())
        path += "@(" + std::to_string(static_cast<int>(GetBranchSelect())) + ")";
    return path + GetNodeNameID();
}

std::string cTDLNode::GetTreePath() const {
    // The root adds no caption, and its children start without a leading separator. So A under B
    // under the root gives "B/A".
    if (!m_parent) return std::string();
    if (!m_parent->m_parent) return GetCaption();
    return m_parent->GetTreePath() + PATHDELIMITER + GetCaption();
}

int cTDLNode::GetRecNum() const {
    cRef<cTDLNode> record = cTDLNodeVisitorFindMultiChildParent()(cRef<cTDLNode>(const_cast<cTDLNode*>(this)));
    // When the search finds the record that holds this node, the result is its index plus one, so
    // index 2 gives 3; otherwise it is 1.
    return record != nullptr ? static_cast<int>(record->GetIndex()) + 1 : 1;
}

// ---- children ----------------------------------------------------------------------

void cTDLNode::adoptChild(cRef<cTDLNode> child, unsigned int position) {
    // The whole branch gets the tree first, so every node in it knows the tree before the tree
    // hears of the addition.
    CallAndRecurse(child, True, cSetTree(cRef<cTDLTree>(m_tree)));
    child->m_parent = this;
    child->m_index = position;
    if (m_tree) m_tree->Added(child.GetPtr());
}

void cTDLNode::AddChild(cRef<cTDLNode> child) {
    if (child == nullptr) return;
    m_children.push_back(child);
    adoptChild(child, static_cast<unsigned int>(m_children.size() - 1));
}

void cTDLNode::AddChild(cRef<cTDLNode> child, unsigned int position) {
    if (child == nullptr) return;
    // A position at or past the end appends, which lets InsertAfter work on the last child.
    if (position >= m_children.size()) {
        AddChild(child);
        return;
    }
    m_children.insert(m_children.begin() + position, child);
    // The entries behind the insertion move back by one and get their new indices; adoptChild sets
    // the new child's own index.
    for (std::size_t i = position + 1; i < m_children.size(); ++i)
        m_children[i]->m_index = static_cast<std::uint32_t>(i);
    adoptChild(child, position);
}

void cTDLNode::RemoveChild(unsigned int position) {
    if (position >= m_children.size()) return;
    // Held until the entries are renumbered: the child may go with its
    // last reference.
    cRef<cTDLNode> removed = m_children[position];
    m_children.erase(m_children.begin() + position);
    // Each later entry moves up by one index, keeping m_index equal to the position in the list.
    for (std::size_t i = position; i < m_children.size(); ++i) m_children[i]->m_index = static_cast<std::uint32_t>(i);
}

void cTDLNode::InsertBefore(cRef<cTDLNode> node) {
    // A node without a parent cannot place a sibling, so the call does nothing.
    if (node != nullptr && m_parent) m_parent->AddChild(node, m_index);
}

void cTDLNode::InsertAfter(cRef<cTDLNode> node) {
    if (node != nullptr && m_parent) m_parent->AddChild(node, m_index + 1);
}

void cTDLNode::RemoveYourselfFromTree() {
    // Parent and index are read first because RemoveBranchFromTree clears both; the held reference
    // keeps this node alive while the parent drops its entry.
    cRef<cTDLNode> keep(this);
    cTDLNode* parent = m_parent;
    const std::uint32_t index = m_index;
    RemoveBranchFromTree();
    if (parent) parent->RemoveChild(index);
}

void cTDLNode::RemoveBranchFromTree() {
    cRef<cTDLNode> keep(this);
    // The tree hears of the removal before any link is cut.
    if (m_tree) m_tree->Removing(this);
    // Only a mutual link is broken; a spouse that points elsewhere keeps its own link.
    if (cTDLNode* spouse = GetSpouseNode(); spouse && spouse->GetSpouseNode() == this) {
        spouse->m_spouse = nullptr;
        m_spouse = nullptr;
    }
    // Held: a removal may drop entries of the list.
    Children children = m_children;
    for (cRef<cTDLNode>& child : children) child->RemoveBranchFromTree();
    for (cRef<cTDLNode>& child : children) child->m_parent = nullptr;
    // Each descendant has already taken its own count off this node and every ancestor; here this
    // node's own count follows, without notifications.
    if (m_parent) m_parent->childChangedNoteExplainState(-m_ownNoteExplainCount, false);
    Clear();
}

cRef<cTDLNode> cTDLNode::GetSuccessor() const { return HasSuccessor() ? m_parent->m_children[m_index + 1] : nullptr; }

cRef<cTDLNode> cTDLNode::GetPredecessor() const {
    return HasPredecessor() ? m_parent->m_children[m_index - 1] : nullptr;
}

bool cTDLNode::HasSuccessor() const {
    return m_parent && static_cast<std::size_t>(m_index) + 1 < m_parent->m_children.size();
}

// A cleared node, whose index is NO_INDEX, has no predecessor.
bool cTDLNode::HasPredecessor() const { return m_parent && m_index > 0 && m_index != NO_INDEX; }

cRef<cTDLNode> cTDLNode::GetFirstChild() const { return m_children.empty() ? nullptr : m_children.front(); }

cRef<cTDLNode> cTDLNode::GetLastChild() const { return m_children.empty() ? nullptr : m_children.back(); }

cRef<cTDLNode> cTDLNode::GetChild(unsigned int position) const {
    return position < m_children.size() ? m_children[position] : nullptr;
}

cRef<cTDLNode> cTDLNode::GetChild(const std::string& name, int person) const {
    for (const cRef<cTDLNode>& child : m_children) {
        if (!child->HasNodeNameID(name)) continue;
        // Person -1 takes the first child with the name. Otherwise a child without a spouse
        // matches any person, and one with a spouse only when its sex equals person.
        if (person == -1 || !child->HasSpouseNode() || child->GetSex() == person) return child;
    }
    return nullptr;
}

// ---- states ------------------------------------------------------------------------

void cTDLNode::RecursiveReadOriginStates() {
    ReadOriginState();
    for (cRef<cTDLNode>& child : m_children) child->RecursiveReadOriginStates();
}

// Reads the states stored at the data-model state node; true when they differ from the ones held.
bool cTDLNode::ReadOriginState() { return m_states.ReadOriginState(GetDMStateNode()); }

void cTDLNode::WriteOriginState() { m_states.WriteOriginState(GetDMStateNode()); }

// Only a change is announced, and it is stored only when asked. The data and inherited states pass
// false, so they are announced but never written.
bool cTDLNode::originChanged(bool changed, bool store) {
    if (!changed) return false;
    if (store) WriteOriginState();
    notifyStateChanged();
    return true;
}

bool cTDLNode::SetVisited() { return originChanged(m_states.SetVisited(), true); }
bool cTDLNode::SetOldData() { return originChanged(m_states.SetOldData(), true); }
bool cTDLNode::ResetOldData() { return originChanged(m_states.ResetOldData(), true); }
bool cTDLNode::MarkReady() { return originChanged(m_states.MarkReady(), true); }
bool cTDLNode::MarkNotReady() { return originChanged(m_states.MarkNotReady(), true); }
bool cTDLNode::UnMark() { return originChanged(m_states.UnMark(), true); }
bool cTDLNode::SetDataExists(bool exists) { return originChanged(m_states.SetDataExists(exists), false); }

bool cTDLNode::SetInheritedState(const cTDLNodeInheritState& childrensSum) {
    return originChanged(m_states.SetInheritedState(childrensSum), false);
}

bool cTDLNode::matchFilter() const {
    const cTDLNodeInheritState& counts = m_states.GetInheritState();
    // The tree's filter decides which inherited count must be positive; a condition not listed
    // here matches every node.
    switch (m_tree ? m_tree->GetFilterCondition() : 0) {
    case cTDLNodeSearchConditions::MARKED_NOT_READY: return counts.GetNotReadyCount() > 0;
    case cTDLNodeSearchConditions::MARKED_READY: return counts.GetReadyCount() > 0;
    case cTDLNodeSearchConditions::HAS_DATA: return counts.GetDataCount() > 0;
    case cTDLNodeSearchConditions::HAS_OLD_DATA: return counts.GetOldDataCount() > 0;
    // This count covers the whole branch and is kept up to date by childChangedNoteExplainState.
    case cTDLNodeSearchConditions::NOTE_EXPLAIN: return getBranchNoteExplainCount() > 0;
    default: return true;
    }
}

void cTDLNode::SetIndex(unsigned int index) {
    m_index = index;
    notifyDataChanged();
}

// ---- data-model meta values ---------------------------------------------------------

void cTDLNode::setMeta(const std::string& key, const DataType& value) {
    // Meta values live on the select node. Without one, set does nothing and get returns an empty
    // DataType.
    if (Node* node = GetDMSelectNode()) node->setMeta(key, value);
}

DataType cTDLNode::getMeta(const std::string& key) const {
    Node* node = GetDMSelectNode();
    return node ? node->getMeta(key) : DataType();
}

void cTDLNode::setDontConvertMark(bool mark) {
    // The do-not-convert mark sits on the state node, not the select node, under the
    // DeleteOnImport key. Both true and false are stored, and only clearDontConvertMark removes
    // the key.
    if (Node* node = GetDMStateNode()) node->setMeta(cszMetaDeleteOnImport, DataType(mark));
}

void cTDLNode::clearDontConvertMark() {
    if (Node* node = GetDMStateNode()) node->clearMeta(cszMetaDeleteOnImport);
}
