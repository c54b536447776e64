/*
 * Number field built on the line field. notifyValueChanged formats the control's value with the
 * decimal places from its Precision. For a record that does not exist yet, it evaluates the
 * control's default expression against the data root instead. Alignment is applied again on each
 * focus change, left while focused and editable and otherwise from the control or right. Tool tip
 * events for amounts bound to a source node show the previous year's value when the feature and
 * the setting allow it.
 */
#include "app/DialogSystem/UI/UI_EditNumControl.h"

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/ImportData.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "app/DialogSystem/stream/Precision.h"
#include "app/Core/DataManagement.h"
#include "app/Core/MacSystemException.h"
#include "datamodel/values/DataType.h"
#include "datamodel/interpreter/expression/Expression.h"
#include "datamodel/model/DataManager.h"
#include "services/Encoding.h"

#include <QHelpEvent>
#include <QToolTip>

#include <exception>

namespace {

// An expression of the control with the data root as the current node; an
// invalid value when it cannot be evaluated.
DataType evaluateAtRoot(ADL_Control* control, const char* expression) {
    // Only MacSystemException and std::exception are caught, and both give an invalid DataType.
    // Any other exception passes on to the caller.
    try {
        cDataManagement* data = cDataManagement::theInstance();
        return Expression(data->GetDataManager().getSchemaContext(), data->GetRoot(), control->getDialogVariables(),
                          expression);
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    return DataType();
}

}  // namespace

UI_EditNumControl::UI_EditNumControl(ADL_Control* control, UI_Control* parent, const char* name)
    : UI_EditLineControl(control, parent, name) {
    setObjectName(QString::fromLatin1(getName()));
    setWhatsThis(QStringLiteral("Zahlenfeld"));
}

void UI_EditNumControl::applyAlignment() {
    ADL_Control* control = getADLControl();
    // This runs after focus changes, so the left alignment applies only while the field has focus
    // and its control is editable.
    if (hasFocus() && control && control->isEditable()) {
        setAlignment(Qt::AlignLeft);
        return;
    }
    UI_EditLineControl::applyAlignment();
}

bool UI_EditNumControl::showsPreviousYearTip() const {
    ADL_Control* control = getADLControl();
    // A null control fails the dynamic_cast before any member is called on it.
    return ApplicationFeatures::theInstance()->featureEnabled("VorjahreswertTooltipEnabled") &&
           cConfiguration::theInstance()->GetInt("DialogEinstellungen", "ConvertToolTippEnabled", 0) == 1 &&
           dynamic_cast<ADL_EditNumControl*>(control) && control->isCurrencyField() && control->getSourceNode();
}

bool UI_EditNumControl::event(QEvent* e) {
    if (e->type() == QEvent::ToolTip && showsPreviousYearTip()) {
        ADL_Control* control = getADLControl();
        const std::string tip = control->createVorjahresTipp(control);
        // An empty tip falls back to the line field's normal tool tip handling.
        if (!tip.empty()) {
            QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), Encoding::toQString(tip), this);
            return true;
        }
    }
    return UI_EditLineControl::event(e);
}

void UI_EditNumControl::notifyValueChanged() {
    ADL_Control* control = getADLControl();
    if (control && control->isVisible()) {
        // The selection is saved before setText, which drops it.
        const int oldStart = selectionStart();
        const int selectedLength = selectedText().size();
        const bool selected = hasSelectedText();
        const QString before = text();
        DataType value = control->getControlData();
        DialogSystem* engine = getDialogSystem();
        const char* defaultExpression = control->getszDefVisible();
        // A record that does not exist yet shows what it would start with.
        if (engine && engine->isVirtualRequest() && defaultExpression && *defaultExpression)
            value = evaluateAtRoot(control, defaultExpression);
        const Precision* precision = control->getPrecision();
        // Without a Precision the number is shown with 0 decimal places.
        const unsigned short places = precision ? static_cast<unsigned short>(precision->getPostDecPoint()) : 0;
        const std::string shown = value.numAsString(places, true);
        setText(Encoding::toQString(shown));
        control->setDefaultValue(shown.c_str());
        // Unlike the line field, the text is always set. The selection comes back, one character
        // longer, only when the text is unchanged.
        if (selected && text() == before) setSelection(oldStart, selectedLength + 1);
    }
    // This runs even for a hidden control. With no selection the cursor goes to the end of the
    // number.
    if (!hasSelectedText()) end(false);
}

bool UI_EditNumControl::canImport(ImportData* item) { return item && item->canImportInto(this); }

bool UI_EditNumControl::import(ImportData* item) { return importInto(item, this); }

void UI_EditNumControl::focusInEvent(QFocusEvent* event) {
    UI_EditLineControl::focusInEvent(event);
    // After the base focus-in, hasFocus() is true, so applyAlignment switches to left. After
    // focus-out at 713 it is false and the control's or the right alignment returns.
    applyAlignment();
}

void UI_EditNumControl::focusOutEvent(QFocusEvent* event) {
    UI_EditLineControl::focusOutEvent(event);
    applyAlignment();
}
