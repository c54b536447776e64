#pragma once
// The simple conditions on one navigation node. The state tests read the
// node's own (origin) state and compare with exactly one value: a CHILD_
// state meets none of them. Except for the always-true condition and the
// dialog test, they are called with a node, never with an empty reference.

#include "app/Navigation/TDLNode.h"
#include "app/Navigation/TDLNodeCondition.h"
#include "app/Navigation/TDLNodeVisitor.h"

class cTDLNodeConditionAlwaysTrue : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode>) override { return true; }
};

class cTDLNodeConditionHasData : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class cTDLNodeConditionHasOldData : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class cTDLNodeConditionNotVisited : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class cTDLNodeConditionVisited : public virtual cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class cTDLNodeConditionMarkedReady : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class cTDLNodeConditionMarkedNotReady : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

// The node's own note or explanation is not empty.
class cTDLNodeConditionHasNoteExplain : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class cTDLNodeConditionIsVisible : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class cTDLNodeConditionIsAvailable : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

// The node shows the dialog; false for an empty reference.
class cTDLNodeConditionIsDialog : public cTDLNodeCondition {
public:
    explicit cTDLNodeConditionIsDialog(unsigned int dialogId) : m_dialogId(dialogId) {}
    bool operator()(cRef<cTDLNode> node) override;

private:
    unsigned int m_dialogId;
};

class TDLNodeConditionHasRedThreadTopicName : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

class TDLNodeConditionHasRedThreadSpouseTopicName : public cTDLNodeCondition {
public:
    bool operator()(cRef<cTDLNode> node) override;
};

// Turns a visitor into a condition: the node's kind decides through the
// Visit a subclass overrides; every other kind, and an empty reference,
// answers `Result`.
template <bool Result>
class cTDLNodeConditionVisitor : public virtual cTDLNodeCondition, public cTDLNodeVisitor {
public:
    bool operator()(cRef<cTDLNode> node) override {
        if (node == nullptr) return true;
        m_result = Result;
        node->Accept(*this);
        return m_result;
    }

    void Visit(cTDLNode*) override { m_result = Result; }
    void Visit(cTDLRoot*) override { m_result = Result; }
    void Visit(cTDLNodeGuide*) override { m_result = Result; }
    void Visit(cTDLNodeMulti*) override { m_result = Result; }
    void Visit(cTDLNodeMultiChild*) override { m_result = Result; }
    void Visit(cTDLNodeMultiVirtual*) override { m_result = Result; }

protected:
    bool m_result = Result;
};
