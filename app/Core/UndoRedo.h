#pragma once
// The way to the undo stack of the open tax file. Nobody keeps a pointer to
// that stack: every user makes a JVXUndoRedo where it needs one and asks it.
// The busy flag, one for the whole program, is set while an undo or redo of
// the stack is under way.
//
// Undoing and redoing several steps is here; the refresh of the navigation
// and the toolbar afterwards belongs to the callers (the undo window and
// the toolbar), which this folder cannot reach.

class DMUndoStack;

class JVXUndoRedo {
public:
    JVXUndoRedo() = default;
    virtual ~JVXUndoRedo() = default;

    // The stack of the data file of the gateway's data manager; null while
    // no schema is loaded.
    virtual DMUndoStack* getUndoStack();
    // Returns the value the flag had.
    virtual bool setBusy(bool busy);
    virtual bool isBusy();
    // Undoes (redoes) that many steps of the open file's stack; false while
    // another undo or redo is under way, without a stack, for fewer than
    // one step, or when the stack runs out (the steps done stay done).
    // Bringing the navigation and the views up to date is the caller's.
    virtual bool doUndo(int steps);
    virtual bool doRedo(int steps);

private:
    bool step(int steps, bool undo);

    static bool m_Busy;
};
