#pragma once
// The way to the undo stack of the open tax file. Nobody keeps a pointer to
// that stack: every user makes a JVXUndoRedo where it needs one and asks it.
// The busy flag, one for the whole program, is set while an undo or redo of
// the stack is under way.
//
// Undoing and redoing several steps with a refresh of the navigation and
// the toolbar afterwards belongs to the undo window and the toolbar, which
// add it when they come.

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

private:
    static bool m_Busy;
};
