#pragma once
// The controls without children and the controls with them. A container
// reads its child list after its own record: a u16 count, then that many
// records, each a type code and the record of that kind.

#include "app/DialogSystem/controls/ADL_Control.h"

class ADL_SimpleControl : public ADL_Control {
public:
    using ADL_Control::ADL_Control;
};

class ADL_ContainerControl : public ADL_Control {
public:
    using ADL_Control::ADL_Control;

    // A type code outside the table, a failing child, a count the stream
    // cannot hold or a tree nested too deep ends the list with failure; the
    // children built so far stay in the list, so they are freed with it.
    bool createSubControls(ImportInfo* info) override;

protected:
    // initCtrl on every child in order (the kinds that enter their
    // children into the control table).
    void initChildren(bool insert);
};
