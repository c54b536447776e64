/*
 * Implements the behaviour that every dialog control shares. A control is linked to its
 * ADL_Control when it is built and unlinked when it is destroyed; the engine is the one held in
 * ADL_Control's shared pointer, and each change of the commit state is reported to it. A commit
 * runs as follows: guard against a busy commit, set BUSY, call the concrete control's
 * notifyCommitValue, then compare the value with the one from before to choose INVALID, UNCHANGED
 * or CHANGED. Set-up, tab order, colours, keys and drops use the read-only, grey, visible and
 * validation state in the same way, and they call the overridden hooks selectCtrl,
 * notifyValueChanged and import.
 */
#include "app/DialogSystem/UI/UI_Control.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/Configuration.h"
#include "app/Core/HelpTopic.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/DragObjectPtr.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/Font.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/Navigation/TDLNode.h"
#include "app/QtExtensions/JVXColors.h"
#include "datamodel/values/DataType.h"

#include <QApplication>
#include <QDropEvent>
#include <QFont>
#include <QFrame>
#include <QKeyEvent>
#include <QWidget>

namespace {

const char* const kSectionDisplay = "Anzeige";
const char* const kKeyHighlightActiveInput = "HighlightActiveInput";

// Removes the first occurrence of `part`, found without regard to case.
void removeFirstNoCase(std::string& text, const std::string& part) {
    // Latin-1 keeps one character per byte, so the index found in the QString is also the byte
    // index in the std::string.
    const QString haystack = QString::fromLatin1(text.data(), static_cast<int>(text.size()));
    const int at = haystack.indexOf(QString::fromLatin1(part.c_str()), 0, Qt::CaseInsensitive);
    // Example: "A@(0)B" with part "@(0)" erases four bytes at index 1 and leaves "AB"; without a
    // match the text is left as it is.
    if (at >= 0) text.erase(static_cast<std::size_t>(at), part.size());
}

}  // namespace

UI_Control::UI_Control(ADL_Control* control, UI_Control* parent, const char* name)
    : m_pParent(parent), m_name(name ? name : "") {
    // A null control stays unlinked.
    if (control) control->registerUIInterface(this);
}

UI_Control::~UI_Control() {
    // The engine forgets the control first, then the control's link is cleared, then the import
    // windows drop it as a target.
    if (DialogSystem* engine = getDialogSystem()) engine->forgetUIControl(this);
    if (ADL_Control* control = getADLControl()) control->registerUIInterface(nullptr);
    if (SystemFunctions* system = SystemFunctions::theInstance()) system->notifyDataSinkDeleting(this);
}

// const_cast is needed because the widget returned can be changed; the result is null for a
// control that is not also a QWidget.
QWidget* UI_Control::getWidget() const { return dynamic_cast<QWidget*>(const_cast<UI_Control*>(this)); }

// Every control shares the engine held in ADL_Control's static pointer.
DialogSystem* UI_Control::getDialogSystem() const { return ADL_Control::m_pDlgMan; }

bool UI_Control::isInTable() const {
    ADL_Control* control = getADLControl();
    return control && control->getTableControl() != nullptr;
}

// --- commit -------------------------------------------------------------------

UI_Interface::ControlState UI_Control::validateAndCommit(ValidationNotification notification) {
    ADL_Control* control = getADLControl();
    // Tables commit cell by cell through their cell editors.
    if (dynamic_cast<ADL_TableControl*>(control)) return CONTROL_UNCHANGED;
    DialogSystem* engine = getDialogSystem();
    // A commit started while another one runs (a focus change under an open
    // message box) would validate against a half-stored value.
    if (engine && engine->getControlState() == CONTROL_BUSY) return CONTROL_BUSY;
    // A nested call while this control is committing returns BUSY without validating a second
    // time.
    if (m_controlState == CONTROL_BUSY) return CONTROL_BUSY;
    // Without a linked control there is nothing to check, and the last state is returned
    // unchanged.
    if (!control) return m_controlState;
    // The busy state is reported to the engine before the store begins.
    setControlState(CONTROL_BUSY);
    // The value before the store, so that storing the same value again can be told apart from a
    // real change.
    const DataType before = control->getControlValue();
    bool accepted = false;
    try {
        // True is passed only for VALIDATION_SILENT.
        accepted = notifyCommitValue(notification == VALIDATION_SILENT);
    } catch (...) {
        // A failed store leaves the control committable again.
        setControlState(CONTROL_INVALID);
        throw;
    }
    if (!accepted) {
        setControlState(CONTROL_INVALID);
    } else if (control->getControlValue() == before) {
        setControlState(CONTROL_UNCHANGED);
        notifyValueChanged();
    } else {
        setControlState(CONTROL_CHANGED);
    }
    return m_controlState;
}

void UI_Control::commitOrStay() {
    // Only a refused value keeps the user in place; CHANGED, UNCHANGED and BUSY return at once.
    if (validateAndCommit(VALIDATION_NOTIFY) != CONTROL_INVALID) return;
    selectCtrl();
    // The text is selected first and then the widget is focused again, so the refused text can be
    // corrected in place.
    if (QWidget* widget = getWidget()) widget->setFocus(Qt::OtherFocusReason);
}

bool UI_Control::commitTypedText(const std::string& typed, bool silent) {
    ADL_Control* control = getADLControl();
    if (!control) return true;
    // A cell validates against its row; a field outside a table passes -1.
    const int row = control->getTableControl() ? getRow() : -1;
    if (!control->doPreValidation(typed.c_str(), row)) {
        // A silent refusal shows nothing and leaves the selection as it is.
        if (silent) return false;
        control->showPreValidationMsg();
        selectCtrl();
        return false;
    }
    // The full rules run only after the pre-validation has accepted the text.
    if (control->doValidation(row, static_cast<eValidationType>(15))) return true;
    if (silent) return false;
    // The answer to the message decides: any result other than 1 counts as accepted.
    return control->showValidationMsg(std::string()) != 1;
}

void UI_Control::placeField(const Rect& rect, int scaleX, int scaleY) {
    QWidget* widget = getWidget();
    if (!widget) return;
    Rect scaled = rect;
    scaled.scale(scaleX, scaleY);
    int height = scaled.bottom() - scaled.top();
    // Example: scaled top 10 and bottom 31 give a height of 21, which becomes 22; 10 and 30 stay
    // at 20.
    if (height % 2 != 0) ++height;
    widget->move(scaled.left(), scaled.top());
    widget->resize(scaled.right() - scaled.left(), height);
}

void UI_Control::setControlState(ControlState state) {
    if (state == m_controlState) return;
    m_controlState = state;
    if (DialogSystem* engine = getDialogSystem()) engine->setControlState(this, state);
}

// --- set-up -------------------------------------------------------------------

int UI_Control::defaultControlFontSize() {
    // Computed once, on first call, as one point below the size of a default QFont.
    static const int size = QFont().pointSize() - 1;
    return size;
}

bool UI_Control::initStyle(int, int) {
    QWidget* widget = getWidget();
    if (!widget) return false;
    // Every widget control accepts drops, so import data can be dragged onto it.
    widget->setAcceptDrops(true);
    if (SystemFunctions* system = SystemFunctions::theInstance()) system->attachDataSinkTrigger(widget);
    ADL_Control* control = getADLControl();
    if (Font* font = control ? control->getFont() : nullptr) {
        // A stored size of 0 uses the default size; any other size grows by four points, so 8
        // becomes 12.
        const int size = font->getFontSizePt() != 0 ? font->getFontSizePt() + 4 : defaultControlFontSize();
        QFont qfont(font->getFontName(), size);
        if (font->isBold()) qfont.setWeight(QFont::Bold);
        if (font->isItalic()) qfont.setStyle(QFont::StyleItalic);
        if (font->isUnderlined()) qfont.setUnderline(true);
        widget->setFont(qfont);
    }
    // A cell editor draws no border inside its table.
    if (auto* frame = dynamic_cast<QFrame*>(widget); frame && isInTable()) frame->setFrameStyle(QFrame::NoFrame | QFrame::Plain);
    applyColors();
    return true;
}

int UI_Control::getDefaultAlignment() const { return Qt::AlignLeft | Qt::TextWordWrap; }

UI_Control* UI_Control::getFirstTabControl() {
    ADL_Control* control = getADLControl();
    // Hidden, read-only and grey controls are skipped when the dialog picks its first focus.
    if (!control || !control->isVisible() || control->isReadonly() || control->isGrey()) return nullptr;
    return this;
}

UI_Control* UI_Control::insertInTabOrderAfter(UI_Control* previous) {
    QWidget* widget = getWidget();
    if (!widget) return this;
    ADL_Control* control = getADLControl();
    // A radio group keeps the focus policy its widget set, except that read-only still turns it to
    // NoFocus.
    const bool radioGroup = control && control->getwTypeID() == ADL_Control::typeCode('R', 'G');
    const bool readOnly = control && control->isReadonly();
    if (!control || !control->isVisible() || control->isGrey() || readOnly) {
        // Not reached by Tab but still by a click; read-only removes even that.
        if (!radioGroup) widget->setFocusPolicy(Qt::ClickFocus);
        if (readOnly) widget->setFocusPolicy(Qt::NoFocus);
    } else if (!radioGroup) {
        widget->setFocusPolicy(Qt::StrongFocus);
    }
    // Chained after the previous widget, so calls in dialog order build the Tab sequence; the
    // first control has no previous one.
    if (QWidget* before = previous ? previous->getWidget() : nullptr) QWidget::setTabOrder(before, widget);
    return this;
}

void UI_Control::notifyGreyChanged() {
    QWidget* widget = getWidget();
    ADL_Control* control = getADLControl();
    if (!widget || !control) return;
    const bool grey = control->isGrey();
    // The value is reloaded first; then the enabled state and the palette follow the grey flag.
    notifyValueChanged();
    widget->setEnabled(!grey);
    applyColors();
}

void UI_Control::notifyVisibilityChanged(UI_Control* child) {
    // The first child that asked is passed up unchanged, so each holder up the chain sees that
    // child; the walk ends at a control without a parent.
    if (m_pParent) m_pParent->notifyVisibilityChanged(child ? child : this);
}

bool UI_Control::notifyControlChanged(const QFocusEvent*) {
    // An open extended help is closed whenever a control becomes current.
    if (Command* close = CommandRegistry::theInstance()->getCommand("CloseExtendedHelp")) close->execute();
    ADL_Control* control = getADLControl();
    if (!control) return true;
    HelpTopic topic = control->getHelpTopic();
    // A read-only control with no topic of its own shows the "ReadOnly" topic.
    if (control->isReadonly() && topic.getTopicName().isEmpty()) topic.setTopicName(QStringLiteral("ReadOnly"));
    if (SystemFunctions* system = SystemFunctions::theInstance()) system->showTopic(topic, false, true);
    // The dialog spy follows the tab of the current control.
    if (DialogSystem* engine = getDialogSystem()) engine->refreshDlgSpy(control->getTabId());
    return true;
}

// --- colours --------------------------------------------------------------------

bool UI_Control::getMarkActiveInput() {
    // Read from the configuration on every call; it defaults to 0, which is off.
    return cConfiguration::theInstance()->GetInt(kSectionDisplay, kKeyHighlightActiveInput, 0) != 0;
}

QColor UI_Control::getBkgColorDefault() const { return JVXColors::getDefaultControlBackgroundColor(); }

QColor UI_Control::getBkgColorActive() const { return JVXColors::getDialogSelectionColor(); }

QColor UI_Control::getControlBackgroundColor() const {
    ADL_Control* control = getADLControl();
    // Order of precedence: read-only, then error or warning, then the focus highlight, which needs
    // both focus and the setting; a focused field with a warning shows the warning colour.
    if (control && control->isReadonly()) return JVXColors::getReadonlyBackgroundColor();
    if (m_validationState == VAL_WARNING) return JVXColors::getWarningBackgroundColor();
    if (m_validationState == VAL_ERROR) return JVXColors::getErrorBackgroundColor();
    const QWidget* widget = getWidget();
    if (widget && widget->hasFocus() && getMarkActiveInput()) return getBkgColorActive();
    return getBkgColorDefault();
}

QColor UI_Control::getControlForegroundColor() const {
    ADL_Control* control = getADLControl();
    if (control && control->isReadonly()) return JVXColors::getReadonlyTextColor();
    if (Font* font = control ? control->getFont() : nullptr) return font->getColor();
    return QColor(Qt::black);
}

QPalette UI_Control::createCurrentPalette() const { return createPalette(getWidget()->backgroundRole()); }

QPalette UI_Control::createPalette(QPalette::ColorRole backgroundRole) const {
    const QWidget* widget = getWidget();
    QPalette palette = widget->palette();
    const QColor background = getControlBackgroundColor();
    const QColor foreground = getControlForegroundColor();
    // Active and inactive groups get the same colours, so the control looks the same when its
    // window loses focus; the disabled group gets fixed colours.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setBrush(group, backgroundRole, background);
        palette.setBrush(group, widget->foregroundRole(), foreground);
    }
    palette.setBrush(QPalette::Disabled, backgroundRole, JVXColors::getDisabledBackgroundColor());
    palette.setBrush(QPalette::Disabled, widget->foregroundRole(), JVXColors::getDisabledTextColor());
    return palette;
}

void UI_Control::applyColors() {
    if (QWidget* widget = getWidget()) widget->setPalette(createCurrentPalette());
}

void UI_Control::setValidationState(ValState state) {
    // Assigns directly, so this can also lower the marking, and it always repaints.
    m_validationState = state;
    applyColors();
}

UI_Control::ValState UI_Control::addValidationState(ValState state) {
    // Only rises: with WARNING stored, ERROR is taken, while NONE or WARNING change nothing and
    // skip the repaint.
    if (state > m_validationState) {
        m_validationState = state;
        applyColors();
    }
    return m_validationState;
}

// --- keys ---------------------------------------------------------------------------

bool UI_Control::processNextCtrlKeyEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return false;
    QWidget* widget = getWidget();
    if (!widget) return false;
    // Shift+Return becomes Backtab and any other Return becomes Tab; the modifiers are not passed
    // on.
    const int key = (event->modifiers() & Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
    QKeyEvent tab(QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1);
    // Sent at once, so the widget's own Tab handling moves the focus before this returns.
    QApplication::sendEvent(widget, &tab);
    event->ignore();
    return true;
}

void UI_Control::updateSingleControl(ADL_Control* control) {
    DialogSystem* engine = getDialogSystem();
    // Cells, and any call without an engine or control, do nothing here.
    if (!control || !engine || control->getTableControl()) return;
    ADL_Control* next = engine->getNextTabControl(control);
    // If Tab reaches another control, its focus-out commits; only a control that has no next
    // control, or is its own next one, commits here.
    if (next && next != control) return;
    // Tab keeps the focus here, so no focus-out would commit the value.
    notifyCommitValue(false);
    // After the store, the dialog window and the validation preview are refreshed and the text is
    // selected again.
    engine->updateDialogWindow(false, true);
    engine->updateValidationPreviewWindow();
    selectCtrl();
}

bool UI_Control::focusNextChild(bool next) {
    QWidget* widget = getWidget();
    if (!widget) return false;
    // focusNextPrevChild is protected in QWidget; the focus chain does the same.
    QWidget* target = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
    // Skips widgets that take no Tab focus or are hidden in the window; coming back round to the
    // widget itself means there is no target.
    while (target && target != widget && !(target->focusPolicy() & Qt::TabFocus && target->isVisibleTo(widget->window())))
        target = next ? target->nextInFocusChain() : target->previousInFocusChain();
    if (!target || target == widget) return false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// --- import data --------------------------------------------------------------------

void UI_Control::dragMoveEvent(QDragMoveEvent* event) {
    // A single item is tried first; otherwise the first item of a list decides for the whole list.
    ImportData* item = ImportDataDrag::decode(event->mimeData(), event->source());
    if (!item) {
        const QList<ImportData*>* list = ImportDataListDrag::decode(event->mimeData(), event->source());
        // With no recognised data the event stays unaccepted and the drop is refused.
        if (!list || list->isEmpty()) return;
        item = list->first();
    }
    if (item && canImport(item)) event->acceptProposedAction();
}

void UI_Control::dropEvent(QDropEvent* event) {
    if (ImportData* item = ImportDataDrag::decode(event->mimeData(), event->source())) {
        if (import(item)) event->acceptProposedAction();
        // A single item is committed silently after the drop, whether or not the import worked.
        prepareLeaveControl();
        return;
    }
    const QMimeData* data = event->mimeData();
    QList<ImportData*>* list = ImportDataListDrag::decode(data, event->source());
    if (!list) return;
    // At least one imported item accepts the drop and commits; when none is imported, nothing is
    // committed.
    if (importList(list) > 0) {
        event->acceptProposedAction();
        prepareLeaveControl();
    }
    // The list was made for this drop; the items stay the source's.
    ImportDataListDrag::release(data);
}

void UI_Control::setFocusCellAfterImport(UI_Control* target) {
    if (target) target->selectCtrl();
}

void UI_Control::leaveTableEditor() {
    // Forgets the saved cell, where -1 means none.
    m_savedRow = -1;
    m_savedColumn = -1;
}

// Does nothing in the base, though importInto calls it after each import.
void UI_Control::enterTableEditor() {}

// --- others ---------------------------------------------------------------------------

std::string UI_Control::getGotoPath() const {
    SystemFunctions* system = SystemFunctions::theInstance();
    // Without an active node the path is empty.
    cRef<cTDLNode> node = system ? system->getActiveNode() : cRef<cTDLNode>();
    if (!node.GetPtr()) return std::string();
    std::string path = node->GetTDLPath();
    // The first occurrence of each marker is removed, in any case.
    removeFirstNoCase(path, "@(0)");
    removeFirstNoCase(path, "@(1)");
    ADL_Control* control = getADLControl();
    // Example: a node of sex 1 with path "A@(0)B" and control "X" gives "{@(Frau)AB->X }".
    return std::string("{@") + (node->GetSex() == 1 ? "(Frau)" : "(Mann)") + path + "->" +
           (control ? control->getName() : std::string()) + " }";
}

void UI_Control::setEventFilter(QObject* watched, QObject* filter) {
    // A null watched object is ignored.
    if (watched) watched->installEventFilter(filter);
}
