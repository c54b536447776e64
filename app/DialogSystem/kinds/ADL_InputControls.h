#pragma once
// The controls that edit the value of their node: text and number edits,
// date and date-range edits, check boxes and combo boxes, and the buttons,
// which run their actions.

#include "app/DialogSystem/controls/ADL_BoundControl.h"
#include "app/DialogSystem/kinds/ADL_StaticControls.h"

class ADL_EditControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};

class ADL_EditNumControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};

class ADL_EditDateControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};

class ADL_EditDateRangeControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};

class ADL_CheckBoxControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};

class ADL_ComboBoxControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};

class ADL_ButtonControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};
