#pragma once
// Double dispatch over the kinds of navigation nodes: a node's Accept calls
// the Visit for its own kind. A visit has no go-on or stop result; a search
// visitor steers its own walk and keeps its answer in a member.
//
// cTDLNodeNavigationFunctor answers the node related to a given one (null
// when there is none); the search and stepping visitors are such functors.

#include "base/RefCounted.h"

class cTDLNode;
class cTDLRoot;
class cTDLNodeGuide;
class cTDLNodeMulti;
class cTDLNodeMultiChild;
class cTDLNodeMultiVirtual;

class cTDLNodeVisitor {
public:
    virtual ~cTDLNodeVisitor() = default;
    virtual void Visit(cTDLNode* node) = 0;
    virtual void Visit(cTDLRoot* node) = 0;
    virtual void Visit(cTDLNodeGuide* node) = 0;
    virtual void Visit(cTDLNodeMulti* node) = 0;
    virtual void Visit(cTDLNodeMultiChild* node) = 0;
    virtual void Visit(cTDLNodeMultiVirtual* node) = 0;
};

// A visitor that treats every kind alike unless it says otherwise: each
// kind's Visit passes the node on to Visit(cTDLNode*).
class cTDLNodeVisitorAnyKind : public virtual cTDLNodeVisitor {
public:
    using cTDLNodeVisitor::Visit;
    void Visit(cTDLRoot* node) override;
    void Visit(cTDLNodeGuide* node) override;
    void Visit(cTDLNodeMulti* node) override;
    void Visit(cTDLNodeMultiChild* node) override;
    void Visit(cTDLNodeMultiVirtual* node) override;
};

class cTDLNodeNavigationFunctor {
public:
    virtual ~cTDLNodeNavigationFunctor() = default;
    virtual cRef<cTDLNode> operator()(cRef<cTDLNode> node) = 0;
};
