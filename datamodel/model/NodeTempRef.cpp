/*
 * Implements the placeholder node. Construction and destruction keep the live-instance count.
 * Reading takes the node header, then a path stored as text, which get returns as a string value
 * and clone copies with the node state.
 */
#include "datamodel/model/NodeTempRef.h"

#include <istream>

int NodeTempRef::sm_tempRefInstanceCounter = 0;

NodeTempRef::NodeTempRef(DMSchemaContext& context) : Node(context) { ++sm_tempRefInstanceCounter; }

NodeTempRef::~NodeTempRef() { --sm_tempRefInstanceCounter; }

bool NodeTempRef::read(std::istream& in) {
    if (!Node::read(in)) return false;
    NDX path;
    // A failed path read or a bad stream fails the whole read and leaves the stored text
    // unchanged.
    if (!path.read(in) || !in) return false;
    m_pathText = path.asString();
    return true;
}

DataType NodeTempRef::get() { return DataType(m_pathText); }

Node* NodeTempRef::clone() const {
    auto* copy = new NodeTempRef(*m_pSchemaContext);
    copy->copyNodeState(*this);
    copy->m_pathText = m_pathText;
    return copy;
}
