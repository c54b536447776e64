/*
 * Single-line text field that joins a QLineEdit to its dialog control. notifyValueChanged shows
 * the control's value and records it as the default value. notifyCommitValue hands the typed text
 * to commitTypedText and, when a completer exists, adds that text to the engine's completions. All
 * line fields share s_pCurrentUIControl: the first mouse press sets it and schedules a select-all,
 * every focus-out clears it, and so does the destruction of the field it points to. Key handling
 * is split: event() filters arrow keys, read-only beeps and shortcut overrides; keyPressEvent
 * routes undo, redo, paste and Escape. The context menu stores the cursor position for sl_paste.
 */
#include "app/DialogSystem/UI/UI_EditLineControl.h"

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/ImportData.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/UI_Completer.h"
#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/UI/UI_TextFieldMenu.h"
#include "app/DialogSystem/UI/UI_TableControl.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_EditControl.h"
#include "app/DialogSystem/stream/Rect.h"
#include "datamodel/values/DataType.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QTimer>

namespace {

// This is set once a first click has scheduled a select-all. Any later press in any line field
// then only places the cursor, until a focus-out clears it.
UI_Control* s_pCurrentUIControl = nullptr;

using KeyState = CrossPlatformApi::KeyboardState;

// The held keys of a key event as the platform layer reads them; Linux
// does not tell left and right Alt apart, so Alt counts as left Alt.
KeyState::Snapshot snapshotOf(const QKeyEvent* event) {
    // Only Qt's modifier flags are copied. Which physical key counts as held is left to
    // CrossPlatformApi::KeyboardState.
    KeyState::Snapshot snapshot;
    snapshot.shift = event->modifiers() & Qt::ShiftModifier;
    snapshot.control = event->modifiers() & Qt::ControlModifier;
    snapshot.alt = event->modifiers() & Qt::AltModifier;
    return snapshot;
}

bool held(const QKeyEvent* event, KeyState::KeyType key) { return KeyState::keyState(key, snapshotOf(event)); }

// The first line of a text: up to the first line feed, then up to the
// first carriage return.
QString firstLine(QString text) {
    // For example "ab\r\ncd" gives "ab\r" after the line-feed cut and "ab" after the
    // carriage-return cut.
    text = text.section(QLatin1Char('\n'), 0, 0);
    return text.section(QLatin1Char('\r'), 0, 0);
}

}  // namespace

UI_EditLineControl::UI_EditLineControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QLineEdit(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name) {
    setObjectName(QStringLiteral("UI_EditLineControl"));
    // A maximum text length of 0 sets no limit here, so the line edit keeps its own default.
    if (auto* edit = dynamic_cast<ADL_EditControl*>(control); edit && edit->getMaxTextLen() != 0)
        setMaxLength(static_cast<int>(edit->getMaxTextLen()));
    setAcceptDrops(true);
    const std::string creationName = getName();
    // The completer is created only when all three hold: the feature is on, the setting is 1, and
    // the creation name is exactly one of the two names.
    const bool offered = ApplicationFeatures::theInstance()->featureEnabled("AutoCompletionListEnabled") &&
                         cConfiguration::theInstance()->GetInt("DialogEinstellungen", "AutoCompletionListEnabled", 0) == 1 &&
                         (creationName == "TableEditor_EditLine" || creationName == "UI_EditLineControl");
    if (offered) {
        m_pCompleter = new UI_Completer(this);
        setCompleter(m_pCompleter);
    }
}

UI_EditLineControl::~UI_EditLineControl() {
    // The shared pointer is cleared so it never points at a destroyed field.
    if (s_pCurrentUIControl == this) s_pCurrentUIControl = nullptr;
}

UI_Control* UI_EditLineControl::currentClickedControl() { return s_pCurrentUIControl; }

bool UI_EditLineControl::readOnlyControl() const {
    ADL_Control* control = getADLControl();
    return control && control->isReadonly();
}

void UI_EditLineControl::refreshCompletions() {
    if (m_pCompleter) m_pCompleter->refresh();
}

void UI_EditLineControl::applyAlignment() {
    ADL_Control* control = getADLControl();
    // Without a control the value 0 picks the kind's default alignment.
    switch (control ? control->getHorAlign() : 0) {
    case 2: setAlignment(Qt::AlignLeft); break;
    case 3: setAlignment(Qt::AlignHCenter); break;
    case 1: setAlignment(Qt::AlignRight); break;
    default: setAlignment(static_cast<Qt::Alignment>(getDefaultAlignment()));
    }
}

// --- UI_Interface / UI_Control ----------------------------------------------------

void UI_EditLineControl::initGeometry(const Rect& rect, int scaleX, int scaleY) { placeField(rect, scaleX, scaleY); }

bool UI_EditLineControl::initStyle(int scaleX, int scaleY) {
    UI_Control::initStyle(scaleX, scaleY);
    setWhatsThis(readOnlyControl() ? QStringLiteral("ReadOnlyTextfeld") : QStringLiteral("Textfeld"));
    applyAlignment();
    setReadOnly(readOnlyControl());
    return true;
}

void UI_EditLineControl::notifyValueChanged() {
    ADL_Control* control = getADLControl();
    DialogSystem* engine = getDialogSystem();
    const bool current = engine && engine->getCurrentUIControl() == this;
    if (control && control->isVisible()) {
        const DataType value = control->getControlData();
        if (value.valid()) {
            const std::string shown = value.asString(false, 2);
            const QString qshown = Encoding::toQString(shown);
            // The text is replaced only when it differs, so an unchanged value keeps the cursor
            // and the selection. A new value puts the cursor at 0 and is fully selected if this
            // field is the engine's current control.
            if (qshown != text()) {
                setText(qshown);
                setCursorPosition(0);
                if (current) selectAll();
            }
            // A later commit of this same text stores nothing.
            control->setDefaultValue(shown.c_str());
        }
    }
    // This runs even for a hidden control. Any field that is not current scrolls back to its
    // start.
    if (!current) home(false);
}

bool UI_EditLineControl::notifyCommitValue(bool silent) {
    const std::string typed = Encoding::fromQString(text());
    // When the commit fails, the completions are left as they were and false is returned.
    if (!commitTypedText(typed, silent)) return false;
    if (m_pCompleter) {
        if (DialogSystem* engine = getDialogSystem()) engine->insertAutoCompletionText(typed);
        refreshCompletions();
    }
    return true;
}

void UI_EditLineControl::setContents(const std::string& text) { setText(Encoding::toQString(text)); }

bool UI_EditLineControl::canImport(ImportData* item) { return item && item->canImportInto(this); }

bool UI_EditLineControl::import(ImportData* item) { return importInto(item, this); }

bool UI_EditLineControl::processNextCtrlKeyEvent(QKeyEvent* event) {
    if (UI_Control::processNextCtrlKeyEvent(event)) return true;
    // A Tab or Backtab that the control's handler did not take updates this control. Returning
    // false lets the key go on to move the focus.
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) updateSingleControl(getADLControl());
    return false;
}

// --- slots -------------------------------------------------------------------------

void UI_EditLineControl::sl_undo() { undo(); }
void UI_EditLineControl::sl_cut() { cut(); }
void UI_EditLineControl::sl_copy() { copy(); }

void UI_EditLineControl::sl_paste() {
    // When paste is picked from the context menu, the text goes where the right click put the
    // cursor. This happens only if the clipboard holds text and nothing is selected.
    if (QApplication::clipboard()->mimeData() && QApplication::clipboard()->mimeData()->hasText() &&
        m_rememberedCursor >= 0 && !hasSelectedText())
        setCursorPosition(m_rememberedCursor);
    paste();
}

void UI_EditLineControl::sl_delete() { del(); }
void UI_EditLineControl::sl_delete_all() { clear(); }


// A read-only field or an empty first line inserts nothing. QLineEdit::insert replaces any
// selected text.
void UI_EditLineControl::paste() {
    if (isReadOnly()) return;
    const QString line = firstLine(QApplication::clipboard()->text());
    if (line.isEmpty()) return;
    insert(line);
}

void UI_EditLineControl::sl_copy_goto() { QApplication::clipboard()->setText(Encoding::toQString(getGotoPath())); }

// --- events ------------------------------------------------------------------------

bool UI_EditLineControl::keyGoesToProgram(const QKeyEvent* event) const {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const int key = event->key();
    // With Ctrl alone only Y and Z go to the program, so Ctrl+C, Ctrl+V and Ctrl+X stay with the
    // field.
    if (modifiers == Qt::ControlModifier) return key == Qt::Key_Y || key == Qt::Key_Z;
    const bool control = held(event, KeyState::KEY_CONTROL);
    if (control && (held(event, KeyState::KEY_SHIFT) || held(event, KeyState::KEY_OPTION))) {
        for (int programKey : {Qt::Key_C, Qt::Key_L, Qt::Key_V, Qt::Key_X, Qt::Key_Y, Qt::Key_Z, Qt::Key_Left, Qt::Key_Right})
            if (key == programKey) return true;
    }
    return false;
}

bool UI_EditLineControl::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Up and Down are marked ignored and kept from the line edit, so they travel on to the
        // parent widget.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            key->ignore();
            return true;
        }
        // In a read-only field every key except Tab, Backtab, Shift, Control, Alt and Menu beeps,
        // and Ctrl combinations never beep. The key still reaches the line edit, which refuses to
        // edit.
        if (isReadOnly() && key->modifiers() != Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_Tab:
            case Qt::Key_Backtab:
            case Qt::Key_Shift:
            case Qt::Key_Control:
            case Qt::Key_Alt:
            case Qt::Key_Menu: break;
            default: QApplication::beep();
            }
        }
    } else if (e->type() == QEvent::ShortcutOverride && !isReadOnly()) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (keyGoesToProgram(key)) {
            key->ignore();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void UI_EditLineControl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (DialogSystem* engine = getDialogSystem()) engine->setCurrentUIControl(this, false);
    refreshCompletions();
}

void UI_EditLineControl::leaveWithoutCommit(QFocusEvent* event) {
    s_pCurrentUIControl = nullptr;
    QLineEdit::focusOutEvent(event);
}

void UI_EditLineControl::focusOutEvent(QFocusEvent* event) {
    // Every focus-out first resets the shared click state and runs the line edit's focus-out.
    // Losing focus to another window, to a popup such as the context menu, or for another reason
    // does not commit.
    leaveWithoutCommit(event);
    switch (event->reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::OtherFocusReason: return;
    default: break;
    }
    commitOrStay();
}

bool UI_EditLineControl::focusNextPrevChild(bool next) {
    // The control prepares to be left before Qt moves the focus.
    prepareLeaveControl();
    return QLineEdit::focusNextPrevChild(next);
}

void UI_EditLineControl::mousePressEvent(QMouseEvent* event) {
    // A read-only field takes no clicks at all, so the cursor does not move.
    if (readOnlyControl()) return;
    if (!s_pCurrentUIControl) {
        // The click places the cursor first; the whole text is selected
        // right after it. Later clicks place the cursor.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
        s_pCurrentUIControl = this;
    }
    QLineEdit::mousePressEvent(event);
}

void UI_EditLineControl::mouseMoveEvent(QMouseEvent* event) {
    // A read-only field gets no drag selection, and at 441 no double-click word selection.
    if (!readOnlyControl()) QLineEdit::mouseMoveEvent(event);
}

void UI_EditLineControl::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!readOnlyControl()) QLineEdit::mouseDoubleClickEvent(event);
}

void UI_EditLineControl::keyPressEvent(QKeyEvent* event) {
    const bool control = held(event, KeyState::KEY_CONTROL);
    const bool shift = held(event, KeyState::KEY_SHIFT);
    // Undo and redo are the program's, through the tax data's history.
    if (event->modifiers() == Qt::ControlModifier && (event->key() == Qt::Key_Z || event->key() == Qt::Key_Y)) {
        MenuCommands::run(event->key() == Qt::Key_Z ? "JVXUndo" : "JVXRedo");
        return;
    }
    // Ctrl+V goes through this class's paste, so only the first line is inserted.
    if (event->key() == Qt::Key_V && control && !shift) {
        paste();
        return;
    }
    // The text is cleared first because notifyValueChanged rewrites only a differing text. An
    // empty field therefore always shows the stored value again. Escape then goes on to the
    // control's handler and stops at 469, before the line edit.
    if (event->key() == Qt::Key_Escape) {
        clear();
        notifyValueChanged();
        selectAll();
    }
    if (processNextCtrlKeyEvent(event)) return;
    if (control && (shift || held(event, KeyState::KEY_OPTION))) {
        for (int programKey : {Qt::Key_C, Qt::Key_L, Qt::Key_V, Qt::Key_X, Qt::Key_Delete})
            if (event->key() == programKey) {
                // QWidget's handler leaves the key unhandled by the field, so it goes on to the
                // parent.
                QWidget::keyPressEvent(event);
                return;
            }
    }
    if (event->key() == Qt::Key_Escape) return;
    QLineEdit::keyPressEvent(event);
}

QMenu* UI_EditLineControl::buildContextMenu() {
    DialogSystem* engine = getDialogSystem();
    // In the engine's read-only mode there is no menu, and contextMenuEvent shows nothing.
    if (engine && engine->isReadOnlyModus()) return nullptr;
    // The menu is parented to the active window, yet contextMenuEvent deletes it itself after exec
    // returns.
    auto* menu = new QMenu(QApplication::activeWindow());
    TextFieldMenu::EditState state;
    state.undoAvailable = isUndoAvailable();
    state.editable = !readOnlyControl();
    state.hasSelection = hasSelectedText();
    state.clipboardHasText = !QApplication::clipboard()->text().isEmpty();
    state.empty = text().isEmpty();
    TextFieldMenu::addEditingEntries(menu, this, state);
    DialogDataMenu::addDataEntries(menu);
    DialogDataMenu::addSourceEntry(menu, engine);
    // A cell editor offers its table's row commands too.
    if (auto* table = dynamic_cast<UI_TableControl*>(getParentControl())) {
        menu->addSeparator();
        table->addContextMenuItems(*menu, -1, -1);
    }
    return menu;
}

void UI_EditLineControl::contextMenuEvent(QContextMenuEvent* event) {
    // The cursor is stored before the menu opens so the menu's paste can use it.
    m_rememberedCursor = cursorPosition();
    QMenu* menu = buildContextMenu();
    if (!menu) return;
    event->accept();
    menu->exec(event->globalPos());
    delete menu;
}

void UI_EditLineControl::dragEnterEvent(QDragEnterEvent* event) { dragMoveEvent(event); }

void UI_EditLineControl::dragMoveEvent(QDragMoveEvent* event) {
    UI_Control::dragMoveEvent(event);
    QLineEdit::dragMoveEvent(event);
}

void UI_EditLineControl::dropEvent(QDropEvent* event) {
    UI_Control::dropEvent(event);
    // A text drop activates the field and is accepted only if the field got the focus. Any drop
    // ends with the whole text selected.
    if (event->mimeData()->hasText()) {
        activate();
        if (hasFocus()) event->acceptProposedAction();
    }
    // The dropped text itself is not inserted.
    selectAll();
}
