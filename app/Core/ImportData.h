#pragma once
// Imported bank records and tax-saving tips are dropped into dialog
// controls by double dispatch: a control that is asked to import hands
// itself to the data's importInto (or canImportInto) of its own kind, so the
// data decides per control kind whether and how it fills the control.
// Every control kind answers "nothing imported" unless the data says more.

#include <string>

class DataType;
class DialogClient;
class UI_CheckBoxControl;
class UI_ComboBoxControl;
class UI_EditControl;
class UI_EditDateControl;
class UI_EditLineControl;
class UI_EditNumControl;
class UI_RadioGroupControl;
class UI_TableControl;

class ImportData {
public:
    virtual ~ImportData();

    // The data was (or is no longer) taken into the tax data.
    virtual void setImported(bool imported);
    // One value of the data by its key.
    virtual DataType getData(const std::string& key) = 0;

    virtual bool importInto(UI_EditLineControl* control);
    virtual bool importInto(UI_EditNumControl* control);
    virtual bool importInto(UI_EditDateControl* control);
    virtual bool importInto(UI_ComboBoxControl* control);
    virtual bool importInto(UI_CheckBoxControl* control);
    virtual bool importInto(UI_EditControl* control);
    virtual bool importInto(UI_RadioGroupControl* control);
    virtual bool importInto(UI_TableControl* control);
    virtual bool importInto(DialogClient* client);

    virtual bool canImportInto(UI_EditLineControl* control);
    virtual bool canImportInto(UI_EditNumControl* control);
    virtual bool canImportInto(UI_EditDateControl* control);
    virtual bool canImportInto(UI_ComboBoxControl* control);
    virtual bool canImportInto(UI_CheckBoxControl* control);
    virtual bool canImportInto(UI_EditControl* control);
    virtual bool canImportInto(UI_RadioGroupControl* control);
    virtual bool canImportInto(UI_TableControl* control);
    virtual bool canImportInto(DialogClient* client);
};
