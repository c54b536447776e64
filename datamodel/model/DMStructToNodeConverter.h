#pragma once
// Writes one value into a subtree of nodes, the reverse of
// DMNodeToStructConverter: STRUCT members go to the children of the same
// name, ARRAY and LIST elements to the rows of a table (appended as far as
// the table allows), any other value to a leaf.

class DataType;
class DMContainerRep;
class Node;

class DMStructToNodeConverter {
public:
    // Values nested deeper than this are not written (false).
    static constexpr unsigned kMaxDepth = 64;

    // False for a null node, for a container value the node cannot take,
    // and when a leaf refuses the value. Read-only leaves and container
    // nodes given a plain value are left alone (true).
    static bool setNodeFromContainer(const DataType& value, Node* node);
    // False unless the representation is a STRUCT. Members without a child
    // of their name are ignored, and so are children that refuse theirs.
    static bool setContainerNodeFromStruct(const DMContainerRep* rep, Node* node);
    // False unless the node is a table. Row i takes element i; rows beyond
    // the elements keep their values.
    static bool setTableNodeFromContainer(const DMContainerRep* rep, Node* node);

private:
    static bool setNode(const DataType& value, Node* node, unsigned depth);
    static bool setStruct(const DMContainerRep* rep, Node* node, unsigned depth);
    static bool setTable(const DMContainerRep* rep, Node* node, unsigned depth);
};
