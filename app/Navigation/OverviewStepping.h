#pragma once
// Stepping back and forth through the overview: along the siblings of a
// level (passing over hidden and unavailable ones) and up to the parent at
// the end of a level, never down into the previous sibling's branch.
// Stepping onto a repeated-record group enters its first (forwards) or last
// (backwards) visible record; stepping off the first or last record leaves
// the group, which itself is never the answer then. From a top-level node
// at either end the answer is null.

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeVisitor.h"

class cTDLNodeVisitorGoRight : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    // Plain and guide nodes.
    void Visit(cTDLNode* node) override { StdGoRight(node); }
    void Visit(cTDLRoot* node) override;
    void Visit(cTDLNodeMulti* node) override;
    void Visit(cTDLNodeMultiChild* node) override;
    void Visit(cTDLNodeMultiVirtual* node) override;

    // The next visible and available sibling, else the parent; refined.
    void StdGoRight(cTDLNode* node);

private:
    friend class cTDLNodeVisitorGoRightStep2;
    void recordRule(cTDLNode* record);
    void refine(cRef<cTDLNode> candidate);

    cRef<cTDLNode> m_result;
};

class cTDLNodeVisitorGoLeft : public cTDLNodeVisitorAnyKind, public cTDLNodeNavigationFunctor {
public:
    cRef<cTDLNode> operator()(cRef<cTDLNode> start) override;

    using cTDLNodeVisitorAnyKind::Visit;
    // Plain and guide nodes.
    void Visit(cTDLNode* node) override { StdGoLeft(node); }
    void Visit(cTDLRoot* node) override;
    void Visit(cTDLNodeMulti* node) override;
    void Visit(cTDLNodeMultiChild* node) override;
    void Visit(cTDLNodeMultiVirtual* node) override;

    // The previous visible and available sibling, else the parent; refined.
    void StdGoLeft(cTDLNode* node);

private:
    friend class cTDLNodeVisitorGoLeftStep2;
    void recordRule(cTDLNode* record);
    void refine(cRef<cTDLNode> candidate);

    cRef<cTDLNode> m_result;
};

// The refining step of a candidate: a group is entered at its first
// visible record, the root gives null, everything else stays.
class cTDLNodeVisitorGoRightStep2 : public cTDLNodeVisitorAnyKind {
public:
    explicit cTDLNodeVisitorGoRightStep2(cTDLNodeVisitorGoRight& owner) : m_owner(owner) {}
    using cTDLNodeVisitorAnyKind::Visit;
    // Every other kind stays the answer.
    void Visit(cTDLNode*) override {}
    void Visit(cTDLRoot* node) override;
    void Visit(cTDLNodeMulti* node) override;

private:
    cTDLNodeVisitorGoRight& m_owner;
};

// The same backwards: a group is entered at its last visible record.
class cTDLNodeVisitorGoLeftStep2 : public cTDLNodeVisitorAnyKind {
public:
    explicit cTDLNodeVisitorGoLeftStep2(cTDLNodeVisitorGoLeft& owner) : m_owner(owner) {}
    using cTDLNodeVisitorAnyKind::Visit;
    // Every other kind stays the answer.
    void Visit(cTDLNode*) override {}
    void Visit(cTDLRoot* node) override;
    void Visit(cTDLNodeMulti* node) override;

private:
    cTDLNodeVisitorGoLeft& m_owner;
};
