// The context menu of the input table widget and the row commands it and
// the keyboard reach: every command that changes the table is one undo
// step, and the cell editor comes back afterwards.

#include "app/DialogSystem/UI/UI_TableControl.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/MessageBox.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/DialogDataMenu.h"
#include "app/DialogSystem/UI/MenuCommands.h"
#include "app/DialogSystem/UI/UI_TableGuard.h"
#include "app/DialogSystem/controls/ADL_DialogControl.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/kinds/TableUndoStep.h"
#include "app/Navigation/NavMan.h"
#include "app/QtExtensions/MenuRunner.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

namespace {

// Decodes a UTF-8 literal, so menu texts with umlauts reach Qt intact.
QString menuText(const char* utf8) { return QString::fromUtf8(utf8); }

// A null name gives an empty icon, which is how entries without an icon are added.
QIcon menuIcon(const char* name) { return name ? MenuCommands::toolbarIcon(name) : QIcon(); }

// Can return null when no command of that name is registered; the caller checks before reading its
// state.
Command* registered(const char* name) { return CommandRegistry::theInstance()->getCommand(name); }

// Paste entries that read the system clipboard are enabled only when it holds non-empty text. A
// missing clipboard counts as empty.
bool clipboardHasText() {
    const QClipboard* clipboard = QApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

bool virtualRecord() { return ADL_Control::isVirtualDialog(); }

// The navigation manager, when the navigation is the program's.
cNavMan* navigation() {
    // Yields null both when there is no SystemFunctions instance and when the navigation interface
    // is of another type.
    SystemFunctions* system = SystemFunctions::theInstance();
    return system ? dynamic_cast<cNavMan*>(system->getNavigationInterface()) : nullptr;
}

}  // namespace

// --- the menu ------------------------------------------------------------------------

std::set<int> UI_TableControl::getSelectedLines() const {
    // Turns the selected cells into distinct row numbers in ascending order. For example, cells
    // (2,0), (2,3) and (5,1) give {2, 5}.
    std::set<int> rows;
    for (const QModelIndex& index : selectedIndexes()) rows.insert(index.row());
    return rows;
}

// A column below 1 reads child 0, so both -1 and 0 map to the first child; column 3 maps to child
// 3. The result is empty when there is no table or no children, when the position is past the last
// child, when the child is no ADL_Control, or when it has no data source.
std::string UI_TableControl::getColumnNDX(int column) const {
    ADL_TableControl* table = getTableControl();
    if (!table || table->children().empty()) return std::string();
    const std::size_t position = column < 1 ? 0 : static_cast<std::size_t>(column);
    if (position >= table->children().size()) return std::string();
    ADL_TableBaseControl* part = table->children()[position]->getTableBaseControl();
    const auto* cell = dynamic_cast<ADL_Control*>(part);
    return cell && cell->getDataSource() ? std::string(cell->getDataSource()) : std::string();
}

// In a read-only dialog no entries are added at all. Row and column both -1 mean no clicked
// position, so the current cell is used instead.
void UI_TableControl::addContextMenuItems(QMenu& menu, int row, int column) {
    DialogSystem* engine = getDialogSystem();
    if (engine && engine->isReadOnlyModus()) return;
    if (row == -1 && column == -1) {
        row = currentRow();
        column = currentColumn();
    }
    // Stored so that the column copy, column paste and sort slots, which run after the menu
    // closes, know which column was clicked.
    m_nMenuColumn = column;
    // Zero or one selected rows take the singular word, two or more the plural.
    const QString word = getSelectedLines().size() < 2 ? menuText("Zeile") : menuText("Zeilen");
    const auto entry = [this, &menu](QMenu& into, const QString& text, const char* icon, auto slot, bool enabled,
                                      const QKeySequence& keys = QKeySequence()) {
        QAction* action = into.addAction(menuIcon(icon), text, this, slot);
        action->setShortcut(keys);
        action->setShortcutVisibleInContextMenu(true);
        action->setEnabled(enabled);
        (void)menu;
        // The action connects to the slot on this widget and only shows its shortcut. The same
        // Shift+Ctrl keys are dispatched separately by keyPressEvent, so the menu and the keyboard
        // reach the same slots.
        return action;
    };
    // A row of -1 with a valid column is a click above the rows, on the column header, which
    // offers only the column clipboard entries.
    if (row == -1 && column >= 0) {
        entry(menu, menuText("Spalte kopieren"), "menu_copy", &UI_TableControl::sl_copyColToWinClipboard, rowCount() >= 2);
        entry(menu, menuText("Spalte einfügen"), "menu_paste", &UI_TableControl::sl_pasteColFromWinClipboard, clipboardHasText());
        menu.addSeparator();
    } else if (row != -1 && column != -1) {
        // The row entries need a current row; inserting an empty line needs none and is always
        // enabled.
        const bool hasRow = currentRow() >= 0;
        ADL_TableControl* table = getTableControl();
        entry(menu, word + menuText(" a&usschneiden"), "menu_cut", &UI_TableControl::sl_tableCut, hasRow,
              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_X));
        entry(menu, word + menuText(" ko&pieren"), "menu_copy", &UI_TableControl::sl_tableCopy, hasRow,
              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_C));
        // Enabled by the table's own line clipboard, unlike the whole-table paste, which looks at
        // the system clipboard text.
        entry(menu, word + menuText(" einf&ügen"), "menu_paste", &UI_TableControl::sl_tableClipboardPaste,
              table && table->clipboardHasData(), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_V));
        entry(menu, word + menuText(" lös&chen"), "menu_delete", &UI_TableControl::sl_tableDeleteLine, hasRow,
              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Delete));
        menu.addSeparator();
        entry(menu, menuText("Leere Zeile ein&fügen"), nullptr, &UI_TableControl::sl_tableInsertLine, true,
              QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_L));
        menu.addSeparator();
    }
    // The table-wide entries below are added in every case, including a header click.
    entry(menu, menuText("Tabelle kopieren"), "menu_copy", &UI_TableControl::sl_tableTableCompleteCopy, rowCount() != 1);
    entry(menu, menuText("Tabelle einfügen"), "menu_paste", &UI_TableControl::sl_tableTableCompletePaste, clipboardHasText());
    entry(menu, menuText("&Tabelle löschen"), "menu_delete", &UI_TableControl::sl_tableSetDefault, !virtualRecord());
    // The sort submenu needs a header item for the column. Captions over 30 characters are cut to
    // 30 and followed by three dots, so a 42-character caption shows 33 characters.
    if (QTableWidgetItem* header = column >= 0 ? horizontalHeaderItem(column) : nullptr) {
        QString caption = header->text();
        if (caption.size() > 30) caption = caption.left(30) + menuText("...");
        QMenu* sort = menu.addMenu(menuText("Sortieren nach Spalte »") + caption + menuText("«"));
        sort->setEnabled(!virtualRecord());
        entry(*sort, menuText("Aufsteigend sortieren"), "menu_nav_hoch", &UI_TableControl::sortAscending, true);
        entry(*sort, menuText("Absteigend sortieren"), "menu_nav_runter", &UI_TableControl::sortDescending, true);
    }
    QMenu* go = menu.addMenu(menuText("Gehe zum ..."));
    go->setObjectName(QStringLiteral("TableControlGotoMenu"));
    entry(*go, menuText("Tabellenanfang"), nullptr, &UI_TableControl::focusFirstEditableCell, true,
          QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Home));
    entry(*go, menuText("Tabellenende"), nullptr, &UI_TableControl::focusLastEditableCell, true,
          QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_End));
    entry(menu, menuText("Spaltenbreiten zurücksetzen"), nullptr, &UI_TableControl::sl_tableResetTableColumnWidths, true);
    // The data-source entry always comes last, after the reset of the column widths.
    DialogDataMenu::addSourceEntry(&menu, engine);
}

// The position is in viewport coordinates, as rowAt and columnAt expect. A read-only dialog
// returns before any menu is built.
void UI_TableControl::onContextMenuRequested(const QPoint& position) {
    const int row = rowAt(position.y());
    const int column = columnAt(position.x());
    DialogSystem* engine = getDialogSystem();
    if (engine && engine->isReadOnlyModus()) return;
    if (m_pEditor && row == m_nEditRow && column == m_nEditCol && m_pEditor->getWidget() &&
        m_pEditor->getWidget()->isVisible()) {
        // The editor shows its own menu, which holds these entries too.
        QWidget* editor = m_pEditor->getWidget();
        // The editor gets the event by posting rather than sending, so it arrives after this
        // handler returns. It is mapped through global coordinates into the editor's own
        // coordinates.
        const QPoint global = viewport()->mapToGlobal(position);
        QApplication::postEvent(editor, new QContextMenuEvent(QContextMenuEvent::Mouse, editor->mapFromGlobal(global), global));
        return;
    }
    // Parented to the active window; the object name lets other code find this menu.
    QMenu menu(QApplication::activeWindow());
    menu.setObjectName(QStringLiteral("TableControlContextMenu"));
    addContextMenuItems(menu, row, column);
    menu.addSeparator();
    // The record entries appear only when the navigation manager allows selecting several nodes.
    // Each is enabled by whether its command is executable.
    if (cNavMan* navigator = navigation(); navigator && navigator->IsMultinodeSelectable()) {
        menu.addAction(menuIcon("menu_copy"), menuText("&Neuer Datensatz"), this, &UI_TableControl::sl_editRecordNew)
            ->setEnabled(MenuCommands::executable("EditRecordNew"));
        menu.addAction(menuIcon("menu_copy"), menuText("&Datensatz auswählen"), this, &UI_TableControl::sl_editRecordSel)
            ->setEnabled(MenuCommands::executable("EditRecordSel"));
        menu.addSeparator();
    }
    QAction* tips = menu.addAction(menuIcon("menu_qmor"),
                                   Encoding::toQString(JVX_MessageBox::getProcessedString("[[Quorlen.ShortCutName]]")),
                                   this, &UI_TableControl::sl_editViewTips);
    tips->setEnabled(MenuCommands::executable("EditViewTips"));
    tips->setCheckable(true);
    const Command* tipsCommand = registered("EditViewTips");
    // Checked when the registered command reports state 0, and unchecked when no such command is
    // registered.
    tips->setChecked(tipsCommand && tipsCommand->getState() == 0);
    MenuRun::exec(menu, viewport()->mapToGlobal(position));
}

void UI_TableControl::contextMenuEvent(QContextMenuEvent* event) {
    // The event position is in widget coordinates; it is mapped into the viewport, whose
    // coordinates onContextMenuRequested works in.
    onContextMenuRequested(viewport()->mapFrom(this, event->pos()));
}

// Each of these forwards to the named registered command.
void UI_TableControl::sl_editRecordNew() { MenuCommands::run("EditRecordNew"); }
void UI_TableControl::sl_editRecordSel() { MenuCommands::run("EditRecordSel"); }
void UI_TableControl::sl_editViewTips() { MenuCommands::run("EditViewTips"); }

void UI_TableControl::sl_copy_goto() {
    // Puts this control's goto path as text on the system clipboard.
    QApplication::clipboard()->setText(Encoding::toQString(getGotoPath()));
}

// --- row commands ----------------------------------------------------------------------------

bool UI_TableControl::refuseOnNewRecordLine(const char* what) {
    // Only the current row is tested, and only against the table's virtual line. On refusal `what`
    // is spliced into the message, and callers return without acting.
    ADL_TableControl* table = getTableControl();
    if (!table || !table->isVirtualLine(currentRow())) return false;
    JVX_MessageBox::Ok(w1252(std::string("Beachten Sie bitte, dass die letzte Zeile einer Tabelle nicht ") + what +
                             " werden kann!"),
                       QMessageBox::Information, nullptr);
    return true;
}

// Steps, in order: the editor is removed first so no open edit mixes into the change, the undo
// step snapshots the table before the change, and the rows are copied before they are erased. The
// structure transaction brackets both changes. The commit records one undo step, and the editor is
// rebuilt afterwards.
void UI_TableControl::sl_tableCut() {
    ADL_TableControl* table = getTableControl();
    if (!table || refuseOnNewRecordLine("ausgeschnitten")) return;
    removeTableEditor();
    // The undo step remembers the last focused cell, which leaveCurrentControl keeps even after
    // the editor is gone.
    TableUndoStep step(table, table->getTableNode(), m_nLastFocusRow, m_nLastFocusCol);
    const std::set<int> rows = getSelectedLines();
    beginStructureTransaction();
    table->copyLines(rows);
    table->eraseLines(rows);
    endStructureTransaction();
    step.commit(w1252("Tabellenzeile ausschneiden aus: "));
    updateTableEditor();
}

// Copying leaves the table unchanged, so no undo step, transaction or editor rebuild is needed.
void UI_TableControl::sl_tableCopy() {
    ADL_TableControl* table = getTableControl();
    if (!table || refuseOnNewRecordLine("kopiert")) return;
    table->copyLines(getSelectedLines());
}

void UI_TableControl::sl_tableDeleteLine() {
    ADL_TableControl* table = getTableControl();
    if (!table || refuseOnNewRecordLine("gelöscht")) return;
    removeTableEditor();
    TableUndoStep step(table, table->getTableNode(), m_nLastFocusRow, m_nLastFocusCol);
    const std::set<int> rows = getSelectedLines();
    beginStructureTransaction();
    table->eraseLines(rows);
    endStructureTransaction();
    step.commit(w1252("Tabellenzeile löschen in: "));
    updateTableEditor();
}

// The row is read before the editor is removed. Without a current cell index the current row is
// used, and -1 (no current row) is clamped to 0, so the rows then go to the top.
void UI_TableControl::sl_tableClipboardPaste() {
    ADL_TableControl* table = getTableControl();
    if (!table) return;
    const int index = getCurrentCellIndex();
    // Without an editor the rows go before the current row.
    const int row = index >= 0 ? getRow(index) : std::max(currentRow(), 0);
    removeTableEditor();
    // Unlike cut and delete, this step records the edit cell rather than the last focused cell.
    TableUndoStep step(table, table->getTableNode(), m_nEditRow, m_nEditCol);
    beginStructureTransaction();
    table->pasteLines(row, -1);
    endStructureTransaction();
    step.commit(w1252("Tabellenzeile einfügen in: "));
    // If an editor still exists after the commit, it is bound again to its cell before listeners
    // hear of the new structure.
    if (m_pEditor) onCurrentChanged(m_nEditRow, m_nEditCol);
    notifyStructureChanged();
    updateTableEditor();
}

void UI_TableControl::sl_tableInsertLine() {
    ADL_TableControl* table = getTableControl();
    if (table) {
        // With no current row the line goes before the last row; in an empty table, rowCount() - 1
        // is -1 and is clamped to 0.
        const int row = currentRow() >= 0 ? currentRow() : std::max(rowCount() - 1, 0);
        // The menu took the focus without committing: what the open editor
        // holds goes to its record before the insert moves that record down.
        if (m_pEditor) m_pEditor->prepareLeaveControl();
        table->insertLines(row, 1);
        // The editor's record moved down by the insert, so it is bound again to its cell.
        if (m_pEditor) onCurrentChanged(m_nEditRow, m_nEditCol);
    }
    notifyStructureChanged();
}

void UI_TableControl::sl_tableTableClipboardAppend() {
    // Inserting at rowCount() places the empty line after the last row.
    if (ADL_TableControl* table = getTableControl()) table->insertLines(rowCount(), 1);
}

void UI_TableControl::sl_tableTableCompleteCopy() {
    std::set<int> rows;
    // Every row from 0 to rowCount() - 1 is collected; an empty table gives an empty set.
    for (int row = 0; row < rowCount(); ++row) rows.insert(row);
    if (ADL_TableControl* table = getTableControl()) table->copyLines(rows);
}

void UI_TableControl::sl_tableTableCompletePaste() {
    // The editor is removed around the paste so it does not hold a cell whose record the paste
    // replaces.
    removeTableEditor();
    if (ADL_TableControl* table = getTableControl()) table->pasteTableFromWinClipboard();
    updateTableEditor();
    notifyStructureChanged();
}

void UI_TableControl::sl_copyColToWinClipboard() {
    // Uses the column stored when the menu was built, not the current column.
    if (ADL_TableControl* table = getTableControl()) table->copyColumnToWinClipboard(m_nMenuColumn);
}

void UI_TableControl::sl_pasteColFromWinClipboard() {
    if (ADL_TableControl* table = getTableControl()) table->pasteColumnFromWinClipboard(m_nMenuColumn);
    notifyStructureChanged();
}

void UI_TableControl::sl_tableSetDefault() {
    ADL_TableControl* table = getTableControl();
    if (!table) return;
    // Any answer other than Yes leaves the table untouched.
    if (JVX_MessageBox::YesNo(w1252("Tabelle auf Standardwerte setzen?"), QMessageBox::Question, nullptr) !=
        QMessageBox::Yes)
        return;
    // A pending edit is ended first, and an abort while ending it is swallowed so the reset still
    // goes ahead.
    if (m_pEditor) TableGuard::swallow([&] { endEdit(m_nEditRow, m_nEditCol, false); });
    TableUndoStep step(table, table->getTableNode(), m_nEditRow, m_nEditCol);
    beginStructureTransaction();
    table->setTableToDefault();
    endStructureTransaction();
    step.commit(w1252("Standardwerte setzen in: "));
    // After the reset the focus goes to the last line, and the editor, if still open, is emptied.
    focusLastLine();
    if (m_pEditor) m_pEditor->clearContents();
}

void UI_TableControl::sortTable(bool ascending) {
    ADL_TableControl* table = getTableControl();
    // Needs the column stored by the menu; a value below 0 means no column was clicked, and
    // nothing is sorted.
    if (!table || m_nMenuColumn < 0) return;
    removeTableEditor();
    NodeTable* node = table->getTableNode();
    TableUndoStep step(table, node, m_nEditRow, m_nEditCol);
    // The table node is sorted by the sub node named by that column's data source, read through
    // getColumnNDX.
    if (node) node->sortBySubNode(NDX(getColumnNDX(m_nMenuColumn)), ascending);
    step.commit(w1252(ascending ? "Tabelle aufsteigend sortieren in: " : "Tabelle absteigend sortieren in: "));
    if (m_pEditor) onCurrentChanged(m_nEditRow, m_nEditCol);
    updateTableEditor();
}

void UI_TableControl::sortAscending() { sortTable(true); }

void UI_TableControl::sortDescending() { sortTable(false); }
