#pragma once
// How one record of the navigation-tree file becomes nodes of the tree:
// its node data by the file's properties, and the node kinds by the
// record's type (a repeated-record group for type 1; for type 2 the
// group's placeholder with a prototype record that takes the record's
// children; a plain node otherwise). The tree loader reads the file and
// calls these for each record; the first record of a file fills the root.

#include "app/Navigation/TDLNode.h"

namespace TdbService {
class TdlNodeProperties;
}

namespace TDLNodeFactory {

// The record's data for the tree's interpreter; the default caption
// instead of the caption when asked (the placeholder's).
cTDLNodeData createNodeData(const TdbService::TdlNodeProperties& record, cRef<cDmInterpreterEx> interpreter,
                            bool defaultCaption);

struct BuiltNode {
    // What the file's node number stands for: the group, the placeholder
    // or the plain node, attached as the parent's last child.
    cTDLNode* node;
    // Where the record's children go: the node itself, or for type 2 the
    // prototype (outside the tree).
    cTDLNode* childrenParent;
};

// Makes the nodes of a record below the parent, on the parent's tree;
// nothing without a parent.
BuiltNode buildNode(const TdbService::TdlNodeProperties& record, cTDLNode* parent,
                    cRef<cDmInterpreterEx> interpreter);

}  // namespace TDLNodeFactory
