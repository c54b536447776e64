#pragma once
// Input tables: the table is bound to a table node of the tax data; its
// children are the columns, each holding the cell control that the cells
// of its column are cloned from. A cell kind is one of the input kinds
// together with its table part.

#include "app/DialogSystem/controls/ADL_BoundControl.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"

class ADL_TableControl : public ADL_BoundContainerControl {
public:
    using ADL_BoundContainerControl::ADL_BoundContainerControl;
};

// One column of an input table: its first child is the template of its
// cells.
class ADL_ColumnControl : public ADL_ContainerControl {
public:
    using ADL_ContainerControl::ADL_ContainerControl;
    // The first child as a cell; null without one.
    ADL_TableBaseControl* getTableBaseControl() override;
    // The column's own rectangle, or its cell's when the dialog file gave
    // the column none (all zeros).
    Rect* getRect() const override;
    std::string getDisplayValue() override { return std::string(); }
};

// The table part of a cell kind.
class ADL_TableBaseControl {
public:
    virtual ~ADL_TableBaseControl() = default;
};

class ADL_TableCheckBoxControl : public ADL_CheckBoxControl, public ADL_TableBaseControl {
public:
    using ADL_CheckBoxControl::ADL_CheckBoxControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};

class ADL_TableEditDateControl : public ADL_EditDateControl, public ADL_TableBaseControl {
public:
    using ADL_EditDateControl::ADL_EditDateControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};

class ADL_TableEditNumControl : public ADL_EditNumControl, public ADL_TableBaseControl {
public:
    using ADL_EditNumControl::ADL_EditNumControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};

class ADL_TableComboBoxControl : public ADL_ComboBoxControl, public ADL_TableBaseControl {
public:
    using ADL_ComboBoxControl::ADL_ComboBoxControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};

class ADL_TableEditDateRangeControl : public ADL_EditDateRangeControl, public ADL_TableBaseControl {
public:
    using ADL_EditDateRangeControl::ADL_EditDateRangeControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};

// "TS" and "TT" both.
class ADL_TableEditControl : public ADL_EditControl, public ADL_TableBaseControl {
public:
    using ADL_EditControl::ADL_EditControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};

class ADL_TableButtonControl : public ADL_ButtonControl, public ADL_TableBaseControl {
public:
    using ADL_ButtonControl::ADL_ButtonControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};

// In the class tree; no type code makes it.
class ADL_TableStaticTextControl : public ADL_StaticTextControl, public ADL_TableBaseControl {
public:
    using ADL_StaticTextControl::ADL_StaticTextControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};
