#pragma once
// One node of the navigation tree of a tax case: a topic, a guide page or
// an input dialog. It joins the node's static description (cTDLNodeData),
// its place in the tree (tree, parent, ordered children, index among its
// siblings, spouse link) and its run-time state (visit state and ready mark
// with their roll-up, the visibility and availability of its last refresh,
// the note and explanation counts of its branch).
//
// Nodes are shared through cRef<cTDLNode>; a parent owns its children,
// parent and tree links are plain pointers. The spouse link is a watched
// pointer: record branches point at the spouse's group one way only, and
// such a link turns null when its node goes. Every change is
// reported to the node's tree, which passes it to the navigation's
// observers; a node outside any tree reports nothing. Visibility and
// availability are those of the last Refresh: every query in between reads
// the cached values. GUI thread only.

#include "app/Navigation/CachedValue.h"
#include "app/Navigation/TDLNodeData.h"
#include "app/Navigation/TDLNodeStateSet.h"
#include "base/MonitoredObj.h"
#include "base/RefCounted.h"

#include <cstdint>
#include <string>
#include <vector>

class DMNodeValueContainer;
class DataType;
class cTDLNodeVisitor;
class cTDLTree;

class cTDLNode : public cTDLNodeData, public cRefCounted, public MonitoredObj<cTDLNode> {
public:
    using Children = std::vector<cRef<cTDLNode>>;

    // The index of a node without parent; as a position it means "append".
    static constexpr std::uint32_t NO_INDEX = 0xFFFFFFFFu;
    // Between the captions of GetTreePath.
    static const char* const PATHDELIMITER;

    cTDLNode(const cTDLNodeData& data, cTDLTree* tree);
    // Takes the data over, for nodes made from data built for them.
    cTDLNode(cTDLNodeData&& data, cTDLTree* tree);
    cTDLNode(const cTDLNode&) = delete;
    cTDLNode& operator=(const cTDLNode&) = delete;
    ~cTDLNode() override;

    // --- the data operations the node answers itself -------------------
    // Replaces the static data (the note counts stay) and reports it.
    cTDLNode& operator=(const cTDLNodeData& data) override;
    // Sets "recnum" and "person" on the tree's interpreter, reads the
    // stored state, evaluates the expressions, takes over the parent's
    // visibility and availability and recounts notes; when anything
    // changed, reports it and re-reads whether the node has data.
    bool Refresh() override;
    bool IsAvailable() const override;
    bool IsVisible() const override;
    // The select path below the parent's data-model node (from the root
    // without a parent or when the parent has none).
    Node* GetDMSelectNode() const override;
    // Leaves the tree: data cleared, no tree, parent or children.
    void Clear() override;

    virtual void SetTree(cTDLTree* tree);
    // Pastes record data into the node's data-model branch as one undoable
    // edit and refreshes the branch. False, changing nothing, without a
    // data-model node or open tax file, or when nothing could be written.
    virtual bool SetData(DMNodeValueContainer* data);
    virtual bool GetInheritedAvailableState() const;
    virtual bool GetInheritedVisibleState() const;
    // A node of the same kind with a copy of the data and the same tree,
    // without children, states, spouse or parent.
    virtual cRef<cTDLNode> Clone() const;
    // A changed text is written as an undoable edit, recounted and
    // reported; an equal text, or a node without such a data-model node,
    // changes nothing.
    virtual void SetExplanation(std::string text);
    virtual void SetNote(std::string text);
    using cTDLNodeData::SetExplanation;
    using cTDLNodeData::SetNote;
    // Adds a child's change of its note count to the branch count (never
    // below 0) and passes it up; with notify every ancestor is reported.
    virtual void childChangedNoteExplainState(int difference, bool notify);
    // True only for the placeholder of a repeated-record group.
    virtual bool isVirtual() const;
    virtual void Accept(cTDLNodeVisitor& visitor);
    virtual cTDLTree* GetTree() const { return m_tree; }
    virtual bool HasSpouseNode() const { return m_spouse.isAlive(); }
    virtual cTDLNode* GetSpouseNode() const { return const_cast<cTDLNode*>(m_spouse.getPtr()); }
    virtual void SetSpouseNode(cTDLNode* spouse);
    // The no-spouse flag is set here or on a node above.
    virtual bool GetNoSpouse() const;
    // "/" for a node without parent; else the parent's path, ".", "@(n)"
    // where the person changes, and the name part.
    virtual std::string GetTDLPath() const;
    virtual std::string GetTypeName() const;

    // --- children ----------------------------------------------------------
    // Appends; the child's branch takes this node's tree. Null is ignored.
    virtual void AddChild(cRef<cTDLNode> child);
    // Inserts at the position; at or past the count it appends.
    virtual void AddChild(cRef<cTDLNode> child, unsigned int position);
    // Drops the entry and renumbers the following children; reports
    // nothing and leaves the removed child's own links alone.
    virtual void RemoveChild(unsigned int position);
    // Beside this node in its parent; nothing without a parent.
    virtual void InsertAfter(cRef<cTDLNode> node);
    virtual void InsertBefore(cRef<cTDLNode> node);
    // RemoveBranchFromTree, then the parent drops the entry. A caller that
    // uses the node afterwards holds its own reference.
    virtual void RemoveYourselfFromTree();
    // The node and its branch leave the tree (each reported as Removing,
    // parent before children); the node stays its parent's child entry.
    virtual void RemoveBranchFromTree();
    virtual cRef<cTDLNode> GetSuccessor() const;
    virtual cRef<cTDLNode> GetPredecessor() const;
    virtual unsigned int GetChildCount() const { return static_cast<unsigned int>(m_children.size()); }
    virtual cRef<cTDLNode> GetFirstChild() const;
    virtual cRef<cTDLNode> GetLastChild() const;
    virtual cRef<cTDLNode> GetParent() const { return cRef<cTDLNode>(m_parent); }
    virtual cRef<cTDLNode> GetChild(unsigned int position) const;
    // The first child of the name part that passes the person test: person
    // -1 takes any; otherwise a child without spouse node, or of that
    // person.
    virtual cRef<cTDLNode> GetChild(const std::string& name, int person) const;
    virtual bool HasSuccessor() const;
    virtual bool HasPredecessor() const;
    virtual bool HasChildren() const { return !m_children.empty(); }
    virtual bool HasParent() const { return m_parent != nullptr; }
    virtual Children::iterator Begin() { return m_children.begin(); }
    virtual Children::iterator End() { return m_children.end(); }
    virtual Children::const_iterator Begin() const { return m_children.begin(); }
    virtual Children::const_iterator End() const { return m_children.end(); }

    // --- states --------------------------------------------------------------
    virtual void RecursiveReadOriginStates();
    // From the state node's meta values; reports nothing.
    virtual bool ReadOriginState();
    virtual void WriteOriginState();
    virtual const cTDLNodeState& GetOriginState() const { return m_states.GetOriginState(); }
    virtual const cTDLNodeState& GetDisplayState() const { return m_states.GetDisplayState(); }
    virtual const cTDLNodeInheritState& GetInheritState() const { return m_states.GetInheritState(); }
    // Each applies to the origin state; a change is stored and reported.
    virtual bool SetVisited();
    virtual bool SetOldData();
    virtual bool ResetOldData();
    virtual bool MarkReady();
    virtual bool MarkNotReady();
    virtual bool UnMark();
    // The children's sum; a change is reported, nothing is stored.
    virtual bool SetInheritedState(const cTDLNodeInheritState& childrensSum);
    // Recounts the own note count; a change goes up the parents.
    virtual bool updateNoteExplainCount(bool notify);
    // Whether the branch passes the navigator filter set now.
    virtual bool matchFilter() const;
    // Stores the index and reports the node changed.
    virtual void SetIndex(unsigned int index);
    // Like the state operations, but "has data" is never stored.
    virtual bool SetDataExists(bool exists);

    // The same steps without a counted reference, for walks that stand on a
    // node only while the tree does not change.
    cTDLNode* parentNode() const { return m_parent; }
    cTDLNode* firstChildNode() const { return m_children.empty() ? nullptr : at(0); }
    cTDLNode* lastChildNode() const { return m_children.empty() ? nullptr : at(m_children.size() - 1); }
    cTDLNode* nextSiblingNode() const {
        return m_parent && m_index + 1u < m_parent->m_children.size() ? m_parent->at(m_index + 1) : nullptr;
    }
    cTDLNode* previousSiblingNode() const {
        return m_parent && m_index > 0 && m_index != NO_INDEX ? m_parent->at(m_index - 1) : nullptr;
    }
    // Whether GetNodeNameID is the name, without making the text; a kind
    // that names itself overrides both.
    virtual bool HasNodeNameID(const std::string& name) const { return GetNodeNameText() == name; }

    std::uint32_t GetIndex() const { return m_index; }
    // The index + 1 of the record this node stands in; 1 outside records.
    int GetRecNum() const;
    // The captions from the first level down, separated by "/".
    std::string GetTreePath() const;
    // Clone with deep copies of the children, added through the copy's own
    // AddChild.
    cRef<cTDLNode> DeepCopy() const;
    // Meta values of the data-model node; nothing (or an invalid value)
    // without one.
    void setMeta(const std::string& key, const DataType& value);
    DataType getMeta(const std::string& key) const;
    // The take-over mark "DeleteOnImport" on the state node.
    void setDontConvertMark(bool mark);
    void clearDontConvertMark();

protected:
    void notifyDataChanged();
    void notifyStateChanged();
    // The state change of an origin operation: stored and reported.
    bool originChanged(bool changed, bool store);
    // The index without a report.
    void setIndexQuietly(unsigned int index) { m_index = index; }

private:
    void adoptChild(cRef<cTDLNode> child, unsigned int position);
    cTDLNode* at(std::size_t position) const { return const_cast<cTDLNode*>(m_children[position].GetPtr()); }

    cTDLTree* m_tree;
    std::uint32_t m_index = NO_INDEX;
    MonitoredObjPtr<cTDLNode> m_spouse;
    cTDLNodeStateSet m_states;
    cCachedValue<bool> m_visibleCache{false};
    cCachedValue<bool> m_availableCache{false};
    Children m_children;
    cTDLNode* m_parent = nullptr;
};
