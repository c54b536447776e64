/*
 * Keeps the undo and redo lists as vectors of owned commands, the top of each at its back, and
 * moves commands between them. Pushing executes a command and then empties the redo list. undo and
 * redo call the top command first and move it only when that call succeeds. A base snapshot of the
 * tree, taken at construction and on each reset, answers findLastSnapShot when the undo list holds
 * no snapshot command.
 */
#include "datamodel/model/DMUndoStack.h"

#include "datamodel/model/DMSchemaContext.h"

// When the data file's schema context has no root yet, no base snapshot exists until the next
// reset.
DMUndoStack::DMUndoStack(DataFile& dataFile) : m_dataFile(dataFile) { reset(); }

DMUndoStack::~DMUndoStack() = default;

void DMUndoStack::reset() {
    deleteList(m_undoList);
    deleteList(m_redoList);
    m_pBaseSnapShot.reset();
    if (Node* root = m_dataFile.m_schemaContext.m_root)
        m_pBaseSnapShot = std::make_unique<DMUndoCmdSnapShot>(root, std::string(), nullptr);
}

bool DMUndoStack::push(DMUndoCommand* command) {
    // An edit-state command on top moves to the redo list. When the new command succeeds,
    // deleteList below drops it. When the new command is null or fails, it stays on the redo list.
    if (!m_undoList.empty() && dynamic_cast<DMUndoCmdEditState*>(m_undoList.back().get())) back();
    if (!command) return false;
    std::unique_ptr<DMUndoCommand> owned(command);
    // A failing execute deletes the command through owned; apart from the edit-state move above,
    // the lists are left as they were.
    if (!owned->execute()) return false;
    m_undoList.push_back(std::move(owned));
    // A new change makes every undone command unreachable, so the redo list is emptied.
    deleteList(m_redoList);
    return true;
}

bool DMUndoStack::undo() {
    // The command is undone before back() runs, so a failed undo leaves it on the undo list.
    if (m_undoList.empty() || !m_undoList.back()->appDataUndo()) return false;
    back();
    return true;
}

bool DMUndoStack::redo() {
    if (m_redoList.empty() || !m_redoList.back()->appDataRedo()) return false;
    fwd();
    return true;
}

bool DMUndoStack::undo(int count) {
    for (int i = 1; i <= count; ++i) {
        if (m_undoList.empty()) return false;
        DMUndoCommand& top = *m_undoList.back();
        // Example: with count 3, the first two commands undo directly and only the third goes
        // through appDataUndo. If the second fails, the first stays undone on the redo list.
        if (!(i == count ? top.appDataUndo() : top.undo())) return false;
        back();
    }
    return true;
}

bool DMUndoStack::redo(int count) {
    for (int i = 1; i <= count; ++i) {
        if (m_redoList.empty()) return false;
        DMUndoCommand& next = *m_redoList.back();
        if (!(i == count ? next.appDataRedo() : next.redo())) return false;
        fwd();
    }
    return true;
}

// Transfers ownership of the top command; an empty source list is ignored.
void DMUndoStack::move(CommandList& from, CommandList& to) {
    if (from.empty()) return;
    to.push_back(std::move(from.back()));
    from.pop_back();
}

void DMUndoStack::back() { move(m_undoList, m_redoList); }
void DMUndoStack::fwd() { move(m_redoList, m_undoList); }

void DMUndoStack::backToSnapShot() {
    while (!m_undoList.empty() && !m_undoList.back()->isSnapShot()) back();
}

DMUndoCmdSnapShot* DMUndoStack::findLastSnapShot() const {
    // The static_cast is sound only because isSnapShot returns true for DMUndoCmdSnapShot alone.
    for (auto it = m_undoList.rbegin(); it != m_undoList.rend(); ++it)
        if ((*it)->isSnapShot()) return static_cast<DMUndoCmdSnapShot*>(it->get());
    // Null when reset found no root.
    return m_pBaseSnapShot.get();
}

std::string DMUndoStack::getUndoDescription() const {
    return m_undoList.empty() ? std::string() : m_undoList.back()->getDescription();
}

std::string DMUndoStack::getRedoDescription() const {
    return m_redoList.empty() ? std::string() : m_redoList.back()->getDescription();
}

std::string DMUndoStack::descriptionList(const CommandList& list) {
    std::string text;
    // The top comes first: an undo list holding A then B gives "B\r\nA\r\n".
    for (auto it = list.rbegin(); it != list.rend(); ++it) text += (*it)->getDescription() + "\r\n";
    return text;
}

std::string DMUndoStack::getUndoDescriptionList() const { return descriptionList(m_undoList); }
std::string DMUndoStack::getRedoDescriptionList() const { return descriptionList(m_redoList); }

// Clearing the vector deletes every command it owns.
void DMUndoStack::deleteList(CommandList& list) { list.clear(); }
