/*
 * Implements the popup date picker of a date field. The view is both the day grid and the owner of
 * a frameless popup dialog built around it, with month buttons, and year buttons when dates are
 * not short, in a header above. The constructor parses the field's text, builds the popup and
 * selects the day; showCalendarDialog parses the opening text again each time it opens. Every
 * change of day goes through setDay, which checks allowed, updates the caption and buttons, and
 * refits the popup because the number of week rows varies. Mouse presses on the popup are filtered
 * into pressAt; a double click or an unhandled key accepts, and Escape, Alt or a press outside the
 * popup rejects and restores the opening text.
 */
#include "app/DialogSystem/UI/UI_CalendarView.h"

#include "app/DialogSystem/UI/UI_DatePickLineEdit.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/JVXDialog.h"
#include "app/QtExtensions/JVXFonts.h"
#include "app/QtExtensions/PixmapManager.h"

#include <QBitmap>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <qdrawutil.h>

#include <algorithm>

namespace {

// One column for the week number plus seven day columns.
constexpr int kColumns = 8;
// The button size is used both for the buttons and for the width estimate in sizeHint.
constexpr int kButtonWidth = 25;
constexpr int kButtonHeight = 17;

const QLocale& german() {
    // German names and formats regardless of the system locale.
    static const QLocale locale(QLocale::German, QLocale::Germany);
    return locale;
}

QDate firstOfMonth(const QDate& day) { return QDate(day.year(), day.month(), 1); }

}  // namespace

// The field is the parent and must not be null, because stringToDate uses it without a check. The
// date is parsed before setupCalendarDialog, which shows it in the caption, and the size is fixed
// after it, because sizeHint counts the year buttons made there.
UI_CalendarView::UI_CalendarView(UI_DatePickLineEdit* field, const QString& openingText)
    : QFrame(field), m_font(JVXFonts::theInstance()->getFont(QStringLiteral("DatePicker"))), m_openingText(openingText),
      m_pField(field) {
    setFrameStyle(QFrame::NoFrame);
    m_date = stringToDate(openingText);
    setupCalendarDialog();
    setFixedSize(sizeHint());
    setFocusPolicy(Qt::WheelFocus);
    setDay(m_date);
}

QString UI_CalendarView::weekdayName(int day) {
    QString name = german().dayName(day, QLocale::ShortFormat);
    // "Mo." reads "Mo" in a calendar's head.
    if (name.endsWith(QLatin1Char('.'))) name.chop(1);
    return name;
}

QString UI_CalendarView::monthCaption(const QDate& date) { return german().toString(date, QStringLiteral("MMMM yyyy")); }

bool UI_CalendarView::isShortDate() const { return m_pField && m_pField->isShortDate(); }

bool UI_CalendarView::allowed(const QDate& day) const {
    // With short dates only days in the year that defaultYear gives for their month are allowed,
    // so navigation cannot leave that year.
    return day.isValid() && (!isShortDate() || day.year() == UI_DatePickLineEdit::defaultYear(day.month()));
}

QDate UI_CalendarView::stringToDate(const QString& text) const {
    const QDate date = m_pField->parseDateText(text);
    // Text that cannot be parsed falls back to 1 January of the default year for January.
    return date.isValid() ? date : QDate(UI_DatePickLineEdit::defaultYear(1), 1, 1);
}

// --- geometry ----------------------------------------------------------------------

int UI_CalendarView::getNoOfRows(const QDate& anyDayOfMonth) {
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), and the first row holds 8 - firstWeekday days,
    // so rest counts the days after the first row: 31 days starting on a Sunday give rest 30 and 4
    // + 1 + 1 = 6 rows, while 28 days starting on a Monday give rest 21 and 4 rows.
    const int days = anyDayOfMonth.daysInMonth();
    const int firstWeekday = firstOfMonth(anyDayOfMonth).dayOfWeek();
    const int rest = days + firstWeekday - 8;
    return rest / 7 + 1 + (rest % 7 != 0 ? 1 : 0);
}

int UI_CalendarView::getNoOfRows() const { return getNoOfRows(m_date); }

int UI_CalendarView::getHeightForWeekDays() const {
    // The weekday row is the font height plus one, times 1.2, truncated: a height of 13 gives 16.
    return static_cast<int>((QFontMetrics(m_font).height() + 1) * 1.2);
}

int UI_CalendarView::getHeightForWeeks() const {
    const int rows = getNoOfRows();
    // 5 rows with a font height of 13 give 25 + 1.5 * 5 * 14 = 130.
    return static_cast<int>(rows * rows + 1.5 * rows * (QFontMetrics(m_font).height() + 1));
}

QSize UI_CalendarView::sizeHint() const {
    const QFontMetrics metrics(m_font);
    // The short name of weekday 3 serves as the sample width of a column.
    const int weekday = metrics.horizontalAdvance(weekdayName(3));
    // "Dezember 9999" is taken as the widest caption.
    const int caption = metrics.horizontalAdvance(QStringLiteral("Dezember 9999"));
    // Four buttons with year buttons, else two; m_pPrevYear is null until setupCalendarDialog has
    // run.
    const int buttons = kButtonWidth * (m_pPrevYear ? 4 : 2);
    // Caption plus buttons is rounded down to a multiple of the column count and one column step
    // is added: 190 gives 184 + 8 = 192, which wins over 8 weekday widths of 18 (144).
    const int width = std::max(kColumns * weekday, kColumns * ((caption + buttons) / kColumns) + kColumns);
    return QSize(width, getHeightForWeeks() + getHeightForWeekDays());
}

void UI_CalendarView::fitSizes() {
    setFixedSize(sizeHint());
    if (!m_pPopup || !m_pHeader) return;
    // The popup holds the header and the view, plus 4 pixels for the frame's 2-pixel line on each
    // side.
    m_pPopup->setFixedSize(width() + 4, m_pHeader->sizeHint().height() + height() + 4);
}

void UI_CalendarView::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    // The size is fitted again whenever the view is shown.
    fitSizes();
}

// --- the popup window -----------------------------------------------------------------

QPushButton* UI_CalendarView::makeNavigationButton(const char* name, const char* picture) {
    // Created on the frame and moved into the header later.
    auto* button = new QPushButton(m_pFrame);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    // No focus, so the keyboard stays with the view.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setFixedSize(kButtonWidth, kButtonHeight);
    // Without the picture the button stays blank.
    if (QPixmap* pixmap = PixmapManager::theInstance()->getPixmap(picture)) {
        button->setIcon(QIcon(*pixmap));
        button->setIconSize(pixmap->size());
    }
    return button;
}

void UI_CalendarView::setupCalendarDialog() {
    // Parented to the field; the Qt::Popup flag gives it popup window behaviour.
    m_pPopup = new JVXDialog(m_pField, Qt::Popup | Qt::FramelessWindowHint);
    m_pPopup->setObjectName(QStringLiteral("PopupCalendar"));
    m_pPopup->setModal(false);
    m_pPopup->setFont(m_font);
    // The filter routes mouse presses on the popup into pressAt.
    m_pPopup->installEventFilter(this);
    auto* grid = new QGridLayout(m_pPopup);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    m_pFrame = new QFrame(m_pPopup);
    m_pFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_pFrame->setLineWidth(2);
    grid->addWidget(m_pFrame);

    // With short dates no year buttons are made; those pointers stay null, and the code below
    // checks them before use.
    const bool withYear = !isShortDate();
    if (withYear) m_pPrevYear = makeNavigationButton("PrevYear", "datepick_year_prev");
    m_pPrevMonth = makeNavigationButton("PrevMonth", "datepick_month_prev");
    m_pNextMonth = makeNavigationButton("NextMonth", "datepick_month_next");
    if (withYear) m_pNextYear = makeNavigationButton("NextYear", "datepick_year_next");
    m_pMonthName = new QLabel(monthCaption(m_date), m_pFrame);
    m_pMonthName->setObjectName(QStringLiteral("MonthName"));
    m_pMonthName->setAlignment(Qt::AlignCenter);

    auto* column = new QVBoxLayout(m_pFrame);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pHeader = new QWidget(m_pFrame);
    auto* header = new QHBoxLayout(m_pHeader);
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(0);
    if (m_pPrevYear) header->addWidget(m_pPrevYear);
    header->addWidget(m_pPrevMonth);
    header->addStretch();
    header->addWidget(m_pMonthName);
    header->addStretch();
    header->addWidget(m_pNextMonth);
    if (m_pNextYear) header->addWidget(m_pNextYear);
    // The buttons and the caption were created on the frame and are moved into the header here.
    for (QPushButton* button : {m_pPrevYear, m_pPrevMonth, m_pNextMonth, m_pNextYear})
        if (button) button->setParent(m_pHeader);
    m_pMonthName->setParent(m_pHeader);
    column->addWidget(m_pHeader);
    // The view leaves the field it was constructed on and goes into the frame below the header.
    setParent(m_pFrame);
    column->addWidget(this);
    // This shows the view itself; the popup stays hidden until showCalendarDialog.
    show();

    connect(m_pPrevMonth, &QPushButton::clicked, this, &UI_CalendarView::prevMonth);
    connect(m_pNextMonth, &QPushButton::clicked, this, &UI_CalendarView::nextMonth);
    if (m_pPrevYear) connect(m_pPrevYear, &QPushButton::clicked, this, &UI_CalendarView::prevYear);
    if (m_pNextYear) connect(m_pNextYear, &QPushButton::clicked, this, &UI_CalendarView::nextYear);
}

void UI_CalendarView::showCalendarDialog(const QPoint& position, bool flag) {
    // The flag is handed back to the field on accept and on reject.
    m_flag = flag;
    // Each opening starts from the opening text, not from the day browsed last.
    m_date = stringToDate(m_openingText);
    m_pMonthName->setText(monthCaption(m_date));
    // With short dates, January and December disable the month button that would leave the year.
    m_pPrevMonth->setEnabled(!(isShortDate() && m_date.month() == 1));
    m_pNextMonth->setEnabled(!(isShortDate() && m_date.month() == 12));
    fitSizes();
    // A null point keeps the popup's previous position.
    if (!position.isNull()) m_pPopup->move(position);
    m_pPopup->show();
    m_pPopup->update();
    update();
    setFocusPolicy(Qt::WheelFocus);
    // Focus goes to the view so that keys reach keyPressEvent.
    setFocus(Qt::PopupFocusReason);
}

// --- choosing ------------------------------------------------------------------------

void UI_CalendarView::setDay(const QDate& day) {
    // A day that is not allowed changes nothing, not even the buttons.
    if (!allowed(day)) return;
    m_pPrevMonth->setEnabled(!(isShortDate() && day.month() == 1));
    m_pNextMonth->setEnabled(!(isShortDate() && day.month() == 12));
    m_date = day;
    m_pMonthName->setText(QStringLiteral("   ") + monthCaption(m_date) + QStringLiteral("   "));
    // A month of more or fewer weeks changes the calendar's height.
    fitSizes();
    update();
}

// Navigation lands on the first of the target month: from 17 March, prevMonth gives 1 February.
void UI_CalendarView::prevMonth() { setDay(firstOfMonth(m_date).addMonths(-1)); }
void UI_CalendarView::nextMonth() { setDay(firstOfMonth(m_date).addMonths(1)); }
void UI_CalendarView::prevYear() { setDay(firstOfMonth(m_date).addYears(-1)); }
void UI_CalendarView::nextYear() { setDay(firstOfMonth(m_date).addYears(1)); }

void UI_CalendarView::acceptDay() {
    // Always written as dd.MM.yyyy, also for short dates.
    m_pField->setNewDate(m_date.toString(QStringLiteral("dd.MM.yyyy")), m_flag);
    m_pPopup->hide();
    m_pField->setFocus(Qt::PopupFocusReason);
}

void UI_CalendarView::rejectDay() {
    // Rejecting hands the unchanged opening text back to the field.
    m_pField->setNewDate(m_openingText, m_flag);
    m_pPopup->hide();
    m_pField->setFocus(Qt::PopupFocusReason);
}

void UI_CalendarView::moveBy(const QDate& day) {
    // The allowed check comes first; setDay is called only for a different day.
    if (!allowed(day)) return;
    if (day != m_date) setDay(day);
}

// --- painting --------------------------------------------------------------------------

void UI_CalendarView::paintEvent(QPaintEvent*) {
    if (m_pPopup) {
        // The popup's corners stay open, so it looks rounded.
        QBitmap mask(m_pPopup->size());
        // color1 keeps a pixel and color0 cuts it out, so only the four corner pixels are removed.
        mask.fill(Qt::color1);
        QPainter corners(&mask);
        corners.setPen(Qt::color0);
        const int right = m_pPopup->width() - 1;
        const int bottom = m_pPopup->height() - 1;
        corners.drawPoints(QPolygon({QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)}));
        corners.end();
        m_pPopup->setMask(mask);
    }
    QPainter painter(this);
    painter.setFont(m_font);
    qDrawShadeLine(&painter, 0, 1, width(), 1, palette(), true);

    const int header = getHeightForWeekDays();
    const int columnWidthNow = columnWidth();
    // Column 0 is the week-number column, so the headings start at column 1, which is Monday.
    for (int column = 1; column < kColumns; ++column)
        painter.drawText(QRect(QPoint(column * columnWidthNow + 1, 2), QPoint((column + 1) * columnWidthNow, header)),
                         Qt::AlignHCenter, weekdayName(column));

    QFont weekFont = m_font;
    weekFont.setWeight(QFont::Light);
    // Week numbers use a font one point smaller; max keeps the size at least 1 even when the font
    // reports -1 for its point size.
    weekFont.setPointSize(std::max(1, m_font.pointSize() - 1));
    const QDate first = firstOfMonth(m_date);
    // Starts at the Monday of the first week: when the first is a Wednesday (3), the grid begins
    // two days earlier.
    QDate running = first.addDays(1 - first.dayOfWeek());
    const int rowHeightNow = rowHeight();
    int top = header + 6;
    int lower = header + rowHeightNow + 5;
    for (int row = 0; row < getNoOfRows(); ++row) {
        for (int column = 0; column < kColumns; ++column) {
            // The week number of the row's Monday is drawn without advancing the running day.
            if (column == 0) {
                painter.save();
                painter.setPen(JVXColors::getDatePickerForegroundColor());
                painter.setFont(weekFont);
                painter.drawText(QRect(QPoint(4, top), QPoint(4 + columnWidthNow - 1, lower)), Qt::AlignLeft | Qt::AlignTop,
                                 QString::number(running.weekNumber()));
                painter.restore();
                continue;
            }
            painter.save();
            // Columns 6 and 7 are Saturday and Sunday.
            QColor background = column >= 6 ? JVXColors::getDatePickerWeekendBackgroundColor()
                                             : JVXColors::getDatePickerWeekdaysBackgroundColor();
            // The selected day keeps the selection colour even when it lies in another month.
            if (running == m_date) {
                background = JVXColors::getDatePickerSelectionColor();
            } else if (running.month() != m_date.month()) {
                background = JVXColors::getDatePickerOtherMonthBackgroundColor();
                painter.setPen(JVXColors::getDatePickerOtherMonthForegroundColor());
            }
            painter.fillRect(QRect(QPoint(column * columnWidthNow + 1, top - 3), QPoint((column + 1) * columnWidthNow - 1, lower - 4)),
                             background);
            painter.drawText(QRect(QPoint(column * columnWidthNow + 4, top), QPoint((column + 1) * columnWidthNow + 3, lower)),
                             Qt::AlignLeft | Qt::AlignTop, QString::number(running.day()));
            painter.restore();
            // The running day advances only in day columns, seven times per row.
            running = running.addDays(1);
        }
        top += rowHeightNow;
        lower += rowHeightNow;
    }
}

// --- mouse and keys ------------------------------------------------------------------

void UI_CalendarView::pressAt(const QPoint& point, bool doubleClick) {
    // A double click inside the view accepts the current day first; the single-press handling
    // below still runs after that.
    const bool inside = rect().contains(point);
    if (doubleClick && inside) acceptDay();
    const QPoint inPopup = mapTo(m_pPopup, point);
    // A press that maps outside the popup's rectangle rejects.
    if (!m_pPopup->rect().contains(inPopup)) {
        rejectDay();
        return;
    }
    if (inside) {
        // The rows as painted: each starts 3 pixels above its day numbers.
        const int fromFirstRow = point.y() - (getHeightForWeekDays() + 3);
        // Presses in the week-number column are ignored.
        const int column = point.x() / columnWidth();
        if (fromFirstRow < 0 || column == 0) return;
        const int row = fromFirstRow / rowHeight();
        const QDate first = firstOfMonth(m_date);
        // When the first is a Wednesday (3), column 5 in row 1 gives first + 2 + 7, the 10th;
        // column 1 in row 0 gives a day of the previous month, which setDay takes if it is
        // allowed.
        const QDate day = first.addDays(column - first.dayOfWeek() + 7 * row);
        if (day != m_date) setDay(day);
        return;
    }
    // Presses inside the popup but outside the view are checked against the header buttons, and
    // animateClick emits clicked as for a real click.
    for (QPushButton* button : {m_pPrevYear, m_pPrevMonth, m_pNextMonth, m_pNextYear}) {
        if (button && QRect(button->mapTo(m_pPopup, QPoint(0, 0)), button->size()).contains(inPopup)) {
            button->animateClick(100);
            return;
        }
    }
}

void UI_CalendarView::mousePressEvent(QMouseEvent* event) { pressAt(event->pos(), false); }

void UI_CalendarView::mouseDoubleClickEvent(QMouseEvent* event) { pressAt(event->pos(), true); }

bool UI_CalendarView::eventFilter(QObject* watched, QEvent* event) {
    // Presses on the popup are consumed here, so the popup itself never handles them.
    if (watched == m_pPopup && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Popup coordinates are mapped into the view's coordinates before pressAt.
        pressAt(mapFrom(m_pPopup, mouse->pos()), event->type() == QEvent::MouseButtonDblClick);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

void UI_CalendarView::keyPressEvent(QKeyEvent* event) {
    // True only for Ctrl alone, with no other modifier.
    const bool controlOnly = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Alt: rejectDay(); break;
    // Pressing Ctrl by itself is ignored, so it does not accept.
    case Qt::Key_Control: break;
    case Qt::Key_Left: moveBy(m_date.addDays(-1)); break;
    case Qt::Key_Right: moveBy(m_date.addDays(1)); break;
    case Qt::Key_Up: moveBy(m_date.addDays(-7)); break;
    case Qt::Key_Down: moveBy(m_date.addDays(7)); break;
    // PageUp moves by a month, Ctrl+PageUp by a year; both go through the allowed check in moveBy.
    case Qt::Key_PageUp: moveBy(controlOnly ? m_date.addYears(-1) : m_date.addMonths(-1)); break;
    case Qt::Key_PageDown: moveBy(controlOnly ? m_date.addYears(1) : m_date.addMonths(1)); break;
    case Qt::Key_Home:
        if (controlOnly)
            setDay(QDate(m_date.year(), 1, 1));
        else
            moveBy(firstOfMonth(m_date));
        break;
    case Qt::Key_End:
        if (controlOnly)
            setDay(QDate(m_date.year(), 12, 31));
        else
            moveBy(QDate(m_date.year(), m_date.month(), m_date.daysInMonth()));
        break;
    // Every other key, Return and letters included, accepts the current day.
    default: acceptDay();
    }
}
