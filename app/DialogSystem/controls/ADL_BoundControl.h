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

    // What became of a value handed to storeValue.
    enum class StoreResult { Unchanged, Stored, Refused };
    // Defines the program-wide interpreter variable anew with the value.
    static void publishVariable(const char* name, const DataType& value);

protected:
    // Whether a load reads the node: always outside a record not yet
    // there, and inside one for a field hidden by default that has a
    // visibility expression; the others show their default.
    bool readsNode();
    // The default expression against the root node; invalid without one or
    // when it fails.
    DataType evaluateDefault();
    // The filter expression's rewrite of the value, published as "self";
    // the value itself without a filter.
    DataType applyFilter(const DataType& value);
    // Writes a value that differs from the node's through one undo step
    // that brings the user back to this dialog, field and cell; a read-only
    // field writes nothing. The description names the step for the user.
    StoreResult storeValue(Node* node, const DataType& value, std::uint16_t tabId, int row, int column,
                           const std::string& description = std::string());
    // The field's value into its bound node as one step at dialog level;
    // a refusal shows the missing-node error and answers false.
    bool storeBoundValue(const std::string& description = std::string());
    // Names the step storeValue put on top of the undo stack.
    static void describeLastStep(const std::string& description);
    // A table cell's value into the record of its row, made first for the
    // new-record line, as one undo step carrying the table's tab id and
    // focus cell. Refused without record or node, which is reported.
    StoreResult storeCellValue(int row, const DataType& value, const std::string& description = std::string());

    // The value before the accepted text replaced it: what the rules see
    // as "previous".
    DataType m_previousValue;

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
