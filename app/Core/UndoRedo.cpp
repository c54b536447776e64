/*
 * Finds the open file's undo stack through the data gateway on every call. It runs multi-step undo
 * or redo guarded by one process-wide busy flag.
 */
#include "app/Core/UndoRedo.h"

#include "app/Core/DataManagement.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/DataManager.h"

// Static, so every JVXUndoRedo instance sees the same flag.
bool JVXUndoRedo::m_Busy = false;

DMUndoStack* JVXUndoRedo::getUndoStack() {
    cDataManagement* gateway = cDataManagement::theInstance();
    // Without a root, null is returned before the data manager is even asked.
    if (!gateway->GetRoot()) return nullptr;
    DataFile* file = gateway->GetDataManager().getDataFile();
    return file ? &file->m_undoStack : nullptr;
}

bool JVXUndoRedo::setBusy(bool busy) {
    const bool was = m_Busy;
    m_Busy = busy;
    return was;
}

bool JVXUndoRedo::isBusy() { return m_Busy; }

bool JVXUndoRedo::doUndo(int steps) { return step(steps, true); }

bool JVXUndoRedo::doRedo(int steps) { return step(steps, false); }

bool JVXUndoRedo::step(int steps, bool undo) {
    DMUndoStack* stack = getUndoStack();
    // One GUI thread: a step under way cannot end while this one waits.
    if (!stack || steps < 1 || isBusy()) return false;
    setBusy(true);
    const bool done = undo ? stack->undo(steps) : stack->redo(steps);
    setBusy(false);
    return done;
}
