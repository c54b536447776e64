/*
 * Edits a start and an end date in one masked line edit and keeps the shown text in step with the
 * dialog control's pair of dates. notifyValueChanged reads a two-entry container of dates and
 * passes both dates to setDateRange. setDateRange writes "from - to" and records the shown text as
 * the control's default value. Typed text is split by halves() and each half is read through
 * parseHalf. setNewDate replaces one half with a calendar choice and writes both halves again.
 * popupCalendar and the Tab handling in event() use the position of the first "-" to tell the
 * start half from the end half.
 */
#include "app/DialogSystem/UI/UI_EditDateRangeControl.h"

#include "app/DialogSystem/controls/ADL_Control.h"
#include "datamodel/values/DMContainerType.h"
#include "datamodel/values/DataType.h"
#include "services/DMDate.h"
#include "services/Encoding.h"

#include <QKeyEvent>

namespace {

const QString kSeparator = QStringLiteral(" - ");

QDate toQDate(const DMDate& date) {
    return QDate(static_cast<int>(date.Year()), static_cast<int>(date.Month()), static_cast<int>(date.DayOfMonth()));
}

}  // namespace

UI_EditDateRangeControl::UI_EditDateRangeControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_DatePickLineEdit(control, parent, name) {
    setObjectName(QStringLiteral("UI_EditDateRangeControl"));
    setWhatsThis(QStringLiteral("Zeitraumfeld"));
    // In a Qt input mask "0" requires a digit and "9" allows one, and ";_" makes "_" the blank
    // shown in empty places.
    setInputMask(isShortDate() ? QStringLiteral("09.09. - 09.09.;_") : QStringLiteral("09.09.0099 - 09.09.0099;_"));
}

bool UI_EditDateRangeControl::initStyle(int scaleX, int scaleY) {
    UI_DatePickLineEdit::initStyle(scaleX, scaleY);
    // The long form "dd.MM.yyyy - dd.MM.yyyy" is 10 + 3 + 10 = 23 characters.
    setMaxLength(isShortDate() ? 13 : 23);
    return true;
}

void UI_EditDateRangeControl::notifyValueChanged() {
    ADL_Control* control = getADLControl();
    if (!control || !control->isVisible()) return;
    const DataType value = control->getControlData();
    if (!value.valid() || value.getType() != DataType::CONTAINER) return;
    const DMContainerType pair = value.getContainer();
    // The pair must have exactly two entries, read at 1 and 2, and the entry at 2 must be a date.
    if (pair.size() != 2 || pair.getConstRef(2).getType() != DataType::DATE) return;
    const DMDate from = pair.getConstRef(1).getDate();
    const DMDate to = pair.getConstRef(2).getDate();
    // If either date is empty, the text stays as it is.
    if (from.isEmpty() || to.isEmpty()) return;
    setDateRange(from, to);
}

void UI_EditDateRangeControl::setDateRange(const DMDate& from, const DMDate& to) {
    // setText drops the selection, so its start, length and presence are taken first.
    const int oldStart = selectionStart();
    const int selectedLength = selectedText().size();
    const bool selected = hasSelectedText();
    const QString before = text();
    setText(dateText(toQDate(from)) + kSeparator + dateText(toQDate(to)));
    const QString shown = text();
    if (ADL_Control* control = getADLControl()) control->setDefaultValue(Encoding::fromQString(shown).c_str());
    // The selection comes back, one character longer, only when the text did not change. With no
    // selection the cursor goes to the start. A changed text with a selection keeps whatever
    // setText left.
    if (selected && shown == before)
        setSelection(oldStart, selectedLength + 1);
    else if (!selected)
        home(false);
}

// For example "dd.MM.yyyy - dd.MM.yyyy" becomes "dd.MM.yyyy-dd.MM.yyyy" and then splits into two
// halves. A text without "-" gives one part.
QStringList UI_EditDateRangeControl::halves() const {
    QString compact = text();
    compact.remove(QLatin1Char(' '));
    return compact.split(QLatin1Char('-'));
}

bool UI_EditDateRangeControl::cursorInStart() const {
    const int dash = text().indexOf(QLatin1Char('-'));
    return dash >= 0 && cursorPosition() <= dash;
}

// An unreadable half gives a default-constructed DMDate.
DMDate UI_EditDateRangeControl::parseHalf(const QString& half) const {
    const QDate date = parseDateText(half);
    if (!date.isValid()) return DMDate();
    return DMDate(static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.year()));
}

void UI_EditDateRangeControl::setNewDate(const QString& date, bool isStart) {
    const QStringList parts = halves();
    if (parts.size() != 2) return;
    DMDate from = parseHalf(parts[0]);
    DMDate to = parseHalf(parts[1]);
    // The calendar's text is tried as "dd.MM.yyyy" first. Any other form goes through parseHalf,
    // like a typed half.
    const QDate chosen = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    const DMDate picked = chosen.isValid() ? DMDate(static_cast<unsigned>(chosen.day()), static_cast<unsigned>(chosen.month()),
                                                    static_cast<unsigned>(chosen.year()))
                                           : parseHalf(date);
    (isStart ? from : to) = picked;
    setDateRange(from, to);
}

void UI_EditDateRangeControl::popupCalendar() {
    const QStringList parts = halves();
    // With fewer than two halves no calendar opens.
    if (parts.size() < 2) return;
    const bool start = cursorInStart();
    openCalendar(start ? parts[0] : parts[1], start);
}

bool UI_EditDateRangeControl::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        const int dash = text().indexOf(QLatin1Char('-'));
        // Tab in the start half moves the cursor just past the dash and is consumed, so focus
        // stays in the field. Tab in the end half goes on to the base class and leaves the field.
        if (key->key() == Qt::Key_Tab && dash >= 0 && cursorPosition() <= dash) {
            setCursorPosition(dash + 1);
            return true;
        }
        if (key->key() == Qt::Key_Backtab && dash >= 0 && cursorPosition() > dash) {
            setCursorPosition(0);
            return true;
        }
    }
    return UI_DatePickLineEdit::event(e);
}
