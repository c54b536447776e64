/*
 * Climbs from a node to the nearest repeated-record group and answers that group's placeholder
 * node.
 */
#include "app/Navigation/TDLTreeModification.h"

#include "app/Navigation/NodeSearchVisitors.h"

cRef<cTDLNodeMultiVirtual> cTDLTreeModification::GetVirtualNode(cRef<cTDLNode> node) const {
    cRef<cTDLNode> found = cTDLNodeVisitorFindParentMultiNode()(node);
    auto* group = dynamic_cast<cTDLNodeMulti*>(found.GetPtr());
    return group ? group->GetVirtualNode() : nullptr;
}
