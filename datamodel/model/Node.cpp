/*
 * Base node of a schema graph, where each node has a name id, option and status bits, optional
 * meta variables and one or more owners, with getOwner giving the primary one. Paths are resolved
 * one element at a time: getNode and set hand each element to getNodeOfIndex, which this base
 * resolves only for the owner and root ids. Names travel the other way, collected while climbing
 * primary owners and then reversed. Dirty marks spread upward through every owner, while cleaning
 * affects one node only. Creating, destroying or relinking a node resets the schema context's
 * background cleaning, and every owner walk stops after 65535 steps so that a looping chain cannot
 * run forever.
 */
#include "datamodel/model/Node.h"

#include "datamodel/values/DMIVariable.h"
#include "datamodel/model/DMNodeVisitor.h"
#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/DMTreeLoader.h"
#include "datamodel/model/NodeNameTable.h"
#include "services/BinaryStream.h"

#include <istream>
#include <vector>

namespace {

// A path holds at most 65535 elements, so no legal owner chain is longer;
// a longer walk can only be a chain that loops.
constexpr unsigned kMaxChainLength = 0xFFFF;

// Primary owners from the node up to the top, the node first; empty when
// the chain loops.
std::vector<const Node*> ownerChain(const Node* node, const Node* stopBefore) {
    // Example: for C owned by B, owned by the top node A, the result is C, B, A; a stopBefore of B
    // gives just C.
    std::vector<const Node*> chain;
    for (const Node* n = node; n && n != stopBefore; n = n->getOwner()) {
        if (chain.size() >= kMaxChainLength) return {};
        chain.push_back(n);
    }
    return chain;
}

}  // namespace

// Indexed by kind minus KIND_EXPRESSION; typeName maps kinds past these nine entries to the
// invalid-type text.
const char* const Node::sm_typeNames[9] = {"EXPRESSION", "LIST",   "RECORD", "TABLE", "REFERENCE-DUMMY",
                                           "EVENT",      "MODULE", "INPUT",  "OUTPUT"};

Node::Node(DMSchemaContext& context) : m_pSchemaContext(&context) {
    ++m_pSchemaContext->m_nodeCount;
    m_pSchemaContext->resetBackgroundCleaning();
}

Node::~Node() {
    // setDirty runs before the owners are disconnected, so every current owner is still reached
    // and marked dirty by the removal.
    notifyDelete(this);
    --m_pSchemaContext->m_nodeCount;
    // The idle cleaning must not stand on a node that is gone.
    m_pSchemaContext->resetBackgroundCleaning();
    if (m_pSchemaContext->m_root == this) m_pSchemaContext->m_root = nullptr;
    setDirty();
    delete m_pMeta;
    m_pMeta = nullptr;
    // Every owner drops this node, so no path reaches it any more.
    m_owners.disconnectAllParentsFromNode(this);
}

bool Node::notifyStructureChanged(Node* node) {
    if (DMObservableNodeImplementation::notifyStructureChanged(node)) return true;
    // The question climbs the primary owners until an observer handles it;
    // a looping owner chain ends it after the longest possible path.
    static unsigned depth = 0;
    Node* owner = getOwner();
    // depth is a single static shared by all nodes, so it bounds the whole recursive climb and not
    // just one node's step.
    if (!owner || depth >= kMaxChainLength) return false;
    ++depth;
    const bool handled = owner->notifyStructureChanged(owner);
    --depth;
    return handled;
}

bool Node::read(std::istream& in) {
    // The debug position is read only to skip it; its value is discarded.
    if (DMTreeLoader::sm_fileHasDebugInfo) {
        std::uint32_t debugPosition = 0;
        if (!readU32(in, debugPosition)) return false;
    }
    std::uint16_t nameIndex = 0;
    std::uint16_t options = 0;
    if (!readU16(in, nameIndex) || !readU16(in, options)) return false;
    // Every node of a schema has a name; a record without one is damaged.
    if (nameIndex == 0) return false;
    // The index is set through setIndex, so owners already connected get elementRenamed with the
    // previous id.
    setIndex(nameIndex);
    m_options = options;
    return in.good();
}

NodeIterator* Node::createIterator() { return nullptr; }
NodeIterator* Node::createDependencyIterator() { return createIterator(); }
bool Node::isDataNode() const { return false; }
bool Node::isContainerNode() const { return false; }
// Owners are told only when the id really changes, and they receive the old id so they can find
// their entry for this node.
void Node::setIndex(std::uint16_t nameIndex) {
    const std::uint16_t old = m_nameIndex;
    if (old == nameIndex) return;
    m_nameIndex = nameIndex;
    ParentNodeRefContainer::iterator owners(m_owners);
    while (Node* owner = owners.next()) owner->elementRenamed(this, old);
}

void Node::elementRenamed(Node*, std::uint16_t) {}

Node* Node::clone() const { return nullptr; }

void Node::copyNodeState(const Node& from) {
    m_options = from.m_options;
    m_status = from.m_status;
    m_changeCounter = from.m_changeCounter;
    // Unlike setIndex, this assignment notifies no owner. The meta table is copied as a new
    // object, so the two nodes never share it.
    m_nameIndex = from.m_nameIndex;
    delete m_pMeta;
    m_pMeta = from.m_pMeta ? new DMIVariable(*from.m_pMeta) : nullptr;
}

const char* Node::getName() const { return NodeNameTable::instance()->getName(m_nameIndex); }
std::uint16_t Node::getIndex() const { return m_nameIndex; }

NDX Node::getVQName() const { return getRQName(nullptr); }

NDX Node::getRQName(const Node* relativeTo) const {
    // Gathered from this node upwards and turned round, without a list of
    // the owners: a save names every stored node. When the node to stop at
    // is not above this one, the walk runs to the top and gives the full
    // path; a chain that loops gives the empty path.
    NDX path;
    unsigned steps = 0;
    for (const Node* n = this; n && n != relativeTo; n = n->getOwner()) {
        // A loop makes the result empty rather than a truncated path. Example: C under B under A
        // with relativeTo B gives the reversed list [C], while relativeTo nullptr gives A.B.C.
        if (steps++ >= kMaxChainLength) return NDX();
        path.appendName(n->getIndex());
    }
    path.reverse();
    return path;
}

NDX Node::getRelName() const {
    NDX path;
    // Using the base getRelIndex, this yields a one-element path that holds only this node's own
    // index.
    if (Node* owner = getOwner()) owner->getRelIndex(path, const_cast<Node*>(this));
    return path;
}

Node* Node::getRelIndex(NDX& path, Node* child) const {
    if (!child) return nullptr;
    if (child != this) path.appendName(child->getIndex());
    return child->getOwner();
}

std::uint16_t Node::count() const { return 0; }

void Node::setDirty() {
    // Stopping at dirty nodes keeps a burst of changes linear and ends
    // cycles between computed nodes.
    if (m_status & STATUS_DIRTY) return;
    // CHANGED is left set by setClean and is cleared only by clearChangedBit once the node is
    // clean.
    m_status |= STATUS_CHANGED | STATUS_DIRTY;
    ++m_changeCounter;
    ParentNodeRefContainer::iterator owners(m_owners);
    while (Node* owner = owners.next()) owner->setDirty();
    notifyDirty(this);
}

void Node::setClean() {
    if (!(m_status & STATUS_DIRTY)) return;
    m_status &= ~STATUS_DIRTY;
    notifyClean(this);
}

bool Node::bgSetClean() {
    setClean();
    // The return value is true only when the node is clean afterwards.
    return !isDirty();
}

std::uint16_t Node::setOptions(std::uint16_t mask, bool on, const NDX& path) {
    Node* node = getNode(path);
    // A path that resolves to no node gives 0, which cannot be told apart from previous options
    // that were all clear.
    return node ? node->options(mask, on) : 0;
}

DMSchemaContext& Node::getSchemaContext() const { return *m_pSchemaContext; }

Node* Node::getNodeOfIndex(std::uint16_t id) {
    if (id == ID_OWNER) return getOwner();
    if (id == ID_ROOT) return getRoot();
    return nullptr;
}

Node* Node::findDirtySubNode() { return nullptr; }

DataType Node::get() {
    setClean();
    m_status |= STATUS_READ;
    return DataType();
}

bool Node::set(const DataType& value, const NDX& path, std::uint16_t position) {
    // The base has no value of its own, so reaching the end of the path gives false. Otherwise the
    // element at position is resolved here and the child handles the rest of the path.
    if (position >= path.count()) return false;
    Node* child = getNodeOfIndex(path[position]);
    return child ? child->set(value, path, static_cast<std::uint16_t>(position + 1)) : false;
}

bool Node::isReadOnlyDataFile() const { return m_pSchemaContext->getDataFile().isReadOnly(); }

Node* Node::createPath(const NDX& path, std::uint16_t budget, std::uint16_t position) {
    // budget is passed down unchanged; this base uses it for nothing.
    if (position >= path.count()) return this;
    Node* child = getNodeOfIndex(path[position]);
    return child ? child->createPath(path, budget, static_cast<std::uint16_t>(position + 1)) : nullptr;
}

void Node::setDefault() {
    clearMeta();
    // Children shared with other owners are left to their primary owner.
    for (std::uint16_t position = 1; position <= count() && position <= MAX_POSITIONS; ++position) {
        Node* child = getNodeNum(position);
        if (child && child->isOwner(this)) child->setDefault();
    }
}

const char* Node::getDefaultValueSpec() const { return nullptr; }
DataType Node::getDefaultValue() { return DataType(); }

void Node::visit(DMNodeVisitorInterface& visitor) {
    visitor.onEnter(this);
    visitSubNodes(visitor);
    visitor.onLeave(this);
}

void Node::visitSubNodes(DMNodeVisitorInterface&) {}

Node* Node::getRoot(Node* start) {
    Node* from = start ? start : this;
    Node* top = from;
    for (unsigned steps = 0; Node* owner = top->getOwner(); ++steps) {
        // The loop check only notices a chain that comes back to the start; any other loop is
        // stopped by the step limit, and both cases give nullptr.
        if (owner == from || steps >= kMaxChainLength) return nullptr;
        top = owner;
    }
    return top;
}

Node* Node::getNode(const NDX& path) {
    Node* node = this;
    for (std::uint16_t i = 0; i < path.count() && node; ++i) {
        const std::uint16_t element = path[i];
        // Any element that does not resolve ends the walk with nullptr. An empty path gives this
        // node.
        node = node->getNodeOfIndex(element);
        if (element == 0) return nullptr;
    }
    return node;
}

Node* Node::getNodeNum(std::uint16_t position) {
    if (position == 0 || position > MAX_POSITIONS) return nullptr;
    // Example: position 3 asks getNodeOfIndex for id POSITION_BASE + 3. Position 0 and positions
    // above MAX_POSITIONS give nullptr.
    return getNodeOfIndex(static_cast<std::uint16_t>(POSITION_BASE + position));
}

std::uint16_t Node::getTableIndex() const {
    const std::vector<const Node*> chain = ownerChain(this, nullptr);
    // The first ancestor whose primary owner is a table decides the result: its id minus
    // POSITION_BASE is the row, and an id not above the base gives 0. When there is no table
    // above, or the chain loops, the result is 0 as well.
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        if (chain[i + 1]->getType() != KIND_TABLE) continue;
        const std::uint16_t index = chain[i]->getIndex();
        return index > POSITION_BASE ? static_cast<std::uint16_t>(index - POSITION_BASE) : 0;
    }
    return 0;
}

bool Node::connectOwner(Node* owner) {
    // Null and self are refused, so a node can never own itself directly.
    if (!owner || owner == this) return false;
    m_pSchemaContext->resetBackgroundCleaning();
    return m_owners.add(owner);
}

bool Node::disconnectOwner(Node* owner) {
    if (!owner) return false;
    m_pSchemaContext->resetBackgroundCleaning();
    return m_owners.remove(owner);
}

std::uint16_t Node::status(std::uint16_t mask, bool on) {
    // Returns the bits as they were before the change, so a caller can restore them.
    const std::uint16_t previous = m_status;
    m_status = on ? (m_status | mask) : (m_status & ~mask);
    return previous;
}

std::uint16_t Node::options(std::uint16_t mask, bool on) {
    const std::uint16_t previous = m_options;
    m_options = on ? (m_options | mask) : (m_options & ~mask);
    return previous;
}

bool Node::clearChangedBit() {
    // A dirty node keeps its CHANGED bit until it has been cleaned.
    if (isDirty() || !(m_status & STATUS_CHANGED)) return false;
    m_status &= ~STATUS_CHANGED;
    return true;
}

void Node::setMetaChanged(const std::string&) { setSettingsChanged(); }

void Node::setSettingsChanged() { m_pSchemaContext->getDataFile().setDataState(DataFile::SettingsChanged); }

namespace {

bool dataFileUnchanged(const DMSchemaContext& context) {
    return context.getDataFile().getDataState() == DataFile::Unchanged;
}

}  // namespace

bool Node::hasMeta() const { return m_pMeta && m_pMeta->countLocal() > 0; }

DMIVariable Node::getMeta() const { return m_pMeta ? DMIVariable(*m_pMeta) : DMIVariable(); }

DataType Node::getMeta(const std::string& name) const { return m_pMeta ? m_pMeta->get(name) : DataType(); }

bool Node::setMeta(const std::string& name, const DataType& value) {
    if (!m_pMeta) m_pMeta = new DMIVariable;
    // The state is only raised from Unchanged, so a data-file state that has already been set is
    // never overwritten by SettingsChanged.
    if (dataFileUnchanged(*m_pSchemaContext)) setMetaChanged(std::string());
    return m_pMeta->redefineValue(name, value);
}

void Node::setMeta(const DMIVariable& table) {
    // An empty table removes the variables rather than storing an empty one, so hasMeta stays
    // false.
    if (table.countLocal() == 0) {
        clearMeta();
        return;
    }
    if (dataFileUnchanged(*m_pSchemaContext)) setMetaChanged(std::string());
    if (!m_pMeta) m_pMeta = new DMIVariable;
    *m_pMeta = table;
}

void Node::clearMeta() {
    const bool hadVariables = hasMeta();
    delete m_pMeta;
    m_pMeta = nullptr;
    // Deleting a table that had no variables leaves the data-file state untouched.
    if (hadVariables && dataFileUnchanged(*m_pSchemaContext)) setMetaChanged(std::string());
}

bool Node::clearMeta(const std::string& name) {
    // Only a name for which isDefined gives 1 is removed; any other name gives false with no
    // change.
    if (!hasMeta() || m_pMeta->isDefined(name) != 1) return false;
    m_pMeta->undefine(name);
    if (dataFileUnchanged(*m_pSchemaContext)) setMetaChanged(std::string());
    return true;
}

std::string Node::typeName(std::uint8_t kind) {
    if (kind < KIND_EXPRESSION) return DataType::typeName(kind);
    const unsigned entry = kind - KIND_EXPRESSION;
    // Example: kind KIND_EXPRESSION + 2 gives "RECORD", and kind KIND_EXPRESSION + 9 or more gives
    // DataType::noValidType.
    return entry < sizeof sm_typeNames / sizeof sm_typeNames[0] ? sm_typeNames[entry] : DataType::noValidType;
}

std::string Node::typeName() const { return typeName(static_cast<std::uint8_t>(getType())); }

void Node::forceRefresh() {
    RefreshNodes refresh;
    refresh.visit(this);
}

bool Node::setOldToNewDataTypes(const DataType& value) {
    // A stored double reaching a currency node is multiplied by the factor of the DEM entry before
    // it is stored. An int reaching a bool node becomes true when it is nonzero, and any other
    // pairing gives false.
    if (value.getType() == DataType::DOUBLE && getType() == DataType::CURRENCY) {
        const double euros = value.getDouble() * DMCurrency::sm_properties[DMCurrency::DEM].factor;
        return set(DataType(DMCurrency(euros)), NDX(), 0);
    }
    if (value.getType() == DataType::INT && getType() == DataType::BOOL)
        return set(DataType(value.getInt() != 0), NDX(), 0);
    return false;
}
