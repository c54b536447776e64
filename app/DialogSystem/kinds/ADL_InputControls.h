#pragma once
// The controls that edit the value of their node: text and number edits,
// date and date-range edits, check boxes and combo boxes, and the buttons,
// which run their actions.

#include "app/DialogSystem/kinds/ADL_ButtonControl.h"
#include "app/DialogSystem/kinds/ADL_CheckBoxControl.h"
#include "app/DialogSystem/kinds/ADL_ComboBoxControl.h"
#include "app/DialogSystem/kinds/ADL_EditControl.h"
#include "app/DialogSystem/kinds/ADL_EditDateControl.h"
#include "app/DialogSystem/kinds/ADL_EditNumControl.h"
