#pragma once
// The number and amount field: shows the stored number with the control's
// decimal places, a decimal comma and "." between thousands (integers
// without grouping), right-aligned while it is not edited and left while
// it is. Typed text is committed as in the line field; the number control
// of the dialog decides which texts are numbers.

#include "app/DialogSystem/UI/UI_EditLineControl.h"

class UI_EditNumControl : public UI_EditLineControl {
public:
    UI_EditNumControl(ADL_Control* control, UI_Control* parent, const char* name);

    static Qt::Alignment defaultAlignment() { return Qt::AlignRight; }
    int getDefaultAlignment() const override { return defaultAlignment(); }
    void applyAlignment() override;
    void notifyValueChanged() override;
    bool canImport(ImportData* item) override;
    bool import(ImportData* item) override;
    // Whether the previous year's value belongs in the tool tip: the
    // feature "VorjahreswertTooltipEnabled" is on, "DialogEinstellungen"/
    // "ConvertToolTippEnabled" is 1, and the field is a bound amount.
    bool showsPreviousYearTip() const;

protected:
    // The tool tip of an amount compares it with last year's value.
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
