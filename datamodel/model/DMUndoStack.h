#pragma once
// The changes of one tax file that can be undone, and the undone changes
// that can be redone. Pushing a command performs its change. The stack owns
// every command in its lists; neither list is limited in size. Whether the
// tax file changed is the file's own state, not the stack's.

#include "datamodel/model/DMUndoCommand.h"

#include <memory>
#include <string>
#include <vector>

class DataFile;

class DMUndoStack {
public:
    // Oldest first: the last command is the next to undo (or to redo).
    using CommandList = std::vector<std::unique_ptr<DMUndoCommand>>;

    explicit DMUndoStack(DataFile& dataFile);
    DMUndoStack(const DMUndoStack&) = delete;
    DMUndoStack& operator=(const DMUndoStack&) = delete;
    ~DMUndoStack();

    // Drops every command and takes a new base snapshot of the tree, when
    // there is a tree.
    void reset();
    // Takes ownership and performs the command; a command that fails is
    // deleted. A pending edit-state command on top is moved away first, for
    // good: it never stays below a newer command.
    bool push(DMUndoCommand* command);

    bool canUndo() const { return !m_undoList.empty(); }
    bool canRedo() const { return !m_redoList.empty(); }
    DMUndoCommand* getUndoCommand() const { return m_undoList.empty() ? nullptr : m_undoList.back().get(); }
    DMUndoCommand* getRedoCommand() const { return m_redoList.empty() ? nullptr : m_redoList.back().get(); }

    // One step with the application data; nothing moves on failure.
    bool undo();
    bool redo();
    // Several steps; only the last one goes through the application data,
    // so the main program restores its state once. False when a step fails
    // or the list runs out; the steps done so far stay done.
    bool undo(int count);
    bool redo(int count);

    // Move one command between the lists without undoing or redoing it.
    void back();
    void fwd();
    // Moves commands to the redo list until a snapshot command is on top.
    void backToSnapShot();
    // The snapshot command nearest the top, else the base snapshot.
    DMUndoCmdSnapShot* findLastSnapShot() const;

    std::string getUndoDescription() const;
    std::string getRedoDescription() const;
    // Every description, the next to undo (redo) first, each followed by
    // "\r\n".
    std::string getUndoDescriptionList() const;
    std::string getRedoDescriptionList() const;

    static void deleteList(CommandList& list);

private:
    static void move(CommandList& from, CommandList& to);
    static std::string descriptionList(const CommandList& list);

    CommandList m_undoList;
    CommandList m_redoList;
    DataFile& m_dataFile;
    std::unique_ptr<DMUndoCmdSnapShot> m_pBaseSnapShot;
};
