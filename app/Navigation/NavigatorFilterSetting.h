#pragma once
// The navigator filter the user chose: "Navigation"/"NavFilter" in the
// program's settings, numbered as cTDLNodeSearchConditions numbers them
// (0: all dialogs).

int readNavigatorFilter();
// Written to the settings; when the settings refuse the value, the filter
// still changes for this run, so what the user chose takes effect.
void writeNavigatorFilter(int filter);
