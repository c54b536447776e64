#pragma once
// The widget side of one dialog control, as the dialog model sees it: the
// control tells its widget to show a new value, greying, caption or
// structure, and to place itself; the engine asks it to commit the typed
// value. The widget keeps a link back to its control, which the control
// sets and clears (ADL_Control::registerUIInterface). The widget controls
// of the dialogs implement it.

class ADL_Control;
class QWidget;
class Rect;

#include <string>

class UI_Interface {
public:
    // The state of a widget's last commit.
    enum ControlState {
        // Only reported by the engine when no control is current.
        CONTROL_NONE = 0,
        CONTROL_IDLE = 1,
        // A commit of this control is running.
        CONTROL_BUSY = 3,
        // The last commit stored a value that differs from the previous one.
        CONTROL_CHANGED = 4,
        CONTROL_UNCHANGED = 5,
        // The last commit was refused.
        CONTROL_INVALID = 6,
        // The engine's earlier spellings of the same states.
        CS_NORMAL = CONTROL_IDLE,
        CS_VALIDATING = CONTROL_BUSY,
        CS_CHANGED = CONTROL_CHANGED,
        CS_UNCHANGED = CONTROL_UNCHANGED,
        CS_INVALID = CONTROL_INVALID,
    };
    // Whether a commit tells the user about an invalid value.
    enum ValidationNotification {
        VALIDATION_SILENT = 0,
        VALIDATION_NOTIFY = 1,
        VN_SILENT = VALIDATION_SILENT,
        VN_NOTIFY = VALIDATION_NOTIFY,
    };

    UI_Interface() = default;
    UI_Interface(const UI_Interface&) = delete;
    UI_Interface& operator=(const UI_Interface&) = delete;
    // Unlinks itself from its control.
    virtual ~UI_Interface();

    // Shows the control's current value again.
    virtual void notifyValueChanged() = 0;
    // Shows the widget exactly when the control is visible.
    virtual void notifyVisibilityChanged();
    virtual void notifyGreyChanged() = 0;
    virtual void notifyCaptionChanged() = 0;
    // Records were inserted, deleted or moved below the control's node.
    virtual void notifyStructureChanged() = 0;
    // Gives the widget the keyboard focus and raises its window.
    virtual void activate();
    // Puts a text into the widget; a widget without text ignores it.
    virtual void setContents(const std::string&) {}
    // Commits the typed value; the resulting state. A widget without a
    // value has nothing to commit.
    virtual ControlState validateAndCommit(ValidationNotification) { return CONTROL_UNCHANGED; }
    // The kind's own part of a commit: checks the typed text through the
    // control, which stores it when it is valid; whether it was accepted.
    // Silent: no message. A widget without a value accepts.
    virtual bool notifyCommitValue(bool /*silent*/) { return true; }
    // Scales a copy of the rectangle by the two dialog base units and moves
    // and resizes the widget to it.
    virtual void initGeometry(const Rect& rect, int unitX, int unitY) = 0;
    // The Qt widget, or null.
    virtual QWidget* getWidget() const = 0;

    // Hides the widget and deletes this object from the event loop, once
    // every caller up the stack is done with it; at once when no event
    // loop can run. The owner must not use the object afterwards.
    virtual void disposeLater();

    ADL_Control* getADLControl() const { return m_pADLControl; }
    // Set and cleared by the control only.
    void setADLControl(ADL_Control* control) { m_pADLControl = control; }

private:
    ADL_Control* m_pADLControl = nullptr;
};
