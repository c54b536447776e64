#pragma once
// A line field for dates with a calendar: a thin strip under the field,
// shown while the field has the focus, opens the month calendar (also
// Alt+Down). Both date kinds build on it: they share the strip, the
// calendar, today's date on Shift+D or Control+D, the two calendar entries
// at the top of the context menu, and a commit that leaves the user in
// the field when storing the date fails.

#include "app/DialogSystem/UI/UI_EditLineControl.h"

#include <QDate>
#include <QPointer>
#include <QPushButton>

class OpenCalendarButtonStyle;
class UI_CalendarView;

class UI_DatePickLineEdit : public UI_EditLineControl {
    Q_OBJECT
public:
    UI_DatePickLineEdit(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_DatePickLineEdit() override;

    // The calendar's choice (or the restored text); the flag is the one the
    // calendar was opened with.
    virtual void setNewDate(const QString& date, bool flag);
    // Whether the field holds dates without a year.
    bool isShortDate() const;
    // A shown date "d.M.yyyy", or "d.M" for dates without a year, which
    // take the tax data's year of their month; invalid for anything else.
    QDate parseDateText(const QString& text) const;
    // The tax data's year of a month.
    static int defaultYear(int month);
    // A refused or failed store keeps the typed text selected; a failure
    // tells the user its reason unless silent.
    bool notifyCommitValue(bool silent) override;
    QMenu* buildContextMenu() override;

    QPushButton* getCalendarButton() const { return m_pButton; }
    // Null until the first opening.
    UI_CalendarView* getCalendarView() const { return m_pCalendar; }

public slots:
    virtual void popupCalendar();
    // Puts today's date as the whole text; it is committed like typed text.
    void sl_insertDate();
    void onContentsMoving(int x, int y);
    void showPopupButton();
    void hidePopupButton();

protected:
    // Opens the calendar at the date text (the engine's proposal when it is
    // empty) below the field.
    void openCalendar(QString date, bool flag);
    // The shown form of a date: "dd.MM", or "dd.MM.yyyy" for dates with a
    // year.
    QString dateText(const QDate& date) const;

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void initPopupButton();

    UI_CalendarView* m_pCalendar = nullptr;
    // The strip lives beside the field in the field's parent, which may
    // delete it first.
    QPointer<QPushButton> m_pButton;
    OpenCalendarButtonStyle* m_pButtonStyle;
};
