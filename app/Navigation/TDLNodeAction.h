#pragma once
// Steps applied to every node of a branch by the tree walks: giving a new
// branch its tree, and handing a spouse link down a repeated-record branch.

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLTree.h"

class cTDLNodeAction : public virtual cRefCounted {
public:
    ~cTDLNodeAction() override = default;
    virtual void operator()(const cRef<cTDLNode>& node) = 0;
};

class cSetTree : public virtual cTDLNodeAction {
public:
    // Keeps the tree alive while the action exists.
    explicit cSetTree(cRef<cTDLTree> tree) : m_tree(tree) {}
    void operator()(const cRef<cTDLNode>& node) override;

private:
    cRef<cTDLTree> m_tree;
};

class cSetSpouse : public virtual cTDLNodeAction {
public:
    explicit cSetSpouse(cRef<cTDLNode> spouse) : m_spouse(spouse) {}
    void operator()(const cRef<cTDLNode>& node) override;

private:
    cRef<cTDLNode> m_spouse;
};
