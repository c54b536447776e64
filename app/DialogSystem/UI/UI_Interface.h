#pragma once
// The widget side of one dialog control, as the dialog model sees it: the
// control tells its widget to show a new value, greying, caption or
// structure, and to place itself. The widget keeps a link back to its
// control, which the control sets and clears (ADL_Control::
// registerUIInterface). The widget controls of the dialogs implement it.

class ADL_Control;
class QWidget;
class Rect;

class UI_Interface {
public:
    // What a widget control is doing with its value.
    enum ControlState {
        CS_NORMAL = 1,
        CS_VALIDATING = 3,
        CS_CHANGED = 4,
        CS_UNCHANGED = 5,
        CS_INVALID = 6,
    };
    // Whether a commit tells the user about an invalid value.
    enum ValidationNotification {
        VN_SILENT = 0,
        VN_NOTIFY = 1,
    };

    UI_Interface() = default;
    UI_Interface(const UI_Interface&) = delete;
    UI_Interface& operator=(const UI_Interface&) = delete;
    // Unlinks itself from its control.
    virtual ~UI_Interface();

    // Shows the control's current value again.
    virtual void notifyValueChanged() = 0;
    virtual void notifyGreyChanged() = 0;
    virtual void notifyCaptionChanged() = 0;
    // Records were inserted, deleted or moved below the control's node.
    virtual void notifyStructureChanged() = 0;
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
