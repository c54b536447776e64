#pragma once
// What the context menus of the text fields share: the editing entries
// (undo, cut, copy, paste, delete, delete all) and the three entries that
// copy, insert and delete the dialog's data through the program's
// commands. A field offers the slots sl_undo, sl_cut, sl_copy, sl_paste,
// sl_delete, sl_delete_all, sl_copy_data, sl_insert_data and
// sl_delete_data.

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
// Whether the program's command of that name is there and can run now.
bool commandExecutable(const char* name);
// Runs the program's command of that name when it can run now.
void runCommand(const char* name);
// The named picture of the program as an icon; empty when it is missing.
QIcon pictureIcon(const char* name);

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

// "Dialogdaten ko&pieren", "Dialogdaten ein&fügen", "Dialogdaten lös&chen",
// each enabled by its command.
template <class Field>
void addDialogDataEntries(QMenu* menu, Field* field) {
    addEntry(menu, field, "Dialogdaten ko&pieren", &Field::sl_copy_data, commandExecutable("ViewDlgCopy"))
        ->setIcon(pictureIcon("menu_copy"));
    addEntry(menu, field, "Dialogdaten ein&fügen", &Field::sl_insert_data, commandExecutable("ViewDlgPaste"))
        ->setIcon(pictureIcon("menu_paste"));
    addEntry(menu, field, "Dialogdaten lös&chen", &Field::sl_delete_data, commandExecutable("ViewSetDefault"))
        ->setIcon(pictureIcon("menu_delete"));
}

}  // namespace TextFieldMenu
