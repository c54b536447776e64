#pragma once
// Topics that repeat once per data record (children, cars, rented
// property). A group (cTDLNodeMulti) works on a record table of the tax
// data; its children are one record child (cTDLNodeMultiChild) per record,
// in record order, and last a placeholder (cTDLNodeMultiVirtual) that stands
// for the next record, not yet created. Every record child is a deep copy
// of the placeholder's prototype, which is never part of the tree.
//
// The tree refresh keeps the record children in line with the records
// (UpdateTree); adding and deleting a record change data and tree together
// inside one tree transaction, with one undo command.

#include "app/Navigation/TDLNode.h"

class cTDLNodeMultiVirtual;

class cTDLNodeMulti : public cTDLNode {
public:
    cTDLNodeMulti(const cTDLNodeData& data, cTDLTree* tree);
    cTDLNodeMulti(cTDLNodeData&& data, cTDLTree* tree);
    // Clears the spouse group's links to this group and its branch.
    ~cTDLNodeMulti() override;

    cRef<cTDLNode> Clone() const override;
    void Accept(cTDLNodeVisitor& visitor) override;
    // Sets the link on the group and every node below it; nothing when it
    // is the link held.
    void SetSpouseNode(cTDLNode* spouse) override;
    // "Multiknoten".
    std::string GetTypeName() const override;
    // The child operations of every node, then the group's spouse link is
    // handed down the child's branch.
    void AddChild(cRef<cTDLNode> child) override;
    void AddChild(cRef<cTDLNode> child, unsigned int position) override;
    // A group records no visit of its own.
    bool SetVisited() override;

    // The last child when it is the placeholder.
    virtual cRef<cTDLNodeMultiVirtual> GetVirtualNode() const;
    // A record child for an existing record at the position (past the last
    // record: before the placeholder); the data model is not touched. Null
    // without placeholder or when the copy fails.
    virtual cRef<cTDLNode> AddChild(unsigned int position);
    // Creates a record at the position (filled from the data when given)
    // and its record child, with one undo command. Null, with nothing
    // changed and nothing on the undo stack, when the group has no
    // placeholder or record table, the position lies past the records, or
    // the data model refuses.
    virtual cRef<cTDLNode> AddMultiChild(unsigned int position, DMNodeValueContainer* data);

private:
    void handSpouseDown(const cRef<cTDLNode>& child);
};

class cTDLNodeMultiChild : public cTDLNode {
public:
    cTDLNodeMultiChild(const cTDLNodeData& data, cTDLTree* tree);
    cTDLNodeMultiChild(cTDLNodeData&& data, cTDLTree* tree);
    ~cTDLNodeMultiChild() override;

    // The record of the group's table at index + 1, then the own select
    // path below it; null when the record is missing.
    Node* GetDMSelectNode() const override;
    // "(" record number ")".
    std::string GetNodeNameID() const override;
    bool HasNodeNameID(const std::string& name) const override { return GetNodeNameID() == name; }
    cRef<cTDLNode> Clone() const override;
    void Accept(cTDLNodeVisitor& visitor) override;
    // "Multikindknoten".
    std::string GetTypeName() const override;

    // Deletes the record from the table with an undo command; the record
    // child leaves the tree once the table has agreed. False, changing
    // nothing, when the table refuses or the child is no record of one.
    virtual bool Delete();
};

class cTDLNodeMultiVirtual : public cTDLNode {
public:
    // The prototype is shared with every clone of the placeholder.
    cTDLNodeMultiVirtual(const cTDLNodeData& data, cTDLTree* tree, cRef<cTDLNodeMultiChild> prototype);
    cTDLNodeMultiVirtual(cTDLNodeData&& data, cTDLTree* tree, cRef<cTDLNodeMultiChild> prototype);
    ~cTDLNodeMultiVirtual() override;

    // The placeholder holds no data, note or explanation.
    bool HasData() const override { return false; }
    bool HasDataExistCondition() const override { return false; }
    bool HasExplanation() const override { return false; }
    bool HasNote() const override { return false; }
    // "(0)".
    std::string GetNodeNameID() const override;
    bool HasNodeNameID(const std::string& name) const override { return GetNodeNameID() == name; }
    // Pasting onto the placeholder appends a new record filled from the
    // data; whether a record child came back.
    bool SetData(DMNodeValueContainer* data) override;
    cRef<cTDLNode> Clone() const override;
    bool isVirtual() const override { return true; }
    void Accept(cTDLNodeVisitor& visitor) override;
    // "Virtuelle Knoten".
    std::string GetTypeName() const override;
    // It keeps no visit state or ready mark and writes nothing.
    bool ReadOriginState() override { return false; }
    void WriteOriginState() override {}
    bool SetVisited() override { return false; }
    bool ResetOldData() override { return false; }
    bool MarkReady() override { return false; }
    bool MarkNotReady() override { return false; }
    bool UnMark() override { return false; }
    bool SetDataExists(bool) override { return false; }
    // Stores the index without reporting a change.
    void SetIndex(unsigned int index) override;

    // A deep copy of the prototype; null when the copy is no record child.
    virtual cRef<cTDLNodeMultiChild> CreateMultiChild() const;
    cRef<cTDLNodeMultiChild> GetPrototype() const { return m_prototype; }

private:
    cRef<cTDLNodeMultiChild> m_prototype;
};

// One tree-refresh step: a group over a record table gets one record child
// per record before its placeholder (adding at the end, removing from the
// front); any other node is left alone.
void UpdateTree(const cRef<cTDLNode>& node);
