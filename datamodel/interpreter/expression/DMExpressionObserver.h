#pragma once
// The value of an expression text kept up to date cheaply: the observer
// watches its base node and every node the text refers to, notes that its
// value is stale when one of them changes, and evaluates the text again
// only when the value is asked for. Dialog controls derive their
// visibility, greying, caption and list observers from it.

#include "datamodel/model/DMNodeObserver.h"
#include "datamodel/values/DataType.h"

#include <string>

class DMIVariable;
class Node;

class DMExpressionObserver : public DMMultiNodeObserverAdapter {
public:
    // With a base node, attaches to it and to the nodes of the text.
    DMExpressionObserver(const std::string& text, Node* baseNode, DMIVariable* variables);
    ~DMExpressionObserver() override;

    // A change of a referenced node makes the value stale; a change of the
    // base node itself does not.
    void notifyDirty(Node* node) override;
    void notifyClean(Node* node) override;
    bool notifyStructureChanged(Node* node) override;
    void notifyDelete(Node* node) override;

    // Binds the observer to another base node and watches that node's
    // references instead.
    virtual void reConnect(Node* baseNode);
    virtual bool isDirty() const { return !m_clean; }
    virtual bool isClean() const { return m_clean; }
    // Whether the value can be trusted now: clean, or no watched node is
    // dirty or being computed.
    virtual bool allRefsAreClean() const;
    // The value, evaluated first when stale.
    virtual DataType get();

    const std::string& text() const { return m_text; }
    Node* baseNode() const { return m_pBaseNode; }

protected:
    // Watches the node of each path of the text, up to the first path that
    // names no node.
    void scanExpression();

    std::string m_text;
    Node* m_pBaseNode;
    DMIVariable* m_pVariables;
    DataType m_value;
    bool m_clean;
};
