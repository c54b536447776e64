/*
 * Builds the shared context menus whose entries run MenuCommands by name; callers pair create with
 * exec, which shows the menu and deletes it.
 */
#include "app/DialogSystem/UI/DialogDataMenu.h"

#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

namespace {

// The file's literals are UTF-8; they are turned into Windows-1252 first because that is what
// Encoding::toQString takes.
QString q(const char* utf8) { return Encoding::toQString(w1252(utf8)); }

void addCommandEntry(QMenu* menu, const char* text, const char* icon, const char* command) {
    // The lambda keeps the command pointer; every caller here passes a string literal, which
    // outlives the menu.
    QAction* action = menu->addAction(MenuCommands::toolbarIcon(icon), q(text), [command] { MenuCommands::run(command); });
    // The enabled state is fixed when the menu is built and is not updated while it is open.
    action->setEnabled(MenuCommands::executable(command));
}

}  // namespace

namespace DialogDataMenu {

void addDataEntries(QMenu* menu) {
    addCommandEntry(menu, "Dialogdaten ko&pieren", "menu_copy", "ViewDlgCopy");
    addCommandEntry(menu, "Dialogdaten ein&fügen", "menu_paste", "ViewDlgPaste");
    addCommandEntry(menu, "Dialogdaten lös&chen", "menu_delete", "ViewSetDefault");
}

void addSourceEntry(QMenu* menu, DialogSystem* engine) {
    ADL_DialogControl* dialog = engine ? engine->getDialog(nullptr) : nullptr;
    // Without an engine, a dialog or debugging information nothing is added, not even the
    // separator.
    if (!dialog || !dialog->hasDebugInfo()) return;
    menu->addSeparator();
    menu->addAction(q("Quelltext des Controls"), [] { MenuCommands::run("ShowAdlSource"); });
}

QMenu* create(DialogSystem* engine, bool withSource) {
    // A null engine still gets a menu, just without the source entry.
    if (engine && engine->isReadOnlyModus()) return nullptr;
    auto* menu = new QMenu(QApplication::activeWindow());
    addDataEntries(menu);
    if (withSource) addSourceEntry(menu, engine);
    return menu;
}

void exec(QMenu* menu, QContextMenuEvent* event) {
    if (!menu) return;
    // Accepting first keeps the event from reaching the parent widget.
    event->accept();
    menu->exec(event->globalPos());
    // exec blocks until the menu closes, so the chosen command has already run when the menu is
    // deleted.
    delete menu;
}

void copyGotoPath(const UI_Control* control) {
    if (control) QApplication::clipboard()->setText(Encoding::toQString(control->getGotoPath()));
}

}  // namespace DialogDataMenu
