/*
 * Wraps a plain-text box as a dialog control: the control's stored string is loaded into the box,
 * and the typed text is committed back when focus leaves. Style setup takes the read-only state,
 * alignment, word wrap and scroll-bar policies from the control. Key handling lets the shared
 * control navigation see Enter and Tab first, turns Control+Enter into a line break, and sends
 * Control+Z and Control+Y to program commands. The context menu is built fresh for each request
 * from the box's current edit state.
 */
#include "app/DialogSystem/UI/UI_EditControl.h"

#include "app/Core/ImportData.h"
#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/UI/UI_TextFieldMenu.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/QtExtensions/JVXScrollBarStyle.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

// The scroller settings of a text control: 1 always, 3 when needed, any
// other value never.
Qt::ScrollBarPolicy textFieldScrollBarPolicy(int setting) {
    switch (setting) {
    case 1: return Qt::ScrollBarAlwaysOn;
    case 3: return Qt::ScrollBarAsNeeded;
    default: return Qt::ScrollBarAlwaysOff;
    }
}

}  // namespace

UI_EditControl::UI_EditControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QTextEdit(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name),
      m_pScrollBarStyle(new JVXScrollBarStyle(this)) {
    setObjectName(QString::fromLatin1(getName()));
    // Pasted formatting is dropped; the control only deals in the plain text read back by
    // toPlainText.
    setAcceptRichText(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &UI_EditControl::createPopupMenu);
}

UI_EditControl::~UI_EditControl() {
    // The scroll bars die with the text edit, after this body.
    verticalScrollBar()->setStyle(nullptr);
    horizontalScrollBar()->setStyle(nullptr);
    delete m_pScrollBarStyle;
}

bool UI_EditControl::readOnlyControl() const {
    ADL_Control* control = getADLControl();
    return control && control->isReadonly();
}

// --- UI_Interface / UI_Control ----------------------------------------------------

void UI_EditControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    placeField(rect, scaleX, scaleY);
    // Loading the value right after placement fills the box as soon as it has its geometry.
    notifyValueChanged();
}

bool UI_EditControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    setWhatsThis(readOnlyControl() ? QStringLiteral("ReadOnlyInfofeld") : QStringLiteral("Textfeld"));
    setTabChangesFocus(true);
    setReadOnly(readOnlyControl());
    ADL_Control* control = getADLControl();
    const int horizontal = control ? control->getHorAlign() : 0;
    // Values 1, 2 and 3 mean right, left and centre, and they also turn word wrap on. Any other
    // value, including 0 when there is no control, keeps the default alignment and leaves wrapping
    // as it was.
    if (horizontal == 1 || horizontal == 2 || horizontal == 3) {
        setAlignment(horizontal == 2 ? Qt::AlignLeft : horizontal == 1 ? Qt::AlignRight : Qt::AlignHCenter);
        setWordWrapMode(QTextOption::WordWrap);
    } else {
        setAlignment(static_cast<Qt::Alignment>(getDefaultAlignment()));
    }
    setVerticalScrollBarPolicy(textFieldScrollBarPolicy(control ? control->getVerticalScrollerAlignment() : 0));
    setHorizontalScrollBarPolicy(textFieldScrollBarPolicy(control ? control->getHorizontalScrollerAlignment() : 0));
    return true;
}

void UI_EditControl::notifyValueChanged() {
    ADL_Control* control = getADLControl();
    if (!control || !control->isVisible()) return;
    const DataType value = control->getControlData();
    // A hidden control or an invalid value leaves both the box and the default value untouched.
    if (!value.valid()) return;
    const std::string stored = value.getString();
    const QString shown = Encoding::toQString(stored);
    // Setting the same text again would move the cursor to the start.
    if (toPlainText() != shown) setPlainText(shown);
    // The stored string is recorded as the control's default every time, even when the shown text
    // did not change.
    control->setDefaultValue(stored.c_str());
}

bool UI_EditControl::notifyCommitValue(bool silent) {
    // A refused commit returns false and leaves the typed text in the box. On success the box is
    // reloaded, so it shows the form the control actually stored.
    if (!commitTypedText(Encoding::fromQString(toPlainText()), silent)) return false;
    notifyValueChanged();
    return true;
}

void UI_EditControl::selectCtrl() { QTimer::singleShot(0, this, &QTextEdit::selectAll); }

void UI_EditControl::deselectCtrl() {
    QTextCursor cursor = textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void UI_EditControl::setContents(const std::string& text) { setText(Encoding::toQString(text)); }

QPalette UI_EditControl::createCurrentPalette() const { return createPalette(QPalette::Base); }

bool UI_EditControl::canImport(ImportData* item) { return item && item->canImportInto(this); }

bool UI_EditControl::import(ImportData* item) { return importInto(item, this); }

bool UI_EditControl::processNextCtrlKeyEvent(QKeyEvent* event) {
    // Control+Enter breaks the line instead of moving on.
    if (event->modifiers() & Qt::ControlModifier) return false;
    if (UI_Control::processNextCtrlKeyEvent(event)) return true;
    // A Tab or Backtab that the shared navigation did not take refreshes this control in the
    // engine; QTextEdit then moves the focus, because initStyle set setTabChangesFocus.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) updateSingleControl(getADLControl());
    return false;
}

// --- slots -------------------------------------------------------------------------

void UI_EditControl::setFocus() { QTextEdit::setFocus(Qt::OtherFocusReason); }
void UI_EditControl::sl_undo() { undo(); }
void UI_EditControl::sl_cut() { cut(); }
void UI_EditControl::sl_copy() { copy(); }
void UI_EditControl::sl_paste() { paste(); }
void UI_EditControl::sl_delete() { cut(); }
void UI_EditControl::sl_delete_all() { clear(); }
void UI_EditControl::sl_copy_goto() { QApplication::clipboard()->setText(Encoding::toQString(getGotoPath())); }

QMenu* UI_EditControl::buildContextMenu() {
    DialogSystem* engine = getDialogSystem();
    // In read-only mode there is no menu, so createPopupMenu shows nothing.
    if (engine && engine->isReadOnlyModus()) return nullptr;
    auto* menu = new QMenu(this);
    // The entries are enabled from a snapshot taken now of the undo history, editability,
    // selection, clipboard text and emptiness.
    TextFieldMenu::EditState state;
    state.undoAvailable = document()->isUndoAvailable();
    state.editable = !readOnlyControl();
    state.hasSelection = textCursor().hasSelection();
    state.clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    state.empty = toPlainText().isEmpty();
    TextFieldMenu::addEditingEntries(menu, this, state);
    DialogDataMenu::addDataEntries(menu);
    return menu;
}

void UI_EditControl::createPopupMenu(const QPoint& point) {
    QMenu* menu = buildContextMenu();
    if (!menu) return;
    // exec blocks until the menu closes; the menu is then deleted here, because a new one is made
    // for every request.
    menu->exec(mapToGlobal(point));
    delete menu;
}

// --- events ------------------------------------------------------------------------

void UI_EditControl::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    // QTextEdit handles the focus first, then the engine is told that this box is the current
    // control.
    if (DialogSystem* engine = getDialogSystem()) engine->setCurrentUIControl(this, false);
}

void UI_EditControl::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    commitOrStay();
}

void UI_EditControl::keyPressEvent(QKeyEvent* event) {
    if (processNextCtrlKeyEvent(event)) return;
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return: {
            event->accept();
            // A copy of the key without Control and with a newline as its text, which QTextEdit
            // inserts as a line break.
            QKeyEvent lineBreak(QEvent::KeyPress, event->key(), Qt::NoModifier, QStringLiteral("\n"));
            QTextEdit::keyPressEvent(&lineBreak);
            return;
        }
        case Qt::Key_Z:
        case Qt::Key_Y:
            // The program's history, not the field's own undo steps.
            event->accept();
            MenuCommands::run(event->key() == Qt::Key_Z ? "JVXUndo" : "JVXRedo");
            return;
        default: break;
        }
    }
    // Escape reloads the stored value and selects all of it, then still goes on to QTextEdit.
    if (event->key() == Qt::Key_Escape) {
        notifyValueChanged();
        selectAll();
    }
    QTextEdit::keyPressEvent(event);
}
