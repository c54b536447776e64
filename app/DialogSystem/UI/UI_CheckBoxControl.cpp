/*
 * Connects a check box widget to its check-box node. initStyle sets the caption and its search
 * marks, loads the node's state through notifyValueChanged and then connects toggled to the
 * commit. Every load or commit ends in setBaseline, which stores the shown state as the control's
 * default value "1" or "0". User changes reach validateAndCommit either through toggled or
 * directly from the keys. notifyCommitValue then reloads the node's state when the commit is
 * accepted. A box without caption, as in a table cell, paints only its indicator, moved towards
 * the middle of its rectangle.
 */
#include "app/DialogSystem/UI/UI_CheckBoxControl.h"

#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/UI_Geometry.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_CheckBoxControl.h"
#include "app/QtExtensions/JVXColors.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// How far the indicator of a cell starts left of the cell's middle.
constexpr int kCellIndicatorOffset = 10;

}  // namespace

UI_CheckBoxControl::UI_CheckBoxControl(ADL_Control* control, UI_Control* parent, const char* name)
    : CheckBox(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name), m_pHighlighter(nullptr) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    m_pHighlighter = new UI_TextHighlighter(this);
    setWhatsThis(QStringLiteral("Ankreuzfeld"));
}

UI_CheckBoxControl::~UI_CheckBoxControl() { delete m_pHighlighter; }

ADL_CheckBoxControl* UI_CheckBoxControl::checkBoxControl() const {
    // Null when the node is not a check-box kind; notifyValueChanged returns early then.
    return dynamic_cast<ADL_CheckBoxControl*>(getADLControl());
}

void UI_CheckBoxControl::setBaseline() {
    if (ADL_Control* control = getADLControl()) control->setDefaultValue(isChecked() ? "1" : "0");
}

void UI_CheckBoxControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    placeScaled(this, rect, scaleX, scaleY);
    ADL_Control* control = getADLControl();
    if (!control || !control->isVisible()) return;
    // The baseline comes from the node's data, not the widget: getBool true gives "1", and an
    // invalid value leaves the default value as it was.
    const DataType value = control->getControlData();
    if (value.valid()) control->setDefaultValue(value.getBool() ? "1" : "0");
}

bool UI_CheckBoxControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    setForegroundRole(QPalette::Text);
    ADL_Control* control = getADLControl();
    // Table cells get no caption, which makes paintEvent centre the indicator.
    if (control && !isInTable()) {
        const QString caption = Encoding::toQString(control->getCaption());
        setText(caption);
        m_pHighlighter->highlightControlText(this, caption);
    }
    notifyValueChanged();
    // UniqueConnection keeps a repeated initStyle from wiring a second commit to each toggle.
    connect(this, &QAbstractButton::toggled, this, qOverload<bool>(&UI_CheckBoxControl::commitValue),
            Qt::UniqueConnection);
    setBaseline();
    return true;
}

void UI_CheckBoxControl::notifyValueChanged() {
    ADL_CheckBoxControl* control = checkBoxControl();
    if (!control || !control->isVisible() || !control->getControlData().valid()) return;
    control->loadDmValue();
    // With signals blocked, setChecked emits no toggled, so loading the node's state does not
    // commit it straight back; restoring wasBlocked keeps an outer block in force.
    const bool wasBlocked = blockSignals(true);
    setChecked(control->isChecked());
    blockSignals(wasBlocked);
    setBaseline();
}

bool UI_CheckBoxControl::notifyCommitValue(bool silent) {
    const bool accepted = commitTypedText(isChecked() ? "1" : "0", silent);
    // Reloads from the node after an accepted commit, so the box and the baseline show what the
    // node stored.
    if (accepted) notifyValueChanged();
    return accepted;
}

QColor UI_CheckBoxControl::getControlBackgroundColor() const {
    if (isInTable()) return UI_Control::getControlBackgroundColor();
    switch (getValidationState()) {
    case VAL_WARNING: return JVXColors::getWarningBackgroundColor();
    case VAL_ERROR: return JVXColors::getErrorBackgroundColor();
    default: return JVXColors::getDialogBackgroundColor();
    }
}

void UI_CheckBoxControl::commitValue() { validateAndCommit(VALIDATION_NOTIFY); }

void UI_CheckBoxControl::commitValue(bool) { validateAndCommit(VALIDATION_NOTIFY); }

void UI_CheckBoxControl::setFocus() { QWidget::setFocus(Qt::OtherFocusReason); }

void UI_CheckBoxControl::sl_copy_goto() { DialogDataMenu::copyGotoPath(this); }

void UI_CheckBoxControl::keyPressEvent(QKeyEvent* event) {
    const auto set = [this](bool checked) {
        // setChecked with an unchanged state emits no toggled, so the direct commitValue makes "+"
        // on a checked box still commit; a real change runs validateAndCommit twice, once through
        // toggled.
        setChecked(checked);
        commitValue();
    };
    switch (event->key()) {
    case Qt::Key_Space: set(!isChecked()); return;
    case Qt::Key_Plus: set(true); return;
    case Qt::Key_Minus: set(false); return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    // Ignored arrows go to the parent widget instead of the check box's own handling.
    case Qt::Key_Down: event->ignore(); return;
    default:
        if (processNextCtrlKeyEvent(event)) return;
        CheckBox::keyPressEvent(event);
    }
}

void UI_CheckBoxControl::focusInEvent(QFocusEvent* event) {
    CheckBox::focusInEvent(event);
    // Focus makes this box the dialog's current control.
    if (DialogSystem* engine = getDialogSystem()) engine->setCurrentUIControl(this, false);
}

void UI_CheckBoxControl::paintEvent(QPaintEvent* event) {
    if (!text().isEmpty()) {
        CheckBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // QRect::right is left + width - 1, so a 100 px rect gives 99 here; the indicator moves by (99
    // + 1) / 2 - 10 = 40 px, starting 10 px left of the middle.
    const int width = option.rect.right() - option.rect.left();
    option.rect.moveLeft(option.rect.left() + (width + 1) / 2 - kCellIndicatorOffset);
    painter.drawControl(QStyle::CE_CheckBox, option);
}

QMenu* UI_CheckBoxControl::buildContextMenu() {
    // A cell offers the entries of its table, which the table adds.
    if (isInTable()) return nullptr;
    return DialogDataMenu::create(getDialogSystem());
}

void UI_CheckBoxControl::contextMenuEvent(QContextMenuEvent* event) {
    DialogDataMenu::exec(buildContextMenu(), event);
}
