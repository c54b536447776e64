/*
 * A widget that acts as a UI control for the whole dialog. Drag, drop and import go to the
 * UI_Control and ImportData handlers, and context menu requests from the widget and from its
 * parent both reach showCustomContextMenu. That slot asks buildContextMenu for a new menu, runs it
 * at the mouse position and deletes it afterwards. Each menu entry is connected to a slot that
 * runs a command by name through MenuCommands, and the entry is enabled only when that command is
 * executable. Visibility changes and the message toggle reach the DialogSystem engine only while
 * an ADL control is attached.
 */
#include "app/DialogSystem/window/DialogClient.h"

#include "app/Core/ApplicationFeatures.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/ImportData.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/NavMan.h"
#include "app/QtExtensions/MenuRunner.h"
#include "services/Encoding.h"

#include <QCursor>
#include <QDropEvent>
#include <QMenu>

#include <memory>

namespace {

// Whether the shown topic belongs to repeated records the user can choose
// among.
bool recordsSelectable() {
    // The dynamic_cast yields null when the navigation interface is not a cNavMan, so the answer
    // is then false and the record entries are left out of the menu.
    auto* manager = dynamic_cast<cNavMan*>(SystemFunctions::theInstance()->getNavigationInterface());
    return manager && manager->IsMultinodeSelectable();
}

}  // namespace

// The UI_Control base is built with two null pointers and the widget's name.
DialogClient::DialogClient(QWidget* parent, const char* name, Qt::WindowFlags flags)
    : QWidget(parent, flags), UI_Control(nullptr, nullptr, name) {
    // A null name becomes an empty object name, because fromLatin1 needs a string.
    setObjectName(QString::fromLatin1(name ? name : ""));
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, &DialogClient::showCustomContextMenu);
    if (parent) {
        // Requests on the parent (the scroll view, when DialogWindow builds the client) open the
        // same menu, so right-clicks outside the client's own area work too.
        parent->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(parent, &QWidget::customContextMenuRequested, this, &DialogClient::showCustomContextMenu);
    }
}

void DialogClient::notifyVisibilityChanged(UI_Control*) {
    // Without an ADL control nothing is refreshed.
    if (!getADLControl()) return;
    // The engine may be null; then nothing is refreshed either.
    if (DialogSystem* engine = getDialogSystem()) engine->refreshDialog();
}

// A null item can neither be imported nor tested, so both calls answer false.
bool DialogClient::canImport(ImportData* item) { return item && item->canImportInto(this); }

bool DialogClient::import(ImportData* item) { return item && item->importInto(this); }

void DialogClient::dragMoveEvent(QDragMoveEvent* event) { UI_Control::dragMoveEvent(event); }

void DialogClient::dropEvent(QDropEvent* event) { UI_Control::dropEvent(event); }

bool DialogClient::focusNextPrevChild(bool next) { return QWidget::focusNextPrevChild(next); }

// --- the context menu -----------------------------------------------------------

QMenu* DialogClient::buildContextMenu() {
    // With no engine the read-only test is skipped and a full menu is built.
    DialogSystem* engine = getDialogSystem();
    if (engine && engine->isReadOnlyModus()) return nullptr;
    const bool records = recordsSelectable();

    // The menu is owned by the caller; showCustomContextMenu hands it to a unique_ptr.
    auto* menu = new QMenu(parentWidget());
    const auto add = [this, menu](const std::string& text, const char* icon, const char* command,
                                  void (DialogClient::*slot)()) {
        QAction* action = menu->addAction(Encoding::toQString(text), this, slot);
        // An empty key sequence leaves the entry without a shortcut.
        action->setShortcut(QKeySequence());
        if (icon) action->setIcon(MenuCommands::toolbarIcon(icon));
        // A command missing from the registry leaves its entry disabled.
        action->setEnabled(MenuCommands::executable(command));
    };
    add(w1252("Aktuelle &Anlage"), "menu_anlage", "ViewAnlage", &DialogClient::sl_viewAnlage);
    add(w1252("Aktuelles &Formular"), "menu_form", "ViewFormular", &DialogClient::sl_viewFormular);
    add(w1252("&Ergebnisanzeige"), "menu_result", "ViewTaxForm", &DialogClient::sl_viewTaxform);
    menu->addSeparator();
    if (records) {
        add(w1252("&Neuer Datensatz"), nullptr, "EditRecordNew", &DialogClient::sl_editRecordNew);
        add(w1252("&Datensatz auswählen"), nullptr, "EditRecordSel", &DialogClient::sl_editRecordSel);
        menu->addSeparator();
    }
    // DialogDataMenu adds its own entries between the two separators.
    DialogDataMenu::addDataEntries(menu);
    menu->addSeparator();
    DmTagReplacer* tags = AppNameTagReplacer::theInstance();
    // The label is whatever the tag replacer makes of the tag, so it follows the application's
    // naming.
    add(tags->processString("[[Quorlen.ShortCutName]]"), nullptr, "EditViewTips", &DialogClient::sl_editViewTips);
    menu->addSeparator();
    add(w1252("&Bedienhinweise"), "menu_help", "HelpWhatsThis", &DialogClient::sl_helpUsingHints);
    // The chapter entry exists only while this feature is enabled; its label joins fixed text and
    // the replaced tag.
    if (ApplicationFeatures::theInstance()->featureEnabled("TaxBookSymbolEnabled"))
        add(w1252("Ak&tuelles Kapitel ") + tags->processString("[[TaxBook.Name]]"), "menu_zirkon", "ViewSteuerbuch",
            &DialogClient::sl_viewHelpOnlineTax);
    return menu;
}

void DialogClient::showCustomContextMenu(const QPoint&) {
    // The menu opens where the mouse is, wherever the request came from.
    const std::unique_ptr<QMenu> menu(buildContextMenu());
    // A null menu (read-only mode) shows nothing; otherwise the unique_ptr deletes the menu once
    // exec returns.
    if (menu) MenuRun::exec(*menu, QCursor::pos());
}

// --- the commands -------------------------------------------------------------------

void DialogClient::sl_viewAnlage() { MenuCommands::run("ViewAnlage"); }
// Each slot runs the same command name that buildContextMenu checks with executable, so an entry
// and its action stay in step; ShowSearchDlg has no entry in this menu.
void DialogClient::sl_viewFormular() { MenuCommands::run("ViewFormular"); }
void DialogClient::sl_viewTaxform() { MenuCommands::run("ViewTaxForm"); }
void DialogClient::sl_editViewTips() { MenuCommands::run("EditViewTips"); }
void DialogClient::sl_showSearchDlg() { MenuCommands::run("ShowSearchDlg"); }
void DialogClient::sl_helpUsingHints() { MenuCommands::run("HelpWhatsThis"); }
void DialogClient::sl_viewHelpOnlineTax() { MenuCommands::run("ViewSteuerbuch"); }
void DialogClient::sl_editRecordNew() { MenuCommands::run("EditRecordNew"); }
void DialogClient::sl_editRecordSel() { MenuCommands::run("EditRecordSel"); }

void DialogClient::sl_toggleShowMessages() {
    if (!getADLControl()) return;
    // The flag is read from the engine and written back negated, so each call flips it.
    if (DialogSystem* engine = getDialogSystem()) engine->setShowMessage(!engine->getShowMessage());
}
