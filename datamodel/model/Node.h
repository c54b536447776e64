#pragma once
// The base of every node of the tax-data tree. A node has one primary owner
// (the first it was connected to, the one that deletes it) and possibly
// further owners: composites that refer to it and the computed nodes that
// read it. A change marks the node and, through all owners, everything that
// depends on it dirty; computed nodes are brought up to date on demand or in
// idle time. Nodes are addressed by paths of name ids (NDX).
//
// The virtual operations below keep a fixed order that the node kinds
// override; new operations go at the end of the class that adds them.

#include "datamodel/model/DMObservableNode.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/ParentNodeRefContainer.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class DMIVariable;
class DMNodeVisitorInterface;
class DMSchemaContext;
class NodeIterator;

class Node : public DMObservableNodeImplementation {
public:
    // Status bits.
    static constexpr std::uint16_t STATUS_CHANGED = 0x0001;
    static constexpr std::uint16_t STATUS_DIRTY = 0x0002;
    // Set by composite and computed destructors before they let go of their
    // children, so that a shared child is not deleted twice.
    static constexpr std::uint16_t STATUS_DESTROYING = 0x0010;
    static constexpr std::uint16_t STATUS_EVALUATING = 0x0020;
    static constexpr std::uint16_t STATUS_READ = 0x0040;

    // Option bits, set by the schema.
    static constexpr std::uint16_t OPT_SETTINGS = 0x0001;
    static constexpr std::uint16_t OPT_READONLY = 0x0002;
    static constexpr std::uint16_t OPT_QUIET = 0x0004;
    static constexpr std::uint16_t OPT_FIRE_ALWAYS = 0x0008;
    static constexpr std::uint16_t OPT_DEFAULTDATA_A = 0x0010;
    static constexpr std::uint16_t OPT_RECLEAN = 0x0020;
    static constexpr std::uint16_t OPT_YEAR_RULE = 0x0080;
    static constexpr std::uint16_t OPT_DEFAULTDATA_B = 0x0100;
    static constexpr std::uint16_t OPT_EXTERNAL = 0x0200;
    static constexpr std::uint16_t OPT_EXT_GLOBAL = 0x0400;
    static constexpr std::uint16_t OPT_EXT_USER = 0x0800;
    static constexpr std::uint16_t OPT_EXT_NAMED_FILE = 0x1000;

    // Node kinds above the leaf kinds 1 to 8 (the DataType kinds).
    enum Kind : std::uint16_t {
        KIND_EXPRESSION = 32,
        KIND_LIST = 33,
        KIND_RECORD = 34,
        KIND_TABLE = 35,
        KIND_TEMPREF = 36,
        KIND_EVENT = 37,
        KIND_MODULE = 38,
        KIND_MODULE_IN = 39,
        KIND_MODULE_OUT = 40
    };

    // Path elements: 1 the root, 2 the owner, 30000 + p the child at
    // position p (1 to 30000).
    static constexpr std::uint16_t ID_ROOT = 1;
    static constexpr std::uint16_t ID_OWNER = 2;
    static constexpr std::uint16_t POSITION_BASE = 30000;
    static constexpr std::uint16_t MAX_POSITIONS = 30000;

    // Type names of the kinds from 32 on.
    static const char* const sm_typeNames[9];

    explicit Node(DMSchemaContext& context);
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() override;

    // --- virtual operations, in their fixed order ---------------------
    // (attach, detach, notifyDirty, notifyClean, notifyStructureChanged,
    // notifyDelete and numberOfConnectedObservers come first, from
    // DMObservableNodeImplementation.)
    bool notifyStructureChanged(Node* node) override;

    // The node header of the schema file: a debug position when the file
    // carries them, the name id (never 0) and the options.
    virtual bool read(std::istream& in);
    virtual NodeIterator* createIterator();
    virtual NodeIterator* createDependencyIterator();
    virtual std::uint16_t getType() const = 0;
    virtual bool isDataNode() const;
    virtual bool isContainerNode() const;
    // Null when the name id names nothing.
    virtual const char* getName() const;
    virtual std::uint16_t getIndex() const;
    // Full path from the top of the tree.
    virtual NDX getVQName() const;
    // Path from the given node, which is not included; the full path when
    // that node is not above this one.
    virtual NDX getRQName(const Node* relativeTo) const;
    virtual NDX getRelName() const;
    // Appends the child's id unless the child is this node; the child's
    // primary owner, null for no child.
    virtual Node* getRelIndex(NDX& path, Node* child) const;
    virtual std::uint16_t count() const;
    virtual void setDirty();
    virtual void setClean();
    // One bounded step of idle cleaning; true when the node is clean.
    virtual bool bgSetClean();
    // On the node at the path: sets or clears the mask; the previous
    // options, 0 when the path does not resolve.
    virtual std::uint16_t setOptions(std::uint16_t mask, bool on, const NDX& path);
    virtual DMSchemaContext& getSchemaContext() const;
    // 2: the primary owner; 1: the root; anything else null here.
    virtual Node* getNodeOfIndex(std::uint16_t id);
    virtual Node* findDirtySubNode();
    virtual DataType get();
    // Passes the value to the child that the path element at the position
    // names; false when there is none.
    virtual bool set(const DataType& value, const NDX& path, std::uint16_t position);
    virtual bool isReadOnlyDataFile() const;
    // Walks the path from the position on; tables create missing rows, at
    // most `budget` of them.
    virtual Node* createPath(const NDX& path, std::uint16_t budget, std::uint16_t position);
    virtual void setDefault();
    virtual const char* getDefaultValueSpec() const;
    virtual DataType getDefaultValue();
    virtual bool connect(Node* child) = 0;
    virtual bool disconnect(Node* child) = 0;
    virtual void visit(DMNodeVisitorInterface& visitor);
    virtual void visitSubNodes(DMNodeVisitorInterface& visitor);
    // Told by an element whose name id changed while it stood here, so
    // that a look-up by name stays current.
    virtual void elementRenamed(Node* child, std::uint16_t oldIndex);
    // A copy of this node and of the nodes it owns, connected to nothing:
    // the same kinds, names, options, state and values, as if read from
    // the same record. Null where a copy cannot repeat what reading did: a
    // kind without a copy, a node shared with another owner, a value
    // computed while the record was read.
    virtual Node* clone() const;

    // --- non-virtual operations ---------------------------------------
    Node* getOwner() const { return m_owners.first(); }
    bool isOwner(const Node* node) const { return node != nullptr && node == m_owners.first(); }
    const ParentNodeRefContainer& owners() const { return m_owners; }
    // The top of the primary-owner chain from the start node (this node
    // for null); null when the chain comes back to the start node.
    Node* getRoot(Node* start = nullptr);
    Node* getNode(const NDX& path);
    // Position 1 to 30000; null otherwise.
    Node* getNodeNum(std::uint16_t position);
    // The 1-based row of the nearest table above, 0 without one.
    std::uint16_t getTableIndex() const;

    bool connectOwner(Node* owner);
    bool disconnectOwner(Node* owner);

    // Set (on) or clear the mask bits; the previous value.
    std::uint16_t status(std::uint16_t mask, bool on);
    std::uint16_t options(std::uint16_t mask, bool on);
    std::uint16_t status() const { return m_status; }
    std::uint16_t options() const { return m_options; }
    bool isDirty() const { return (m_status & STATUS_DIRTY) != 0; }
    bool isBeingDestroyed() const { return (m_status & STATUS_DESTROYING) != 0; }
    std::uint16_t changeCounter() const { return m_changeCounter; }
    // Renames the node; its owners learn of it.
    void setIndex(std::uint16_t nameIndex);
    bool clearChangedBit();

    void setMetaChanged(const std::string& description);
    void setSettingsChanged();
    bool hasMeta() const;
    DMIVariable getMeta() const;
    DataType getMeta(const std::string& name) const;
    bool setMeta(const std::string& name, const DataType& value);
    void setMeta(const DMIVariable& table);
    void clearMeta();
    bool clearMeta(const std::string& name);

    static std::string typeName(std::uint8_t kind);
    std::string typeName() const;

    // Makes every expression and event below this node dirty.
    void forceRefresh();
    // Takes a value an older schema stored with another kind: DM amounts
    // into currency nodes, INT into bool nodes.
    bool setOldToNewDataTypes(const DataType& value);

protected:
    // What every copy takes over: name, options and state; no owners.
    void copyNodeState(const Node& from);

    std::uint16_t m_options = 0;
    std::uint16_t m_status = STATUS_CHANGED | STATUS_DIRTY;
    std::uint16_t m_changeCounter = 1;
    std::uint16_t m_nameIndex = 0;
    ParentNodeRefContainer m_owners;
    DMIVariable* m_pMeta = nullptr;
    DMSchemaContext* m_pSchemaContext;
};
