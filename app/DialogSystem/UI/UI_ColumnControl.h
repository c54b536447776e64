#pragma once
// A column of an input table: a control without a widget that stands for
// the column's cells.

#include "app/DialogSystem/UI/UI_Control.h"

class UI_ColumnControl : public UI_Control {
public:
    using UI_Control::UI_Control;
};
