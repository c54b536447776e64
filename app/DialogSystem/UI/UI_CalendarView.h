#pragma once
// The month calendar a date field opens below itself: a frameless popup
// with the month and year between buttons for the previous and next month
// (and year, for dates with a year), and a grid of weeks headed by German
// weekday names with the ISO week number in the first column. The user
// picks a day with the mouse or the keys; accepting writes it into the
// field as "dd.MM.yyyy", rejecting restores the text the field had when
// the calendar opened. For dates without a year the calendar stays in the
// tax data's year of each month.

#include <QDate>
#include <QFont>
#include <QFrame>
#include <QString>

class JVXDialog;
class QLabel;
class QPushButton;
class UI_DatePickLineEdit;

class UI_CalendarView : public QFrame {
    Q_OBJECT
public:
    UI_CalendarView(UI_DatePickLineEdit* field, const QString& openingText);

    // The text an opening again starts from and a rejection restores.
    void setOriginalDate(const QString& text) { m_openingText = text; }
    const QString& getOriginalDate() const { return m_openingText; }
    // Shows the popup at the global position (none for (0, 0)); the flag
    // goes back to the field with the chosen date.
    void showCalendarDialog(const QPoint& position, bool flag);
    // The day of a text "d.M.yyyy" (for short dates "d.M", the year the
    // tax data gives the month); 1 January of that year for anything else.
    QDate stringToDate(const QString& text) const;
    // Selects the day; a short-date calendar refuses a day outside the tax
    // data's year of its month.
    void setDay(const QDate& day);
    const QDate& getDate() const { return m_date; }
    void acceptDay();
    void rejectDay();

    // Week rows of the selected month (4 to 6).
    int getNoOfRows() const;
    static int getNoOfRows(const QDate& anyDayOfMonth);
    int getHeightForWeekDays() const;
    int getHeightForWeeks() const;
    QSize sizeHint() const override;

    JVXDialog* getPopupWindow() const { return m_pPopup; }
    QLabel* getMonthCaption() const { return m_pMonthName; }
    QPushButton* getPrevMonthButton() const { return m_pPrevMonth; }
    QPushButton* getNextMonthButton() const { return m_pNextMonth; }
    QPushButton* getPrevYearButton() const { return m_pPrevYear; }
    QPushButton* getNextYearButton() const { return m_pNextYear; }

    // The weekday header's text of a day (1 Monday .. 7 Sunday) and a
    // month's name: German whatever the process locale says.
    static QString weekdayName(int day);
    static QString monthCaption(const QDate& date);

public slots:
    void nextMonth();
    void prevMonth();
    void nextYear();
    void prevYear();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // Presses on the popup window outside the calendar close it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isShortDate() const;
    // Whether a short-date calendar may show the day.
    bool allowed(const QDate& day) const;
    void setupCalendarDialog();
    QPushButton* makeNavigationButton(const char* name, const char* picture);
    void fitSizes();
    // A press at the point in calendar coordinates.
    void pressAt(const QPoint& point, bool doubleClick);
    void moveBy(const QDate& day);
    int columnWidth() const { return width() / 8; }
    int rowHeight() const { return getHeightForWeeks() / getNoOfRows(); }

    QFont m_font;
    QDate m_date;
    QString m_openingText;
    JVXDialog* m_pPopup = nullptr;
    QFrame* m_pFrame = nullptr;
    QWidget* m_pHeader = nullptr;
    QPushButton* m_pPrevMonth = nullptr;
    QPushButton* m_pNextMonth = nullptr;
    QPushButton* m_pPrevYear = nullptr;
    QPushButton* m_pNextYear = nullptr;
    QLabel* m_pMonthName = nullptr;
    UI_DatePickLineEdit* m_pField;
    bool m_flag = true;
};
