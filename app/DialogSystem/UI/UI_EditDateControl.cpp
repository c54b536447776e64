/*
 * The date field of the dialog controls, built on the calendar line field. It limits the input
 * length to the date format, shows the control's stored date, and turns a typed comma into a full
 * stop.
 */
#include "app/DialogSystem/UI/UI_EditDateControl.h"

#include "app/DialogSystem/controls/ADL_Control.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QDate>
#include <QKeyEvent>

UI_EditDateControl::UI_EditDateControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_DatePickLineEdit(control, parent, name) {
    setObjectName(QStringLiteral("UI_EditDateControl"));
    setWhatsThis(QStringLiteral("Datumsfeld"));
}

bool UI_EditDateControl::initStyle(int scaleX, int scaleY) {
    UI_DatePickLineEdit::initStyle(scaleX, scaleY);
    // 5 and 10 are the lengths of "dd.MM" and "dd.MM.yyyy".
    setMaxLength(isShortDate() ? 5 : 10);
    ADL_Control* control = getADLControl();
    setWhatsThis(control && control->isReadonly() ? QStringLiteral("ReadOnlyDatumsfeld") : QStringLiteral("Datumsfeld"));
    return true;
}

void UI_EditDateControl::notifyValueChanged() {
    ADL_Control* control = getADLControl();
    if (!control || !control->isVisible()) return;
    const DataType value = control->getControlData();
    if (!value.valid()) return;
    const DMDate date = value.getDate();
    // An empty stored date leaves the current text as it is.
    if (date.isEmpty()) return;
    const int oldStart = selectionStart();
    const int selectedLength = selectedText().size();
    const bool selected = hasSelectedText();
    const QString before = text();
    const QString shown = dateText(QDate(static_cast<int>(date.Year()), static_cast<int>(date.Month()),
                                         static_cast<int>(date.DayOfMonth())));
    setText(shown);
    // The default value is the shown form, so it follows the short or long date format.
    control->setDefaultValue(Encoding::fromQString(shown).c_str());
    // A selection is restored only when the text is unchanged. With no selection the cursor goes
    // back to the start; when the text changed under a selection, the cursor stays where setText
    // left it.
    if (selected && shown == before)
        setSelection(oldStart, selectedLength + 1);
    else if (!selected)
        home(false);
}

bool UI_EditDateControl::canImport(ImportData* item) { return item && item->canImportInto(this); }

bool UI_EditDateControl::import(ImportData* item) { return importInto(item, this); }

void UI_EditDateControl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Comma) {
        // Day, month and year are separated by full stops.
        insert(QStringLiteral("."));
        return;
    }
    UI_DatePickLineEdit::keyPressEvent(event);
}
