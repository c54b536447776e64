#pragma once
// Finds the place for a new record: the placeholder of the repeated-record
// group around a node. One per navigation manager.

#include "app/Navigation/TDLNodeMulti.h"

class cTDLTreeModification : public virtual cRefCounted {
public:
    // The placeholder of the nearest group at or above the node; null
    // outside every group.
    cRef<cTDLNodeMultiVirtual> GetVirtualNode(cRef<cTDLNode> node) const;
};
