/*
 * Gives every hook of imported data a do-nothing default: setImported ignores its flag, and each
 * importInto and canImportInto overload answers false, so a kind of data overrides only the
 * control kinds it can fill.
 */
#include "app/Core/ImportData.h"

ImportData::~ImportData() = default;

void ImportData::setImported(bool) {}

// Each control kind has its own overload, picked by the static type of the pointer the control
// hands over.
bool ImportData::importInto(UI_EditLineControl*) { return false; }
bool ImportData::importInto(UI_EditNumControl*) { return false; }
bool ImportData::importInto(UI_EditDateControl*) { return false; }
bool ImportData::importInto(UI_ComboBoxControl*) { return false; }
bool ImportData::importInto(UI_CheckBoxControl*) { return false; }
bool ImportData::importInto(UI_EditControl*) { return false; }
bool ImportData::importInto(UI_RadioGroupControl*) { return false; }
bool ImportData::importInto(UI_TableControl*) { return false; }
bool ImportData::importInto(DialogClient*) { return false; }

// The question whether data can be imported defaults to no in the same way, per control kind.
bool ImportData::canImportInto(UI_EditLineControl*) { return false; }
bool ImportData::canImportInto(UI_EditNumControl*) { return false; }
bool ImportData::canImportInto(UI_EditDateControl*) { return false; }
bool ImportData::canImportInto(UI_ComboBoxControl*) { return false; }
bool ImportData::canImportInto(UI_CheckBoxControl*) { return false; }
bool ImportData::canImportInto(UI_EditControl*) { return false; }
bool ImportData::canImportInto(UI_RadioGroupControl*) { return false; }
bool ImportData::canImportInto(UI_TableControl*) { return false; }
bool ImportData::canImportInto(DialogClient*) { return false; }
