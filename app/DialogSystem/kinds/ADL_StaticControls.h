#pragma once
// The controls that show no data value of their own: spaces, panels,
// pictures, frames, lines and texts; and the help field, which shows the
// help text of its node. They show their caption, and a search finds a
// visible one by its caption.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

class ADL_StaticControl : public ADL_SimpleControl {
public:
    using ADL_SimpleControl::ADL_SimpleControl;

    // The caption.
    std::string getDisplayValue() override { return getCaption(); }
    // A static control holds no value; the kinds with a node of their own
    // (pictures, lines, panels) resolve it as every control does.
    void loadDmValue() override {}
    // Visible, and the caption holds the text.
    bool searchText(const std::string& text) override { return isVisible() && compareText(getCaption(), text); }
};

class ADL_HSpaceControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_VSpaceControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_SpaceControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_StaticPanelControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
    void loadDmValue() override { ADL_Control::loadDmValue(); }
};

class ADL_StaticBitmapControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
    // A picture shows no text.
    std::string getDisplayValue() override { return std::string(); }
    void loadDmValue() override { ADL_Control::loadDmValue(); }
};

class ADL_StaticFrameControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_StaticLineControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
    void loadDmValue() override { ADL_Control::loadDmValue(); }
};

class ADL_StaticTextControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_HelpControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
    // The name of the help topic it shows.
    std::string getDisplayValue() override;
    void loadDmValue() override {}
};
