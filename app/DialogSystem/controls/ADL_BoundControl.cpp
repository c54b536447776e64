/*
 * Keeps the node observer of bound controls and connects them to the data model. NodeObserverSlot
 * holds one current observer and one detached one, and calls clearControl on each before it is
 * replaced or destroyed. connectToDM runs the base step first, then resolves the data source from
 * the start node (simple controls) or the dialog node (containers) and watches any node found.
 */
#include "app/DialogSystem/controls/ADL_BoundControl.h"

#include "app/DialogSystem/controls/ADL_NodeObserver.h"
#include "app/DialogSystem/engine/DialogSystem.h"

NodeObserverSlot::NodeObserverSlot() = default;

NodeObserverSlot::~NodeObserverSlot() {
    // Both observers are cut off from the control before the unique_ptrs destroy them.
    if (m_current) m_current->clearControl();
    if (m_detached) m_detached->clearControl();
}

void NodeObserverSlot::attach(ADL_Control* control, Node* node) {
    // The old observer stops calling the control before it is destroyed by the assignment.
    if (m_current) m_current->clearControl();
    m_current = std::make_unique<ADL_NodeObserver>(control, node);
}

void NodeObserverSlot::detach() {
    if (!m_current) return;
    m_current->clearControl();
    // Moving into m_detached destroys any observer detached before, so at most one detached
    // observer is kept.
    m_detached = std::move(m_current);
}

ADL_BoundControl::~ADL_BoundControl() = default;

void ADL_BoundControl::connectToDM() {
    ADL_Control::connectToDM();
    m_pBoundNode = resolveDataSource(getStartNode());
    if (m_pBoundNode) attachNode(m_pBoundNode);
}

void ADL_BoundControl::attachNode(Node* node) {
    // A control inside a table is skipped here; attachTableNode watches its node without this
    // check.
    if (getTableControl()) return;
    m_observer.attach(this, node);
}

void ADL_BoundControl::attachTableNode(Node* node) { m_observer.attach(this, node); }

void ADL_BoundControl::detachNodeObserver() { m_observer.detach(); }

// After detachNodeObserver this answers null, even though m_pBoundNode still holds the last
// resolved node.
Node* ADL_BoundControl::getSourceNode() { return m_observer.current() ? m_pBoundNode : nullptr; }

ADL_BoundContainerControl::~ADL_BoundContainerControl() = default;

void ADL_BoundContainerControl::connectToDM() {
    ADL_Control::connectToDM();
    m_pBoundNode = resolveDataSource(engineDialogNode());
    if (m_pBoundNode) attachNode(m_pBoundNode);
}

void ADL_BoundContainerControl::attachNode(Node* node) { m_observer.attach(this, node); }

void ADL_BoundContainerControl::detachNodeObserver() { m_observer.detach(); }

Node* ADL_BoundContainerControl::getSourceNode() { return m_observer.current() ? m_pBoundNode : nullptr; }
