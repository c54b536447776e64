#pragma once
// The editing entries the context menus of the text fields share (undo,
// cut, copy, paste, delete, delete all). A field offers the slots sl_undo,
// sl_cut, sl_copy, sl_paste, sl_delete and sl_delete_all.

#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace TextFieldMenu {

// What the editing entries are enabled by, read from the field.
struct EditState {
    bool undoAvailable = false;
    bool editable = false;
    bool hasSelection = false;
    bool clipboardHasText = false;
    bool empty = true;
};

// A menu text written as it reads.
QString menuText(const char* utf8);

template <class Field, class Slot>
QAction* addEntry(QMenu* menu, Field* field, const char* utf8, Slot slot, bool enabled,
                  const QKeySequence& keys = QKeySequence()) {
    QAction* action = menu->addAction(menuText(utf8), field, slot);
    action->setShortcut(keys);
    action->setEnabled(enabled);
    return action;
}

// The editing entries, then a separator.
template <class Field>
void addEditingEntries(QMenu* menu, Field* field, const EditState& state) {
    addEntry(menu, field, "&Rückgängig", &Field::sl_undo, state.undoAvailable, QKeySequence::Undo);
    menu->addSeparator();
    addEntry(menu, field, "&Ausschneiden", &Field::sl_cut, state.editable && state.hasSelection, QKeySequence::Cut);
    addEntry(menu, field, "&Kopieren", &Field::sl_copy, state.hasSelection, QKeySequence::Copy);
    addEntry(menu, field, "&Einfügen", &Field::sl_paste, state.editable && state.clipboardHasText, QKeySequence::Paste);
    addEntry(menu, field, "&Löschen", &Field::sl_delete, state.editable && state.hasSelection, QKeySequence::Delete);
    addEntry(menu, field, "Alles l&öschen", &Field::sl_delete_all, state.editable && !state.empty);
    menu->addSeparator();
}

}  // namespace TextFieldMenu
