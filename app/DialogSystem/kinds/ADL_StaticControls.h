#pragma once
// The controls that show no data value of their own: spaces, panels,
// pictures, frames, lines and texts; and the help field, which shows the
// help text of its node.

#include "app/DialogSystem/controls/ADL_BoundControl.h"

class ADL_StaticControl : public ADL_SimpleControl {
public:
    using ADL_SimpleControl::ADL_SimpleControl;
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
};

class ADL_StaticBitmapControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_StaticFrameControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_StaticLineControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_StaticTextControl : public ADL_StaticControl {
public:
    using ADL_StaticControl::ADL_StaticControl;
};

class ADL_HelpControl : public ADL_BoundControl {
public:
    using ADL_BoundControl::ADL_BoundControl;
};
