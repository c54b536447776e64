#pragma once
// The changes a user can undo. A command is made for one user action and
// performs it when pushed onto the undo stack. It remembers where it acted
// as a path from the root of the tree, never as a node pointer, so that it
// still finds its node after rows were added or removed, and keeps what it
// needs to restore both states. The main program may attach its own data to
// a command so that undo and redo also bring back the dialog and the edit
// position that belonged to the change.

#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"

#include <string>

class DMUndoCommand;
class Node;

// Implemented by the main program.
class DMUndoCommandApplicationData {
public:
    virtual ~DMUndoCommandApplicationData() = default;
    virtual bool undo() = 0;
    virtual bool redo() = 0;

    // Set by the command that owns the data.
    DMUndoCommand* m_pCommand = nullptr;
};

class DMUndoCommand {
public:
    // Takes ownership of the application data, which may be null.
    DMUndoCommand(const std::string& description, DMUndoCommandApplicationData* appData);
    DMUndoCommand(const DMUndoCommand&) = delete;
    DMUndoCommand& operator=(const DMUndoCommand&) = delete;
    virtual ~DMUndoCommand();

    virtual bool undo() = 0;
    virtual bool redo() = 0;
    // Performs the change when the command is pushed.
    virtual bool execute();
    virtual bool isSnapShot() const;
    virtual bool isFinalized() const;
    virtual bool finalize();

    // Undo and redo through the application data when there is any, so
    // that the main program restores its own state with the data.
    bool appDataUndo();
    bool appDataRedo();

    const std::string& getDescription() const { return m_description; }
    // The text the undo list shows; the main program names its own changes.
    void setDescription(const std::string& description) { m_description = description; }
    DMUndoCommandApplicationData* getApplicationData() const { return m_pAppData; }

protected:
    // The root of the schema context of the node; null for none.
    static Node* rootOf(const Node* node);

    // Not owned; null where the command acts on no tree.
    Node* m_pRoot = nullptr;
    std::string m_description;
    DMUndoCommandApplicationData* m_pAppData;
};

// A value typed into a field.
class DMUndoCmdEdit : public DMUndoCommand {
public:
    DMUndoCmdEdit(Node* node, const DataType& newValue, DMUndoCommandApplicationData* appData);
    bool undo() override;
    bool redo() override;

private:
    bool setValue(const DataType& value);

    NDX m_path;
    DataType m_oldValue;
    DataType m_newValue;
};

// A value set on a node reached from a base node along a path.
class DMUndoCmdSetNodeToValue : public DMUndoCommand {
public:
    DMUndoCmdSetNodeToValue(Node* base, const NDX& path, const DataType& newValue,
                            DMUndoCommandApplicationData* appData);
    bool undo() override;
    bool redo() override;

private:
    bool setValue(const DataType& value);

    NDX m_basePath;
    NDX m_path;
    DataType m_oldValue;
    DataType m_newValue;
};

// An edit of a whole table. The caller pushes the command, changes the
// table and then finalizes the command, which takes the state after.
class DMUndoCmdEditTable : public DMUndoCommand {
public:
    DMUndoCmdEditTable(Node* table, DMUndoCommandApplicationData* appData);
    bool undo() override;
    // False until the command is finalized: there is no state to go to.
    bool redo() override;
    // The change is made by the caller after the push.
    bool execute() override;
    bool isFinalized() const override { return m_finalized; }
    // False when the table cannot be found any more.
    bool finalize() override;

private:
    Node* findTable() const;

    NDX m_path;
    DMNodeValueContainer m_before;
    DMNodeValueContainer m_after;
    bool m_finalized = false;
};

// The state of the whole tree, to go back to.
class DMUndoCmdSnapShot : public DMUndoCommand {
public:
    DMUndoCmdSnapShot(Node* node, const std::string& description, DMUndoCommandApplicationData* appData);
    // Both put the snapshot back; false when there is no tree.
    bool undo() override;
    bool redo() override;
    bool execute() override;
    bool isSnapShot() const override;

    const DMNodeValueContainer& snapshot() const { return m_snapshot; }

private:
    DMNodeValueContainer m_snapshot;
};

// An edit in progress in the main program; it changes no data itself.
class DMUndoCmdEditState : public DMUndoCommand {
public:
    explicit DMUndoCmdEditState(DMUndoCommandApplicationData* appData);
    bool undo() override;
    bool redo() override;
};
