#pragma once
// The observers that keep a control's expressions current: each watches one
// expression of one control (its nodes and the dialog node it is evaluated
// against) and tells the control when the result may have changed. The
// control owns its observers and outlives them.
//
// All of them mark their cached value stale on a change of a referenced
// node, and call notifyObserverClean once every change that made the value
// stale has been committed.

#include "datamodel/interpreter/expression/DMExpressionObserver.h"

class ADL_Control;

class ADL_ExpressionObserver : public DMExpressionObserver {
public:
    ADL_ExpressionObserver(ADL_Control* control, const std::string& text, Node* dialogNode, DMIVariable* variables);

    void notifyDirty(Node* node) override;
    void notifyClean(Node* node) override;
    // The value may have changed, and nothing it depends on is dirty.
    virtual void notifyObserverClean() = 0;

    // The control forgets its observer by clearing this first.
    void clearControl() { m_pControl = nullptr; }

protected:
    ADL_Control* m_pControl;
};

// Marks the control's subtree for a new visibility evaluation when a
// referenced node changes (not on changes of the dialog node itself).
class ADL_VisibleExpressionObserver : public ADL_ExpressionObserver {
public:
    using ADL_ExpressionObserver::ADL_ExpressionObserver;
    void notifyDirty(Node* node) override;
    void notifyObserverClean() override {}
};

// Marks the control's subtree for a new grey evaluation on every change,
// the dialog node's included.
class ADL_GreyExpressionObserver : public ADL_ExpressionObserver {
public:
    using ADL_ExpressionObserver::ADL_ExpressionObserver;
    void notifyDirty(Node* node) override;
    void notifyObserverClean() override {}
};

// Tells the widget to show the caption again once the change is committed.
class ADL_CaptionExpressionObserver : public ADL_ExpressionObserver {
public:
    using ADL_ExpressionObserver::ADL_ExpressionObserver;
    void notifyObserverClean() override;
};

// Keeps a combo box's items current: the widget shows them again when a
// referenced node changes.
class ADL_ListItemsExpressionObserver : public ADL_ExpressionObserver {
public:
    using ADL_ExpressionObserver::ADL_ExpressionObserver;
    void notifyDirty(Node* node) override;
    void notifyObserverClean() override {}
};
