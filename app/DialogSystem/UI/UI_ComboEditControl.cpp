/*
 * Implements the line edit inside a selection list. Its notifications do nothing, so value,
 * visibility and commit stay with the owning list, while row queries, focus changes and drops go
 * through the owner and the control link it borrows from it. Focus-in makes the owner the engine's
 * current control unless a commit is busy. The context menu is built new on each request from the
 * field's editing state and the dialog-data entries, and the menu helper shows it.
 */
#include "app/DialogSystem/UI/UI_ComboEditControl.h"

#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/controls/ADL_Control.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace {

// Menu texts pass through w1252 and the encoding service before they become a QString.
QString q(const char* utf8) { return Encoding::toQString(w1252(utf8)); }

}  // namespace

UI_ComboEditControl::UI_ComboEditControl(UI_Control* owner, const char* name)
    : QLineEdit(owner ? owner->getWidget() : nullptr), UI_Control(nullptr, owner, name), m_pOwner(owner) {
    setObjectName(QString::fromLatin1(name ? name : ""));
    // The list's control keeps the list as its widget: the field only
    // borrows the link, for drops and its jump text.
    if (owner) setADLControl(owner->getADLControl());
}

// Clearing the borrowed link first keeps ~UI_Control from unregistering the UI interface that the
// list's control still uses.
UI_ComboEditControl::~UI_ComboEditControl() { setADLControl(nullptr); }

// The field answers with the list's row; only without an owner does it use its own.
int UI_ComboEditControl::getRow() const { return m_pOwner ? m_pOwner->getRow() : UI_Control::getRow(); }

// The context object drops the call if the field is deleted before the timer fires.
void UI_ComboEditControl::selectCtrl() { QTimer::singleShot(0, this, [this] { selectAll(); }); }

void UI_ComboEditControl::deselectCtrl() {
    // Posted rather than sent, so the Home key is handled after the current event, like a key the
    // user pressed.
    QApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier));
}

void UI_ComboEditControl::setFocus() { QWidget::setFocus(Qt::OtherFocusReason); }

void UI_ComboEditControl::sl_copy_goto() { DialogDataMenu::copyGotoPath(this); }

void UI_ComboEditControl::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    DialogSystem* engine = getDialogSystem();
    // While a commit is busy, the current control stays as it is; without an owner nothing is
    // switched.
    if (engine && engine->getControlState() != CONTROL_BUSY && m_pOwner) engine->setCurrentUIControl(m_pOwner, false);
}

// Enter is judged like a move, so a drag is accepted on entry exactly when it would be accepted
// over the field.
void UI_ComboEditControl::dragEnterEvent(QDragEnterEvent* event) { UI_Control::dragMoveEvent(event); }

QMenu* UI_ComboEditControl::buildContextMenu() {
    DialogSystem* engine = getDialogSystem();
    // No menu in read-only mode or without an owner.
    if ((engine && engine->isReadOnlyModus()) || !m_pOwner) return nullptr;
    ADL_Control* control = getADLControl();
    // Cut, paste and both deletes need the field and the linked control to be writable; copy needs
    // only a selection.
    const bool editable = !isReadOnly() && !(control && control->isReadonly());
    // The active window owns the menu as its parent.
    auto* menu = new QMenu(QApplication::activeWindow());
    const auto entry = [this, menu](const char* text, void (UI_ComboEditControl::*slot)(), bool enabled,
                                    QKeySequence keys = QKeySequence()) {
        QAction* action = menu->addAction(q(text), this, slot);
        action->setShortcut(keys);
        action->setEnabled(enabled);
    };
    entry("&Rückgängig", &UI_ComboEditControl::sl_undo, isUndoAvailable(), QKeySequence::Undo);
    menu->addSeparator();
    entry("&Ausschneiden", &UI_ComboEditControl::sl_cut, editable && hasSelectedText(), QKeySequence::Cut);
    entry("&Kopieren", &UI_ComboEditControl::sl_copy, hasSelectedText(), QKeySequence::Copy);
    // Paste is enabled only when the clipboard holds text.
    entry("&Einfügen", &UI_ComboEditControl::sl_paste, editable && !QApplication::clipboard()->text().isEmpty(),
          QKeySequence::Paste);
    entry("&Löschen", &UI_ComboEditControl::sl_delete, editable && hasSelectedText(), QKeySequence::Delete);
    entry("Alles l&öschen", &UI_ComboEditControl::sl_delete_all, editable && !text().isEmpty());
    menu->addSeparator();
    // A cell offers the entries of its table, which the table adds.
    if (!isInTable()) DialogDataMenu::addDataEntries(menu);
    DialogDataMenu::addSourceEntry(menu, engine);
    return menu;
}

void UI_ComboEditControl::contextMenuEvent(QContextMenuEvent* event) {
    DialogDataMenu::exec(buildContextMenu(), event);
}
