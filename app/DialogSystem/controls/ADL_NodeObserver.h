#pragma once
// Observers of data nodes for the dialogs: ADL_NodeObserver makes a bound
// control's widget follow its node; ADL_DialogNodeObserver tells the
// engine about the data node of the dialog on screen.

#include "datamodel/model/DMNodeObserver.h"

class ADL_Control;
class DialogSystem;

class ADL_NodeObserver : public DMSingleNodeObserverAdapter {
public:
    ADL_NodeObserver(ADL_Control* control, Node* node);
    ~ADL_NodeObserver() override;

    // A committed value: the widget shows it again (what the widget throws
    // is dropped, so one widget never stops the data model's notification).
    void notifyClean(Node* node) override;
    // Records inserted, deleted or moved below the node; true.
    bool notifyStructureChanged(Node* node) override;
    // The node goes away: the control forgets this observer and its widget
    // is handed to the engine, which disposes of it from the event loop.
    void notifyDelete(Node* node) override;

    // The control clears this before it destroys the observer.
    void clearControl() { m_pControl = nullptr; }
    ADL_Control* getControl() const { return m_pControl; }

private:
    ADL_Control* m_pControl;
};

class ADL_DialogNodeObserver : public DMSingleNodeObserverAdapter {
public:
    ADL_DialogNodeObserver(DialogSystem* engine, Node* dialogNode);
    ~ADL_DialogNodeObserver() override;

    // Every committed change of the dialog's data refreshes the preview of
    // open validation messages: "UpdateValidationPreview" is queued on
    // "CommandQueue" to run 10 ms later from the event loop.
    void notifyClean(Node* node) override;
    // The dialog has no data node any more.
    void notifyDelete(Node* node) override;

private:
    DialogSystem* m_pEngine;
};

// The command that refreshes the validation preview, and its delay.
constexpr const char* cszUpdateValidationPreview = "UpdateValidationPreview";
constexpr int kValidationPreviewDelayMs = 10;
