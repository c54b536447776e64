#pragma once
// Radio groups: the group ("RG") is bound to a node holding an integer;
// each of its items ("RI") stands for one value of it and is selected when
// the node holds that value. Choosing an item writes its value as one
// undoable step. In a dialog of a record not there yet the items show the
// group's default, and the first choice creates the record.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

class ADL_RadioGroupControl : public ADL_BoundContainerControl {
public:
    using ADL_BoundContainerControl::ADL_BoundContainerControl;

    // Itself, then every item.
    void initCtrl(bool insert) override {
        ADL_BoundContainerControl::initCtrl(insert);
        initChildren(insert);
    }
    // The caption.
    std::string getDisplayValue() override { return getCaption(); }
    // The items load.
    void loadDmValue() override {}
    // Its own rules of the kind; the row is not used.
    bool validate(int, eValidationType kinds) override { return executeValidation(kinds); }
    // A choice always writes through the group.
    bool isModified() override { return true; }
    // While off, choosing an item writes nothing.
    void setValidateForSubctrls(bool on);
    void onSelChanged() {}

    // The default value once an item matched it; 0 before.
    std::uint16_t getCachedDefault() const { return m_wCachedDefault; }
    void setCachedDefault(std::uint16_t value) { m_wCachedDefault = value; }

private:
    std::uint16_t m_wCachedDefault = 0;
};

class ADL_RadioItemControl : public ADL_BoundControl {
public:
    ADL_RadioItemControl();
    explicit ADL_RadioItemControl(DialogSystem* engine);

    // Loads, then the value.
    DataType getControlData() override;
    // "1" when the value is the item's radio value, else "0".
    std::string getDisplayValue() override;
    // The group's topic.
    HelpTopic getHelpTopic() override;
    // The group's answer; false outside a group.
    bool isModified() override;
    // The node's value (the group's data source below the dialog node), or
    // in a dialog of a record not there yet the group's default.
    void loadDmValue() override;
    void saveDmValue() override;
    // Choosing the item: writes its radio value. False when the write
    // failed; the stored value is shown again.
    bool validate(int row, eValidationType kinds) override;

    void setValidate(bool on) { m_bValidate = on; }
    bool isSelected() const { return m_bSelected; }

private:
    // The control whose data source and default expression the item uses.
    ADL_Control* group() const { return getParentPtr(); }
    void takeGroupDataSource();
    void loadDefault();
    void showStoredValue();

    bool m_bValidate = true;
    bool m_bSelected = false;
};
