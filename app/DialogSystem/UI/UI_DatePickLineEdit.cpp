/*
 * Adds a calendar to the single-line date field. A flat button strip sits in the field's parent
 * just below the field, appears while the field has focus, and opens a calendar view that returns
 * its choice through setNewDate. Text is read and written as day.month or day.month.year,
 * depending on the control's short-date flag; the year of a short date comes from the data
 * manager. Commits wrap the line field's own commit, so a failure shows its reason and keeps the
 * user in the field.
 */
#include "app/DialogSystem/UI/UI_DatePickLineEdit.h"

#include "app/Core/DataManagement.h"
#include "app/Core/MacSystemException.h"
#include "app/Core/MessageBox.h"
#include "app/DialogSystem/UI/OpenCalendarButtonStyle.h"
#include "app/DialogSystem/UI/UI_CalendarView.h"
#include "app/DialogSystem/UI/UI_TextFieldMenu.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_EditDateControl.h"
#include "base/WzqException.h"
#include "datamodel/model/DataManager.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

#include <exception>

namespace {

// The strip sits kStripGap pixels below the field's bottom edge and is kStripHeight pixels tall.
// Example: a field at (10, 20) sized 100 by 24 puts the strip at (10, 47), sized 100 by 8.
constexpr int kStripHeight = 8;
constexpr int kStripGap = 3;

}  // namespace

UI_DatePickLineEdit::UI_DatePickLineEdit(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_EditLineControl(control, parent, name), m_pButtonStyle(new OpenCalendarButtonStyle) {
    setWhatsThis(QStringLiteral("Datumsfeld"));
    initPopupButton();
}

UI_DatePickLineEdit::~UI_DatePickLineEdit() {
    if (m_pButton) m_pButton->hide();
    // The QPointer is null when the parent has already deleted the strip, and deleting null does
    // nothing. The style is deleted after the button, which still refers to it.
    delete m_pButton.data();
    delete m_pButtonStyle;
}

bool UI_DatePickLineEdit::isShortDate() const {
    // A control that is not date-based counts as a date with a year.
    const auto* date = dynamic_cast<const ADL_DateControlBase*>(getADLControl());
    return date && date->isShortDate();
}

int UI_DatePickLineEdit::defaultYear(int month) {
    return cDataManagement::theInstance()->GetDataManager().getSchemaContext().getDefaultYear(
        static_cast<std::uint16_t>(month));
}

QDate UI_DatePickLineEdit::parseDateText(const QString& text) const {
    const QStringList parts = text.split(QLatin1Char('.'));
    // A missing or non-numeric part counts as 0, which makes no date.
    const auto number = [&parts](int index) {
        bool ok = false;
        const int value = parts.value(index).toInt(&ok, 10);
        return ok ? value : 0;
    };
    // The month is read first because a short date's year depends on it. Example: short "5.3"
    // gives day 5, month 3 and year defaultYear(3), while long "5.3.2020" gives 5 March 2020.
    // Parts after the third are ignored.
    const int month = number(1);
    return QDate(isShortDate() ? defaultYear(month) : number(2), month, number(0));
}

QString UI_DatePickLineEdit::dateText(const QDate& date) const {
    return date.toString(isShortDate() ? QStringLiteral("dd.MM") : QStringLiteral("dd.MM.yyyy"));
}

// --- the strip ---------------------------------------------------------------------

void UI_DatePickLineEdit::initPopupButton() {
    // A child of the parent, not of the field, so it can lie outside the field's rectangle. The
    // parent may still be null here, which showPopupButton handles.
    m_pButton = new QPushButton(parentWidget());
    m_pButton->setObjectName(QStringLiteral("OpenCalendarButton"));
    m_pButton->raise();
    m_pButton->hide();
    // NoFocus keeps a click on the strip from taking focus away from the field, which would hide
    // the strip and commit.
    m_pButton->setFocusPolicy(Qt::NoFocus);
    m_pButton->setStyle(m_pButtonStyle);
    m_pButton->setFlat(false);
    m_pButton->setToolTip(QStringLiteral("Kalender einblenden"));
    connect(m_pButton, &QPushButton::clicked, this, &UI_DatePickLineEdit::popupCalendar);
}

void UI_DatePickLineEdit::showPopupButton() {
    if (!m_pButton) return;
    // The field may have moved into its dialog since it was made.
    if (m_pButton->parentWidget() != parentWidget()) m_pButton->setParent(parentWidget());
    if (!m_pButton->parentWidget()) return;
    const QRect strip(geometry().left(), geometry().top() + height() + kStripGap, width(), kStripHeight);
    // paintEvent calls this on every repaint while the field has focus; returning when nothing
    // changed avoids resizing and raising the strip each time.
    if (m_pButton->isVisible() && m_pButton->geometry() == strip) return;
    m_pButton->setFixedSize(strip.size());
    m_pButton->move(strip.topLeft());
    m_pButton->raise();
    m_pButton->show();
}

void UI_DatePickLineEdit::hidePopupButton() {
    if (m_pButton) m_pButton->hide();
}

void UI_DatePickLineEdit::onContentsMoving(int, int) {
    if (!m_pButton || !m_pButton->isVisible()) return;
    // A table scrolled the field partly out of sight.
    if (visibleRegion().boundingRect() != rect()) hidePopupButton();
}

// --- the calendar ------------------------------------------------------------------

void UI_DatePickLineEdit::popupCalendar() { openCalendar(text(), true); }

void UI_DatePickLineEdit::openCalendar(QString date, bool flag) {
    if (date.isEmpty()) {
        // An empty field opens the calendar at the date the engine proposes for this control.
        if (DialogSystem* engine = getDialogSystem()) date = Encoding::toQString(engine->getPreviousDate(getADLControl()));
    }
    // One calendar view is made on the first opening, with the field as its parent, and is reused
    // after that with only its start date reset.
    if (m_pCalendar)
        m_pCalendar->setOriginalDate(date);
    else
        m_pCalendar = new UI_CalendarView(this, date);
    m_pCalendar->showCalendarDialog(mapToGlobal(QPoint(0, height())), flag);
}

void UI_DatePickLineEdit::setNewDate(const QString& date, bool) { setText(date); }

void UI_DatePickLineEdit::sl_insertDate() { setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))); }

// --- commit ------------------------------------------------------------------------

bool UI_DatePickLineEdit::notifyCommitValue(bool silent) {
    std::string reason;
    // Only these three exception kinds are caught. A normal return, true or false, passes straight
    // through, and any other exception leaves this method.
    try {
        return UI_EditLineControl::notifyCommitValue(silent);
    } catch (const xWzqException& failure) {
        reason = failure.what();
    } catch (const MacSystemException& failure) {
        reason = failure.getMessage();
    } catch (const std::exception& failure) {
        reason = failure.what();
    }
    // Nothing was stored: the typed date stays for the user to see.
    selectCtrl();
    if (!silent) JVX_MessageBox::Ok(reason, QMessageBox::Critical, this);
    return false;
}

// --- menu and keys -----------------------------------------------------------------

QMenu* UI_DatePickLineEdit::buildContextMenu() {
    QMenu* menu = UI_EditLineControl::buildContextMenu();
    if (!menu) return nullptr;
    // value(0) gives null on an empty menu, and inserting before null appends, so the two date
    // entries go first or stand alone.
    QAction* first = menu->actions().value(0);
    auto* insertDate = new QAction(TextFieldMenu::menuText("Füge aktuelles &Datum ein"), menu);
    insertDate->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_D));
    connect(insertDate, &QAction::triggered, this, &UI_DatePickLineEdit::sl_insertDate);
    auto* calendar = new QAction(TextFieldMenu::menuText("Kalender einblenden"), menu);
    calendar->setShortcut(QKeySequence(Qt::ALT + Qt::Key_Down));
    connect(calendar, &QAction::triggered, this, &UI_DatePickLineEdit::popupCalendar);
    menu->insertActions(first, {insertDate, calendar});
    return menu;
}

bool UI_DatePickLineEdit::event(QEvent* e) {
    // The line field passes Up and Down on before its key handling.
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        // Alt alone is required: Alt+Shift+Down is not caught here and goes on to the line field.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
            popupCalendar();
            return true;
        }
    }
    return UI_EditLineControl::event(e);
}

void UI_DatePickLineEdit::keyPressEvent(QKeyEvent* event) {
    // After restoring the text, Escape still goes on to the checks below and to the line field's
    // own handling.
    if (event->key() == Qt::Key_Escape) sl_undo();
    if (processNextCtrlKeyEvent(event)) return;
    const Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Any of Shift, Control, Alt or Meta held with D inserts the date; a bare D is typed as
    // normal.
    if (event->key() == Qt::Key_D && (event->modifiers() & held)) {
        sl_insertDate();
        return;
    }
    UI_EditLineControl::keyPressEvent(event);
}

void UI_DatePickLineEdit::paintEvent(QPaintEvent* event) {
    UI_EditLineControl::paintEvent(event);
    if (hasFocus()) showPopupButton();
}

void UI_DatePickLineEdit::focusInEvent(QFocusEvent* event) {
    UI_EditLineControl::focusInEvent(event);
    showPopupButton();
}

void UI_DatePickLineEdit::focusOutEvent(QFocusEvent* event) {
    // The strip hides on every loss of focus, but switching windows or opening a popup, such as
    // the calendar or a menu, does not commit the text.
    leaveWithoutCommit(event);
    hidePopupButton();
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
    // Picking a day in the own calendar is no leave.
    if (m_pCalendar && QApplication::focusWidget() == m_pCalendar) return;
    commitOrStay();
}
