#pragma once
// The period field: a start and an end date in one field, "dd.MM.yyyy -
// dd.MM.yyyy" ("dd.MM. - dd.MM." without years) under an input mask. Tab
// in the start half moves to the end half and Backtab in the end half back
// to the start; the calendar edits the half the cursor is in.

#include "app/DialogSystem/UI/UI_DatePickLineEdit.h"

class DMDate;

class UI_EditDateRangeControl : public UI_DatePickLineEdit {
    Q_OBJECT
public:
    UI_EditDateRangeControl(ADL_Control* control, UI_Control* parent, const char* name);

    int getDefaultAlignment() const override { return Qt::AlignLeft | Qt::TextWordWrap; }
    bool initStyle(int scaleX, int scaleY) override;
    // Shows a stored pair of two dates; anything else leaves the text.
    void notifyValueChanged() override;
    void setDateRange(const DMDate& from, const DMDate& to);
    // Replaces the start (flag true) or the end by the chosen date; a text
    // that is not two halves around "-" stays as it is.
    void setNewDate(const QString& date, bool isStart) override;

public slots:
    void popupCalendar() override;

protected:
    bool event(QEvent* event) override;

private:
    // The halves of the text without blanks, split at "-".
    QStringList halves() const;
    // Whether the cursor stands in the start half.
    bool cursorInStart() const;
    // A half as a date; a half without a year takes the tax data's year of
    // its month.
    DMDate parseHalf(const QString& half) const;
};
