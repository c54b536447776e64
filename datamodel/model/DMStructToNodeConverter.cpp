/*
 * Writes a value into nodes recursively. setNode decides for each node whether the value goes into
 * a leaf or is spread over a struct or a table; setStruct matches members to children by name, and
 * setTable lines elements up with rows. Depth starts at 0 in the public entry points and grows by
 * one per container level, which bounds the recursion at kMaxDepth.
 */
#include "datamodel/model/DMStructToNodeConverter.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeAutoIterator.h"
#include "datamodel/model/NodeTable.h"

bool DMStructToNodeConverter::setNodeFromContainer(const DataType& value, Node* node) {
    return setNode(value, node, 0);
}

bool DMStructToNodeConverter::setContainerNodeFromStruct(const DMContainerRep* rep, Node* node) {
    return setStruct(rep, node, 0);
}

bool DMStructToNodeConverter::setTableNodeFromContainer(const DMContainerRep* rep, Node* node) {
    return setTable(rep, node, 0);
}

bool DMStructToNodeConverter::setNode(const DataType& value, Node* node, unsigned depth) {
    if (!node) return false;
    // Read-only data nodes and non-data nodes never receive a plain value; leaving them alone
    // counts as success.
    const bool writableLeaf = node->isDataNode() && (node->options() & Node::OPT_READONLY) == 0;
    // A leaf of kind CONTAINER holds a container value as it is; the leaf
    // checks the kind itself.
    const bool containerLeaf = node->isDataNode() && node->getType() == DataType::CONTAINER;
    if (value.getType() == DataType::CONTAINER && !containerLeaf) {
        // A container value needs a container node to spread over; a leaf of any other kind
        // refuses it.
        if (!node->isContainerNode() || depth >= kMaxDepth) return false;
        // Our own handle keeps the representation alive while the nodes
        // below are written, whatever happens to the caller's value.
        const DMContainerType container = value.getContainer();
        const DMContainerRep* rep = container.rep();
        // An empty container handle writes nothing and is not an error.
        if (!rep) return true;
        if (rep->type() == DMContainerType::STRUCT) return setStruct(rep, node, depth + 1);
        // Every representation that is not a STRUCT goes to setTable, which rejects nodes that are
        // not tables.
        return setTable(rep, node, depth + 1);
    }
    if (writableLeaf) return node->set(value, NDX(), 0);
    return true;
}

bool DMStructToNodeConverter::setStruct(const DMContainerRep* rep, Node* node, unsigned depth) {
    const auto* members = dynamic_cast<const DMContainerStruct*>(rep);
    if (!members || !node) return false;
    NodeAutoIterator children(node->createIterator());
    while (children.next()) {
        Node* child = children.value();
        const char* name = child->getName();
        if (!name || !members->exists(name)) continue;
        // The result is dropped, so one child refusing its member does not stop the others.
        setNode(members->getConstRefByString(name), child, depth);
    }
    return true;
}

bool DMStructToNodeConverter::setTable(const DMContainerRep* rep, Node* node, unsigned depth) {
    auto* table = dynamic_cast<NodeTable*>(node);
    if (!table || !rep) return false;
    const std::uint16_t elements = rep->size();
    // Appends until the row count reaches the element count or the table refuses: 2 rows and 5
    // elements append 3 rows, unless an append fails first.
    for (std::uint16_t rows = table->count(); rows < elements; ++rows)
        if (!table->append()) break;
    NodeAutoIterator rows(table->createIterator());
    // Elements are indexed from 1. The loop also stops when the rows run out, so a table that
    // stopped growing at 3 rows takes only elements 1 to 3.
    for (unsigned position = 1; position <= elements && rows.next(); ++position)
        setNode((*rep)[position], rows.value(), depth);
    return true;
}
