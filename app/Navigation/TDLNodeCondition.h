#pragma once
// A predicate over one navigation node, shared by the searches, visitors
// and filters that take it.

#include "base/RefCounted.h"

class cTDLNode;

class cTDLNodeCondition : public virtual cRefCounted {
public:
    ~cTDLNodeCondition() override = default;
    virtual bool operator()(cRef<cTDLNode> node) = 0;
};
