/*
 * Radio groups and radio items as dialog widgets. The group draws only a frameless frame holding
 * its caption as the window title; when the tab order is built it walks its node's children,
 * chains their item widgets and picks the one tab stop. Each item compares the node's value with
 * its own radio return number to check or uncheck itself, and a user click runs validateAndCommit,
 * whose kind-specific step is notifyCommitValue. An item that shows the node's value tells its
 * group, which then offers it from getFocusControl.
 */
#include "app/DialogSystem/UI/UI_RadioControls.h"

#include "app/Core/MacSystemException.h"
#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/UI/UI_TextHighlighter.h"
#include "app/DialogSystem/UI/ValidationPreview.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_RadioControls.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/QtExtensions/JVXColors.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

#include <exception>

namespace {

// Radio widgets keep their size: their text wraps inside the rectangle.
void placeExactly(QWidget* widget, const Rect& rect, int scaleX, int scaleY) {
    // The caller's rectangle is copied so scaling leaves it unchanged; the size is the distance
    // between the scaled edges, e.g. left 10 and right 50 give a width of 40.
    Rect scaled = rect;
    scaled.scale(scaleX, scaleY);
    widget->move(scaled.left(), scaled.top());
    widget->resize(scaled.right() - scaled.left(), scaled.bottom() - scaled.top());
}

// A null control gives an empty caption.
QString captionOf(ADL_Control* control) { return control ? Encoding::toQString(control->getCaption()) : QString(); }

}  // namespace

// --- the group ---------------------------------------------------------------------

UI_RadioGroupControl::UI_RadioGroupControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QFrame(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name) {
    setObjectName(QStringLiteral("UI_RadioGroupControl"));
}

void UI_RadioGroupControl::initGeometry(const Rect& rect, int scaleX, int scaleY) { placeExactly(this, rect, scaleX, scaleY); }

bool UI_RadioGroupControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    // No border: the group is only a container, and its caption goes into the window title, which
    // a child widget does not display.
    setFrameStyle(QFrame::NoFrame);
    setLineWidth(1);
    setMidLineWidth(0);
    setWindowTitle(captionOf(getADLControl()));
    return true;
}

void UI_RadioGroupControl::notifyCaptionChanged() {
    ADL_Control* control = getADLControl();
    // A caption change while the control is hidden is not applied here.
    if (control && control->isVisible()) setWindowTitle(captionOf(control));
}

UI_Control* UI_RadioGroupControl::insertInTabOrderAfter(UI_Control* previous) {
    ADL_Control* group = getADLControl();
    if (!group) return previous;
    // getChilds yields a null-terminated array; a null array or the first null entry ends the
    // walk, and children without a radio item widget are skipped.
    for (ADL_Control** child = group->getChilds(); child && *child; ++child) {
        auto* item = dynamic_cast<UI_RadioItemControl*>((*child)->getUIInterface());
        if (!item) continue;
        // Only the item matching the node's value is a Tab stop; the others keep ClickFocus and
        // are still reached by mouse. With three items and a value equal to the second's number,
        // Tab enters at the second.
        item->setFocusPolicy(item->matches() ? Qt::StrongFocus : Qt::ClickFocus);
        // Without a previous widget the first item simply starts the chain.
        if (QWidget* before = previous ? previous->getWidget() : nullptr) QWidget::setTabOrder(before, item);
        previous = item;
    }
    return previous;
}

UI_Control* UI_RadioGroupControl::getFocusControl() {
    // Set by an item's notifyValueChanged when it shows the node's value.
    if (m_pActiveFocusControl) return m_pActiveFocusControl;
    ADL_Control* group = getADLControl();
    for (ADL_Control** child = group ? group->getChilds() : nullptr; child && *child; ++child) {
        auto* item = dynamic_cast<UI_RadioItemControl*>((*child)->getUIInterface());
        // The first item the user can reach: visible and not greyed.
        if (item && (*child)->isVisible() && !(*child)->isGrey()) return item;
    }
    return this;
}

// Default and active background are both the dialog background, so the group does not change
// colour with the focus.
QColor UI_RadioGroupControl::getBkgColorDefault() const { return JVXColors::getDialogBackgroundColor(); }
QColor UI_RadioGroupControl::getBkgColorActive() const { return JVXColors::getDialogBackgroundColor(); }

// --- the items ---------------------------------------------------------------------

UI_RadioItemControl::UI_RadioItemControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QRadioButton(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name),
      m_pHighlighter(new UI_TextHighlighter(this)) {
    setObjectName(QStringLiteral("UI_RadioItemControl"));
    setWhatsThis(QStringLiteral("Radioknopf"));
    // clicked is emitted for user actions, not for setChecked, so notifyValueChanged checking an
    // item never starts a commit.
    connect(this, &QAbstractButton::clicked, this, &UI_RadioItemControl::commitValue);
}

// The item owns its highlighter.
UI_RadioItemControl::~UI_RadioItemControl() { delete m_pHighlighter; }

void UI_RadioItemControl::initGeometry(const Rect& rect, int scaleX, int scaleY) { placeExactly(this, rect, scaleX, scaleY); }

void UI_RadioItemControl::showCaption() {
    const QString caption = captionOf(getADLControl());
    setText(caption);
    // Runs after setText so the search marks apply to the caption now shown.
    m_pHighlighter->highlightControlText(this, this, caption);
}

bool UI_RadioItemControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    // Every item starts as a Tab stop; insertInTabOrderAfter and notifyValueChanged narrow that
    // later.
    setFocusPolicy(Qt::StrongFocus);
    showCaption();
    return true;
}

void UI_RadioItemControl::notifyCaptionChanged() {
    ADL_Control* control = getADLControl();
    if (control && control->isVisible()) showCaption();
}

bool UI_RadioItemControl::matches() const {
    ADL_Control* control = getADLControl();
    if (!control) return false;
    const DataType value = control->getControlData();
    // An empty node never matches; otherwise both sides compare as long, e.g. node 2 and radio
    // return 2 match.
    return value.valid() && value.getLong() == static_cast<long>(control->getwRadioReturn());
}

void UI_RadioItemControl::uncheck() {
    // The checked button of an exclusive set cannot be unchecked alone.
    const bool exclusive = autoExclusive();
    // Exclusivity is switched off only for the setChecked call and restored at once.
    setAutoExclusive(false);
    setChecked(false);
    setAutoExclusive(exclusive);
}

void UI_RadioItemControl::notifyValueChanged() {
    ADL_Control* control = getADLControl();
    // A hidden item is not updated.
    if (!control || !control->isVisible()) return;
    // An empty node leaves the item as it is.
    if (!control->getControlData().valid()) return;
    if (matches()) {
        setChecked(true);
        // The group remembers this item for getFocusControl.
        if (auto* group = dynamic_cast<UI_RadioGroupControl*>(getParentControl())) group->setActiveFocusControl(this);
        setFocusPolicy(Qt::StrongFocus);
    } else {
        // A value no item stands for (after an undo, or deleted dialog
        // data) shows no choice rather than the former one.
        if (isChecked()) uncheck();
        // No longer a Tab stop; only the matching item is.
        setFocusPolicy(Qt::ClickFocus);
    }
    // Unread messages about the choice come to the front.
    DialogSystem* engine = ADL_Control::m_pDlgMan;
    // The engine pointer is shared by all controls and may be null.
    ValidationPreview* checker = engine ? engine->getValidationPreviewWindow() : nullptr;
    if (checker && checker->getHasUnreadValidations()) checker->raise(nullptr);
}

bool UI_RadioItemControl::notifyCommitValue(bool silent) {
    bool matching = false;
    try {
        // A failure while reading the value is swallowed and counts as no match.
        matching = matches();
    } catch (const MacSystemException&) {
    } catch (const std::exception&) {
    }
    // The node already holds this item's number: nothing to store, the item is just kept checked.
    if (matching) {
        setChecked(true);
        return true;
    }
    // An unchecked item that does not match has chosen nothing and is accepted.
    if (!isChecked()) return true;
    ADL_Control* control = getADLControl();
    if (!control) return true;
    // doValidation decides whether the item's number is accepted; true ends the commit as
    // accepted.
    if (control->doValidation(-1, static_cast<eValidationType>(15))) return true;
    // Refused without a message.
    if (silent) return false;
    // The message is shown and its result decides: any result other than 1 counts as accepted.
    return control->showValidationMsg(std::string()) != 1;
}

QColor UI_RadioItemControl::getBkgColorDefault() const { return JVXColors::getDialogBackgroundColor(); }
QColor UI_RadioItemControl::getBkgColorActive() const { return JVXColors::getDialogBackgroundColor(); }

void UI_RadioItemControl::commitValue() {
    DialogSystem* engine = getDialogSystem();
    // A click while a commit is running is ignored, so commits do not start inside each other.
    if (engine && engine->getControlState() == CONTROL_BUSY) return;
    // VALIDATION_NOTIFY: a refused value is reported to the user.
    validateAndCommit(VALIDATION_NOTIFY);
}

// A slot without arguments, giving the focus with a fixed reason.
void UI_RadioItemControl::setFocus() { QRadioButton::setFocus(Qt::OtherFocusReason); }
// The path is copied for the parent group when there is one, else for the item.
void UI_RadioItemControl::sl_copy_goto() { DialogDataMenu::copyGotoPath(getParentControl() ? getParentControl() : this); }

void UI_RadioItemControl::mousePressEvent(QMouseEvent* event) {
    // The press gave the focus first; a field that kept it (its value was
    // refused), a running commit or read-only mode leave the choice alone.
    DialogSystem* engine = getDialogSystem();
    // Without an engine the press always goes through.
    if (engine && engine->getCurrentUIControl() != this) return;
    QRadioButton::mousePressEvent(event);
}

void UI_RadioItemControl::keyPressEvent(QKeyEvent* event) {
    // A key the Ctrl handling consumed does not reach the button.
    if (processNextCtrlKeyEvent(event)) return;
    QRadioButton::keyPressEvent(event);
}

void UI_RadioItemControl::focusInEvent(QFocusEvent* event) {
    QRadioButton::focusInEvent(event);
    // The engine records this item as current, which mousePressEvent checks before it lets a press
    // change the choice.
    if (DialogSystem* engine = getDialogSystem()) engine->setCurrentUIControl(this, false);
}

QMenu* UI_RadioItemControl::buildContextMenu() { return DialogDataMenu::create(getDialogSystem()); }

void UI_RadioItemControl::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = buildContextMenu();
    if (!menu) return;
    // buildContextMenu hands the menu to the caller, so it is deleted once exec returns.
    event->accept();
    menu->exec(event->globalPos());
    delete menu;
}
