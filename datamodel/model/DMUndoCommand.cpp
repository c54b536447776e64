/*
 * Implements the undo commands. Each one records its target as a path from the schema root when it
 * is built, and looks that path up again on every undo or redo. The value commands keep the old
 * and the new value and write one of them back. The table command copies the table before the
 * change and again on finalize. The snapshot command copies the whole tree once and pastes it
 * back. The base class owns the optional application data, links it back to itself, and sends
 * appDataUndo and appDataRedo through it when present.
 */
#include "datamodel/model/DMUndoCommand.h"

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/Node.h"

namespace {

// Snapshots hold every value, defaults included, so that pasting one
// restores the tree exactly.
constexpr std::uint16_t kSnapshotMode = DMNodeValueContainer::GATHER_DEFAULT_VALUES;

// Both value commands use this, so their undo list entries share one form: a fixed prefix plus the
// new value as asString(true, 2) renders it.
std::string editDescription(const DataType& value) { return "Eingabe: " + value.asString(true, 2); }

}  // namespace

// ---- command base ---------------------------------------------------------

DMUndoCommand::DMUndoCommand(const std::string& description, DMUndoCommandApplicationData* appData)
    : m_description(description), m_pAppData(appData) {
    // The back link lets the main program's data reach its command. The destructor deletes the
    // data, so one data object must never be given to two commands.
    if (m_pAppData) m_pAppData->m_pCommand = this;
}

// Deleting a null pointer does nothing, so commands without application data need no check here.
DMUndoCommand::~DMUndoCommand() { delete m_pAppData; }

// By default pushing performs the change exactly as a redo would; commands whose change the caller
// makes override this to do nothing.
bool DMUndoCommand::execute() { return redo(); }
bool DMUndoCommand::isSnapShot() const { return false; }
// Only the table command overrides these two, so every other command counts as complete from
// construction.
bool DMUndoCommand::isFinalized() const { return true; }
bool DMUndoCommand::finalize() { return true; }

// With application data, the result comes from the data's undo alone; this method calls the
// command's own undo only when there is no data.
bool DMUndoCommand::appDataUndo() { return m_pAppData ? m_pAppData->undo() : undo(); }
bool DMUndoCommand::appDataRedo() { return m_pAppData ? m_pAppData->redo() : redo(); }

// A null node gives a null root, which makes the value, table and snapshot commands fail every
// later undo and redo.
Node* DMUndoCommand::rootOf(const Node* node) { return node ? node->getSchemaContext().m_root : nullptr; }

// ---- single values --------------------------------------------------------

DMUndoCmdEdit::DMUndoCmdEdit(Node* node, const DataType& newValue, DMUndoCommandApplicationData* appData)
    : DMUndoCommand(editDescription(newValue), appData), m_newValue(newValue) {
    // The path and old value are taken now, before the caller changes anything, so undo restores
    // what the node held when the command was made; a null node leaves the path empty.
    m_pRoot = rootOf(node);
    if (node) {
        m_path = node->getVQName();
        m_oldValue = node->get();
    }
}

// The result of set is passed on, so a failed write makes DMUndoStack::undo or redo return false
// and leave the command on its list.
bool DMUndoCmdEdit::setValue(const DataType& value) {
    // Without a node there is no path, and the root must not take the value.
    return m_pRoot && !m_path.isEmpty() && m_pRoot->set(value, m_path, 0);
}

bool DMUndoCmdEdit::undo() { return setValue(m_oldValue); }
bool DMUndoCmdEdit::redo() { return setValue(m_newValue); }

DMUndoCmdSetNodeToValue::DMUndoCmdSetNodeToValue(Node* base, const NDX& path, const DataType& newValue,
                                                 DMUndoCommandApplicationData* appData)
    : DMUndoCommand(editDescription(newValue), appData), m_path(path), m_newValue(newValue) {
    m_pRoot = rootOf(base);
    if (base) {
        m_basePath = base->getVQName();
        // A target that does not exist yet leaves the old value default-constructed, and undo
        // writes that value.
        if (Node* target = base->getNode(path)) m_oldValue = target->get();
    }
}

bool DMUndoCmdSetNodeToValue::setValue(const DataType& value) {
    // Only the base is stored as a path from the root; the relative path is applied to whatever
    // base is found now.
    if (!m_pRoot || m_basePath.isEmpty()) return false;
    Node* base = m_pRoot->getNode(m_basePath);
    return base && base->set(value, m_path, 0);
}

bool DMUndoCmdSetNodeToValue::undo() { return setValue(m_oldValue); }
bool DMUndoCmdSetNodeToValue::redo() { return setValue(m_newValue); }

// ---- tables ---------------------------------------------------------------

DMUndoCmdEditTable::DMUndoCmdEditTable(Node* table, DMUndoCommandApplicationData* appData)
    : DMUndoCommand("Tabelle bearbeiten", appData), m_before(kSnapshotMode), m_after(kSnapshotMode) {
    m_pRoot = rootOf(table);
    if (table) {
        m_path = table->getVQName();
        // Only the before state can be copied here; the after state waits for finalize because the
        // caller edits the table after the push.
        m_before.copy(table);
    }
}

Node* DMUndoCmdEditTable::findTable() const {
    if (!m_pRoot || m_path.isEmpty()) return nullptr;
    return m_pRoot->getNode(m_path);
}

// Returns true without acting, so DMUndoStack::push keeps the command and the caller then edits
// the table.
bool DMUndoCmdEditTable::execute() { return true; }

bool DMUndoCmdEditTable::finalize() {
    Node* table = findTable();
    if (!table) return false;
    // Copies the table as it stands at this call; calling finalize again replaces the after state
    // with the current one.
    m_after.copy(table);
    m_finalized = true;
    return true;
}

bool DMUndoCmdEditTable::undo() {
    Node* table = findTable();
    if (!table) return false;
    // Undo works even before finalize, since the before state exists from construction.
    m_before.paste(table, 0, false);
    return true;
}

bool DMUndoCmdEditTable::redo() {
    Node* table = findTable();
    // Without finalize m_after holds no copy of the table, so redo refuses rather than pasting it.
    if (!table || !m_finalized) return false;
    m_after.paste(table, 0, false);
    return true;
}

// ---- snapshots ------------------------------------------------------------

DMUndoCmdSnapShot::DMUndoCmdSnapShot(Node* node, const std::string& description,
                                     DMUndoCommandApplicationData* appData)
    : DMUndoCommand(description, appData), m_snapshot(kSnapshotMode) {
    m_pRoot = rootOf(node);
    // The whole tree under the root is copied, not only the part below the given node.
    m_snapshot.copy(m_pRoot);
}

bool DMUndoCmdSnapShot::undo() {
    if (!m_pRoot) return false;
    m_snapshot.paste(m_pRoot, 0, false);
    return true;
}

bool DMUndoCmdSnapShot::redo() { return undo(); }
// Nothing to perform: at construction the tree already is the state the snapshot holds.
bool DMUndoCmdSnapShot::execute() { return true; }
// DMUndoStack relies on this flag to find snapshots and casts to DMUndoCmdSnapShot on it.
bool DMUndoCmdSnapShot::isSnapShot() const { return true; }

// ---- edit state -----------------------------------------------------------

DMUndoCmdEditState::DMUndoCmdEditState(DMUndoCommandApplicationData* appData)
    : DMUndoCommand("Eingabefeld bearbeiten", appData) {}

// With no application data there is nothing to restore, so both directions succeed and the stack
// still moves the command.
bool DMUndoCmdEditState::undo() { return m_pAppData ? m_pAppData->undo() : true; }
bool DMUndoCmdEditState::redo() { return m_pAppData ? m_pAppData->redo() : true; }
