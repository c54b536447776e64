#pragma once
// The controls bound to one node of the tax data: they resolve their data
// source, watch the node (ADL_NodeObserver) so that the widget follows its
// changes, and forget the node when it is deleted. Simple controls
// (ADL_BoundControl) start their path at the table's node inside a bound
// table; containers (ADL_BoundContainerControl: radio groups, tables)
// always at the dialog node.

#include "app/DialogSystem/controls/ADL_ContainerControl.h"

#include <memory>

class ADL_NodeObserver;

// The observer of a bound control: the current one, and those of deleted
// nodes, which live on (unused) until the control goes.
class NodeObserverSlot {
public:
    NodeObserverSlot();
    ~NodeObserverSlot();
    NodeObserverSlot(const NodeObserverSlot&) = delete;
    NodeObserverSlot& operator=(const NodeObserverSlot&) = delete;

    // Replaces the current observer by one on the node.
    void attach(ADL_Control* control, Node* node);
    // Forgets the current observer without destroying it.
    void detach();
    ADL_NodeObserver* current() const { return m_current.get(); }

private:
    std::unique_ptr<ADL_NodeObserver> m_current;
    std::unique_ptr<ADL_NodeObserver> m_detached;
};

class ADL_BoundControl : public ADL_SimpleControl {
public:
    using ADL_SimpleControl::ADL_SimpleControl;
    ~ADL_BoundControl() override;

    // The expressions, then the data source below its start node; a node
    // found is watched.
    void connectToDM() override;
    void detachNodeObserver() override;
    // Null while no node is watched.
    Node* getSourceNode() override;

    // Watches the node, replacing the observer; nothing for a control
    // inside a table (its cells are bound per record).
    void attachNode(Node* node);
    // The same for a control inside a table.
    void attachTableNode(Node* node);
    ADL_NodeObserver* getNodeObserver() const { return m_observer.current(); }

private:
    NodeObserverSlot m_observer;
};

class ADL_BoundContainerControl : public ADL_ContainerControl {
public:
    using ADL_ContainerControl::ADL_ContainerControl;
    ~ADL_BoundContainerControl() override;

    // The expressions, then the data source below the dialog node.
    void connectToDM() override;
    void detachNodeObserver() override;
    Node* getSourceNode() override;

    void attachNode(Node* node);
    ADL_NodeObserver* getNodeObserver() const { return m_observer.current(); }

private:
    NodeObserverSlot m_observer;
};
