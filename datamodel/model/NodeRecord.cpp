/*
 * Records keep their fields in a fixed array of slots, allocated once from the field count read
 * from the stream or taken from the source of a copy. read creates each field through the schema's
 * node factory, passing this record as parent. getNodeOfIndex reads ids above POSITION_BASE as
 * 1-based slot positions and matches other ids against the fields' name ids. The destructor
 * releases each distinct field once, together with the number of slots it fills.
 * NodeRecordIterator walks the slots in order.
 */
#include "datamodel/model/NodeRecord.h"

#include "datamodel/model/DMSchemaContext.h"
#include "datamodel/model/NodeDirtyTrail.h"
#include "services/BinaryStream.h"

#include <istream>
#include <memory>

NodeRecord::~NodeRecord() {
    status(STATUS_DESTROYING, true);
    for (std::uint16_t i = 0; i < m_fieldCount; ++i) {
        Node* child = m_pFields[i];
        if (!child) continue;
        // A field may fill more than one slot; all go together so that a
        // deleted field is never met again.
        std::size_t entries = 0;
        // Example: a field in slots 2 and 5 is cleared from both and released once with entries 2.
        // The outer loop then skips slot 5 because it is now empty.
        for (std::uint16_t j = i; j < m_fieldCount; ++j) {
            if (m_pFields[j] != child) continue;
            m_pFields[j] = nullptr;
            ++entries;
        }
        releaseChild(child, entries);
    }
}

bool NodeRecord::read(std::istream& in) {
    if (!Node::read(in)) return false;
    std::uint16_t fields = 0;
    in.read(reinterpret_cast<char*>(&fields), sizeof fields);
    if (!in) return false;
    // Every field record takes at least a kind byte and a node header.
    constexpr std::uint64_t kSmallestField = 5;
    const auto left = bytesLeftInStream(in);
    // Example: 10 fields need at least 50 bytes left. When the stream cannot report its size, the
    // check is skipped.
    if (left && *left < fields * kSmallestField) return false;
    allocateFields(fields);
    DMNodeFactory& factory = m_pSchemaContext->getNodeFactory();
    for (std::uint16_t i = 0; i < fields; ++i)
        if (!factory.createNode(in, this)) return false;
    return in.good();
}

bool NodeRecord::copyFieldsInto(NodeRecord& copy) const {
    // Slots are copied by index and empty ones stay empty, so positions and position ids match the
    // original.
    copy.copyNodeState(*this);
    copy.allocateFields(m_fieldCount);
    for (std::uint16_t i = 0; i < m_fieldCount; ++i) {
        if (!m_pFields[i]) continue;
        Node* field = cloneOwnChild(m_pFields[i]);
        if (!field) return false;
        // Each clone gets the copy as its owner before it is placed in the slot.
        field->connectOwner(&copy);
        copy.m_pFields[i] = field;
    }
    return true;
}

Node* NodeRecord::clone() const {
    auto copy = std::make_unique<NodeRecord>(*m_pSchemaContext);
    return copyFieldsInto(*copy) ? copy.release() : nullptr;
}

void NodeRecord::allocateFields(std::uint16_t count) {
    // The new array is value-initialised to nulls; a count of zero leaves no array at all.
    m_pFields.reset(count ? new Node*[count]() : nullptr);
    m_fieldCount = count;
}

NodeIterator* NodeRecord::createIterator() { return new NodeRecordIterator(this); }

Node* NodeRecord::getNodeOfIndex(std::uint16_t id) {
    if (id == ID_ROOT || id == ID_OWNER) return Node::getNodeOfIndex(id);
    // Example: POSITION_BASE + 3 is position 3, which is slot index 2.
    if (id > POSITION_BASE) {
        const unsigned position = id - POSITION_BASE;
        return position <= m_fieldCount ? m_pFields[position - 1] : nullptr;
    }
    // Otherwise the first field whose name id matches is returned; empty slots are skipped.
    for (std::uint16_t i = 0; i < m_fieldCount; ++i)
        if (m_pFields[i] && m_pFields[i]->getIndex() == id) return m_pFields[i];
    return nullptr;
}

Node* NodeRecord::findDirtySubNode() {
    NodeDirtyTrail::enter(this);
    // Only a dirty record searches its fields, and the first candidate in slot order is handed out
    // through the trail.
    if (!isDirty()) return nullptr;
    for (std::uint16_t i = 0; i < m_fieldCount; ++i)
        if (Node* found = dirtyCandidate(m_pFields[i])) return NodeDirtyTrail::handOut(found);
    return nullptr;
}

// A record has no value of its own: reading it cleans it, marks it as read and yields an empty
// DataType.
DataType NodeRecord::get() {
    setClean();
    status(STATUS_READ, true);
    return DataType();
}

bool NodeRecord::set(const DataType& value, const NDX& path, std::uint16_t position) {
    return Node::set(value, path, position);
}

bool NodeRecord::connect(Node* child) {
    // The child must accept this record as owner first. When no slot is free, that ownership is
    // undone and false is returned.
    if (!child || !child->connectOwner(this)) return false;
    for (std::uint16_t i = 0; i < m_fieldCount; ++i) {
        if (m_pFields[i]) continue;
        m_pFields[i] = child;
        setDirty();
        return true;
    }
    child->disconnectOwner(this);
    return false;
}

bool NodeRecord::disconnect(Node* child) {
    if (!child || !child->disconnectOwner(this)) return false;
    for (std::uint16_t i = 0; i < m_fieldCount; ++i) {
        if (m_pFields[i] != child) continue;
        m_pFields[i] = nullptr;
        setDirty();
        return true;
    }
    return false;
}

void NodeRecord::cleanSubNodes() {
    for (std::uint16_t i = 0; i < m_fieldCount; ++i)
        if (m_pFields[i]) m_pFields[i]->setClean();
}

Node* NodeRecordIterator::operator()() {
    // m_position counts the slots handed out so far, so value() returns the last one and null
    // before the first call.
    if (!m_pRecord || m_position >= m_pRecord->count()) return nullptr;
    return m_pRecord->field(m_position++);
}

Node* NodeRecordIterator::value() const {
    if (!m_pRecord || m_position == 0 || m_position > m_pRecord->count()) return nullptr;
    return m_pRecord->field(static_cast<std::uint16_t>(m_position - 1));
}
