#pragma once
// The data of one dialog in transit: the values and meta data of a topic's
// data-model branch, relative to it, with the dialog they were taken from.
// A copy fills it, a paste writes it into another topic (undoable), a cut
// copies a record and deletes it, and an insert makes a new record at a
// place of a repeated topic and pastes into it. The navigator moves records
// with a container of its own; the program's dialog clipboard is the
// navigation manager's cTDLNodeClipboardContainer.
//
// Every operation answers a null node, a node of the wrong kind or an empty
// container with false or null and leaves the tax data unchanged.

#include "base/RefCounted.h"

#include <memory>

class DMNodeValueContainer;
class cTDLNode;
class cTDLNodeMulti;

class cTDLNodeDataContainer : public virtual cRefCounted {
public:
    static constexpr int NO_DLG_ID = -1;

    cTDLNodeDataContainer();
    ~cTDLNodeDataContainer() override;
    cTDLNodeDataContainer(const cTDLNodeDataContainer&) = delete;
    cTDLNodeDataContainer& operator=(const cTDLNodeDataContainer&) = delete;

    // Empties the container first; false, and empty, for a node without
    // data-model branch.
    virtual bool Copy(cRef<cTDLNode> node);
    // Copies a record and deletes it (undoable); any other node: false.
    virtual bool Cut(cRef<cTDLNode> node);
    // Writes the data into the node's branch; on a group's placeholder the
    // paste makes a new record.
    virtual bool Paste(cRef<cTDLNode> node);
    // A new empty record at the position, filled with the data; its record
    // node, or null when the record could not be made or filled.
    virtual cRef<cTDLNode> Insert(cRef<cTDLNodeMulti> group, unsigned int position);

    // Shown and usable, and not a group's placeholder.
    virtual bool CanCopy(cRef<cTDLNode> node) const;
    // A record of a group whose placeholder is shown and usable: records
    // change only where new records may be added.
    virtual bool CanCut(cRef<cTDLNode> node) const;
    // Shown and usable, something copied, and the node shows the dialog the
    // data came from: another dialog's fields of the same name would be
    // overwritten with data that do not belong there.
    virtual bool CanPaste(cRef<cTDLNode> node) const;
    // Shown and usable, something copied, and a record place of a group
    // whose placeholder is shown and usable.
    virtual bool CanInsert(cRef<cTDLNode> node) const;

    int GetDialogId() const { return m_dialogId; }
    virtual bool IsEmpty() const;
    virtual void Clear();

    const DMNodeValueContainer& GetData() const { return *m_data; }

private:
    std::unique_ptr<DMNodeValueContainer> m_data;
    int m_dialogId = NO_DLG_ID;
};

// The program's dialog clipboard, one per navigation manager; its content
// survives navigation until the next copy. A failure of the data model
// while copying or inspecting counts as "nothing copied".
class cTDLNodeClipboardContainer : public virtual cTDLNodeDataContainer {
public:
    bool Copy(cRef<cTDLNode> node) override;
    bool IsEmpty() const override;
};
