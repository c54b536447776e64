#pragma once
// Radio groups: the group is bound to the node, each item stands for one
// value of it.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

class ADL_RadioGroupControl : public ADL_BoundContainerControl {
public:
    using ADL_BoundContainerControl::ADL_BoundContainerControl;

    // Itself, then every item.
    void initCtrl(bool insert) override {
        ADL_BoundContainerControl::initCtrl(insert);
        initChildren(insert);
    }
};

class ADL_RadioItemControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};
