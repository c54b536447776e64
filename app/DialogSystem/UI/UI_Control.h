#pragma once
// The base of every widget control of a dialog, as far as the dialog engine
// uses it: the control it shows, its place in an input table, the state of
// its last commit, and the focus and selection requests of the engine. The
// widgets themselves derive from it; this base shows nothing and commits
// nothing, so an engine without widgets keeps working.

#include "app/DialogSystem/UI/UI_Interface.h"

#include <string>

class DialogSystem;

class UI_Control : public UI_Interface {
public:
    // Linked to the control at once (null for none); the parent is kept as
    // given.
    UI_Control(ADL_Control* control, UI_Control* parent, const char* objectName);
    ~UI_Control() override;

    // Commits the typed value through the control with its validation and
    // returns the resulting state: CS_VALIDATING while a commit runs,
    // CS_CHANGED, CS_UNCHANGED or CS_INVALID. The base has nothing typed.
    virtual ControlState validateAndCommit(ValidationNotification notification);
    // Stores the state and reports a change to the engine.
    void setControlState(ControlState state);
    ControlState getControlState() const { return m_controlState; }
    // CS_INVALID when the last validation rejected the value.
    int getValidationState() const { return m_validationState; }

    virtual void activate() {}
    virtual void selectCtrl() {}
    virtual void deselectCtrl() {}
    virtual void clearContents() {}
    virtual void applyColors() {}
    virtual void initValue() {}
    virtual void initStyle(int, int) {}
    // The widget that takes the focus first inside this one.
    virtual UI_Control* getFirstTabControl() { return this; }

    void notifyValueChanged() override {}
    void notifyGreyChanged() override {}
    void notifyCaptionChanged() override {}
    void notifyStructureChanged() override {}
    void initGeometry(const Rect&, int, int) override {}
    QWidget* getWidget() const override { return nullptr; }

    void setRow(int row) { m_row = row; }
    int getRow() const { return m_row; }
    UI_Control* getParentControl() const { return m_pParent; }
    const std::string& getName() const { return m_name; }
    DialogSystem* getDialogSystem() const;

protected:
    void setValidationState(int state) { m_validationState = state; }

private:
    int m_row = -1;
    UI_Control* m_pParent;
    std::string m_name;
    int m_validationState = 0;
    ControlState m_controlState = CS_NORMAL;
};
