#pragma once
// Turns a subtree of nodes into one value: a composite becomes a STRUCT of
// its children by name, a table an ARRAY of its rows, a leaf its value.
// Children that only hold their defaults, read-only leaves and children
// owned elsewhere are left out, so the value carries what the user entered.

#include "datamodel/values/DataType.h"

class Node;

class DMNodeToStructConverter {
public:
    // Deeper subtrees are cut off (their part of the value stays out): a
    // value cannot be stored that deep anyway, and a damaged tree whose
    // owners form a ring must not recurse without end.
    static constexpr unsigned kMaxDepth = 64;

    // Container nodes, and data nodes whose value can be set.
    static bool isNodeWithDataForStruct(Node* node);
    // INVALID for null; a table gives an ARRAY, another composite a STRUCT,
    // any other node its value.
    static DataType getNodeAsContainer(Node* node);
    // `out` becomes a STRUCT of the node's owned children that carry data.
    static void createStructureFromContainerNode(DataType& out, Node* node);
    // `out` becomes an ARRAY with one element per row; rows that carry no
    // data stay INVALID.
    static void createStructureFromTableNode(DataType& out, Node* table);

private:
    static DataType nodeValue(Node* node, unsigned depth);
    static void fillStruct(DataType& out, Node* node, unsigned depth);
    static void fillArray(DataType& out, Node* table, unsigned depth);
};
