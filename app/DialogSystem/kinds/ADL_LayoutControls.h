#pragma once
// The containers that arrange their children: groups, horizontal and
// vertical layouts and layout groups. They enter their children into the
// control table and find a fired rule anywhere below them.

#include "app/DialogSystem/controls/ADL_ContainerControl.h"

class ADL_ArrangingControl : public ADL_ContainerControl {
public:
    using ADL_ContainerControl::ADL_ContainerControl;

    // Itself, then every child in order.
    void initCtrl(bool insert) override {
        ADL_ContainerControl::initCtrl(insert);
        initChildren(insert);
    }
    // The rule fired in this control or anywhere below it.
    ADL_Validation* getPresValidation() override { return searchPresValidation(); }
};

class ADL_GroupControl : public ADL_ArrangingControl {
public:
    using ADL_ArrangingControl::ADL_ArrangingControl;
};

class ADL_HLayoutControl : public ADL_ArrangingControl {
public:
    using ADL_ArrangingControl::ADL_ArrangingControl;
};

class ADL_VLayoutControl : public ADL_ArrangingControl {
public:
    using ADL_ArrangingControl::ADL_ArrangingControl;
};

class ADL_LayoutGroupControl : public ADL_ArrangingControl {
public:
    using ADL_ArrangingControl::ADL_ArrangingControl;
};
