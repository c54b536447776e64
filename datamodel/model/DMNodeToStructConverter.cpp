/*
 * Builds the value recursively: nodeValue returns a leaf's own value or hands a composite to
 * fillArray or fillStruct, which walk its children and call nodeValue again with the depth raised
 * by one. Both fill functions set out to an empty container before anything else, so a null node
 * still yields an empty STRUCT or ARRAY.
 */
#include "datamodel/model/DMNodeToStructConverter.h"

#include "datamodel/values/DMContainerRep.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeAutoIterator.h"

namespace {

// A value equal to its kind's default says nothing unless the schema gives
// the node a default of its own: then the default value is a real entry.
bool onlyHoldsDefault(const DataType& value, Node* node) {
    return value.isDefaultValue() && node->getDefaultValueSpec() == nullptr;
}

bool isEmptyStruct(const DataType& value) {
    if (value.getType() != DataType::CONTAINER) return false;
    const DMContainerRep* rep = value.getContainer().rep();
    return rep && rep->type() == DMContainerType::STRUCT && rep->size() == 0;
}

}  // namespace

bool DMNodeToStructConverter::isNodeWithDataForStruct(Node* node) {
    if (!node) return false;
    if (node->isContainerNode()) return true;
    return node->isDataNode() && (node->options() & Node::OPT_READONLY) == 0;
}

DataType DMNodeToStructConverter::getNodeAsContainer(Node* node) { return nodeValue(node, 0); }

void DMNodeToStructConverter::createStructureFromContainerNode(DataType& out, Node* node) {
    fillStruct(out, node, 0);
}

void DMNodeToStructConverter::createStructureFromTableNode(DataType& out, Node* table) { fillArray(out, table, 0); }

DataType DMNodeToStructConverter::nodeValue(Node* node, unsigned depth) {
    if (!node) return DataType();
    if (!node->isContainerNode()) return node->get();
    DataType value;
    // A composite reached at kMaxDepth comes back INVALID, which fillStruct skips and fillArray
    // keeps as an empty element.
    if (depth >= kMaxDepth) return value;
    if (node->getType() == Node::KIND_TABLE)
        fillArray(value, node, depth + 1);
    else
        fillStruct(value, node, depth + 1);
    return value;
}

void DMNodeToStructConverter::fillStruct(DataType& out, Node* node, unsigned depth) {
    auto* members = new DMContainerStruct();
    out = DMContainerType(members);
    if (!node) return;
    NodeAutoIterator children(node->createIterator());
    while (children.next()) {
        Node* child = children.value();
        // Only children this node owns count; a child connected here but owned elsewhere is left
        // to its owner.
        if (!child->isOwner(node) || !isNodeWithDataForStruct(child)) continue;
        // A member needs a name; a child whose name id names nothing has none.
        const char* name = child->getName();
        if (!name) continue;
        const DataType value = nodeValue(child, depth);
        // An empty STRUCT is dropped too, so a group whose children all hold defaults adds no
        // member.
        if (value.getType() == DataType::INVALID || onlyHoldsDefault(value, child) || isEmptyStruct(value)) continue;
        members->addValue(name, value);
    }
}

void DMNodeToStructConverter::fillArray(DataType& out, Node* table, unsigned depth) {
    const std::uint16_t rows = table ? table->count() : 0;
    // Sized to the row count; each row is stored under its row number, starting at 1.
    auto* elements = new DMContainerArray(rows);
    out = DMContainerType(elements);
    if (!table) return;
    NodeAutoIterator iterator(table->createIterator());
    // Stops at the row count or when the iterator runs out, whichever comes first; a skipped row
    // leaves its element untouched.
    for (unsigned position = 1; position <= rows && iterator.next(); ++position) {
        Node* row = iterator.value();
        if (!row->isOwner(table) || !isNodeWithDataForStruct(row)) continue;
        DataType value = nodeValue(row, depth);
        // Unlike a struct member, a row at its default keeps its place as an INVALID element, so
        // later rows keep their numbers.
        if (onlyHoldsDefault(value, row)) value = DataType();
        (*elements)[position] = std::move(value);
    }
}
