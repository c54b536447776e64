#pragma once
// The context menu entries that the value widgets of a dialog share: copy,
// insert and delete the data of the whole dialog, each enabled while its
// command can run; the source of the control for a dialog compiled with
// debugging information; and the jump text of a control on the clipboard.

class DialogSystem;
class QContextMenuEvent;
class QMenu;
class UI_Control;

namespace DialogDataMenu {

// "Dialogdaten ko&pieren", "Dialogdaten ein&fügen", "Dialogdaten lös&chen".
void addDataEntries(QMenu* menu);
// A separator and "Quelltext des Controls" when the engine's dialog has
// debugging information; nothing otherwise.
void addSourceEntry(QMenu* menu, DialogSystem* engine);
// A menu with the data entries and (unless left out) the source entry,
// parented to the active window; null in read-only mode. The caller owns
// it.
QMenu* create(DialogSystem* engine, bool withSource = true);
// Shows the menu modally where the event happened and deletes it; a null
// menu shows nothing and leaves the event alone.
void exec(QMenu* menu, QContextMenuEvent* event);
// Puts the control's jump text on the clipboard.
void copyGotoPath(const UI_Control* control);

}  // namespace DialogDataMenu
