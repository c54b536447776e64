#pragma once
// The containers that arrange their children: groups, horizontal and
// vertical layouts and layout groups. They hold no value; they enter their
// children into the control table, find a fired rule anywhere below them,
// and the layout kinds compute the layout rectangles of their children,
// from which the dialog window places the widgets.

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
    // The caption.
    std::string getDisplayValue() override { return getCaption(); }
    // A container holds no value.
    void loadDmValue() override {}
    // Its own rules of the kind; the row is not used.
    bool validate(int, eValidationType kinds) override { return executeValidation(kinds); }
};

class ADL_GroupControl : public ADL_ArrangingControl {
public:
    using ADL_ArrangingControl::ADL_ArrangingControl;
};

// The kinds that lay their children out: the order of the children is
// theirs, so there is nothing to reorder.
class ADL_LayoutingControl : public ADL_ArrangingControl {
public:
    using ADL_ArrangingControl::ADL_ArrangingControl;
    bool reOrderChilds() override { return false; }
};

// Children side by side from the left margin, aligned vertically by the
// style's vertical alignment (1 bottom, 2 as placed, 0 and 3 centred); the
// layout takes the width and height of what it holds.
class ADL_HLayoutControl : public ADL_LayoutingControl {
public:
    using ADL_LayoutingControl::ADL_LayoutingControl;
    // False without children.
    bool reOrderLayout() override;
};

// Children one below the other from the top margin, aligned horizontally
// by the style's horizontal alignment (1 right, 3 centred, 0 and 2 as
// placed).
class ADL_VLayoutControl : public ADL_LayoutingControl {
public:
    using ADL_LayoutingControl::ADL_LayoutingControl;
    bool reOrderLayout() override;
};

// Children side by side or one below the other by the flags of its layout
// properties, without alignment; it takes its own width or height only
// when the flags say so.
class ADL_LayoutGroupControl : public ADL_LayoutingControl {
public:
    using ADL_LayoutingControl::ADL_LayoutingControl;
    // False without layout properties or without children.
    bool reOrderLayout() override;
    // Margins plus the visible children and the gaps between them; 0 for
    // an invisible group.
    std::uint16_t getWidth() override;
    std::uint16_t getHeight() override;
};
