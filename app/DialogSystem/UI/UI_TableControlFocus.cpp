// How the input table widget walks: Tab, Backtab, Return and Enter from
// editable cell to editable cell, entering and leaving the table in the
// dialog's tab chain, the table's shortcuts, the filters that watch the
// editor, and the mouse.

#include "app/DialogSystem/UI/UI_TableControl.h"

#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/UI/UI_TableGuard.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "services/CrossPlatformApi.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace {

using KeyState = CrossPlatformApi::KeyboardState;

// Whether the key is held as the event saw the keyboard.
bool tableKeyHeld(const QKeyEvent* event, KeyState::KeyType key) {
    KeyState::Snapshot snapshot;
    snapshot.shift = (event->modifiers() & Qt::ShiftModifier) != 0;
    snapshot.control = (event->modifiers() & Qt::ControlModifier) != 0;
    snapshot.alt = (event->modifiers() & Qt::AltModifier) != 0;
    return KeyState::keyState(key, snapshot);
}

}  // namespace

// --- the walk --------------------------------------------------------------------------

bool UI_TableControl::isTabTarget(int row, int column) {
    // No table, no column control or no cell at that row means no target. Grey and read-only cells
    // are skipped as well.
    ADL_TableControl* table = getTableControl();
    ADL_TableBaseControl* part = table ? table->getColumnControl(column) : nullptr;
    ADL_Control* cell = part ? part->cellAt(row) : nullptr;
    if (!cell) return false;
    bool target = false;
    // A cell whose test aborts is no target.
    TableGuard::swallow([&] { target = !cell->isGrey() && !cell->isReadonly(); });
    return target;
}

// Steps forward before testing, wrapping from the last column to column 0 of the next row. With 3
// columns, a start of (0,2) first tries (1,0), and a start of (0,-1) first tries (0,0). A negative
// row is treated as row 0. The row and column are left at the last cell tried, which
// processTabEvent reads after a failure.
bool UI_TableControl::findNextTabControl(int& row, int& column) {
    if (row < 0) row = 0;
    ADL_TableControl* table = getTableControl();
    for (;;) {
        if (++column >= columnCount()) {
            column = 0;
            ++row;
        }
        if (row >= rowCount()) return false;
        ADL_TableBaseControl* part = table ? table->getColumnControl(column) : nullptr;
        // A missing column control, or a column with cells but none at this row, ends the search
        // with false, even when later rows could still hold a target.
        if (!part || !part->cellAt(row)) {
            // A column without cells (a fixed text) is passed over.
            if (part && part->rowListSize() == 0) continue;
            return false;
        }
        if (isTabTarget(row, column)) return true;
    }
}

// Mirrors findNextTabControl: it steps back before testing and wraps from column 0 to the last
// column of the previous row. It returns false once the row drops below 0.
bool UI_TableControl::findPrevTabControl(int& row, int& column) {
    ADL_TableControl* table = getTableControl();
    for (;;) {
        if (--column < 0) {
            column = columnCount() - 1;
            --row;
        }
        if (row < 0 || column < 0) return false;
        ADL_TableBaseControl* part = table ? table->getColumnControl(column) : nullptr;
        if (!part || !part->cellAt(row)) {
            if (part && part->rowListSize() == 0) continue;
            return false;
        }
        if (isTabTarget(row, column)) return true;
    }
}

// Starting at (0,-1), the first cell tried is (0,0). When there is no target, the focus leaves the
// table forward.
void UI_TableControl::focusFirstEditableCell() {
    int row = 0;
    int column = -1;
    if (findNextTabControl(row, column))
        setCurrentCell(row, column);
    else
        leaveTable(false);
}

// Starting at (rowCount() - 1, columnCount()), the first cell tried is the last cell of the table.
void UI_TableControl::focusLastEditableCell() {
    int row = rowCount() - 1;
    int column = columnCount();
    if (findPrevTabControl(row, column)) {
        // Clearing the current cell first makes setting the found cell a real change, even when
        // that cell was already current, so the current-cell handling runs again.
        setCurrentCell(-1, -1);
        setCurrentCell(row, column);
    } else {
        leaveTable(true);
    }
}

// The search starts before column 0 of the last row, so it finds only targets in that row. In an
// empty table, row -1 becomes 0, which is not below rowCount(), so the focus leaves the table.
void UI_TableControl::focusLastLine() {
    int row = rowCount() - 1;
    int column = -1;
    if (findNextTabControl(row, column)) {
        if (!m_pEditor) setCurrentCell(-1, -1);
        setCurrentCell(row, column);
    } else {
        leaveTable(false);
    }
}

bool UI_TableControl::leaveTable(bool backward) {
    // Wrapping around finds no cell either when the table has none: one
    // try, and the focus stays where it is.
    if (m_bLeaving) return false;
    m_bLeaving = true;
    // Leaving backward asks for the previous widget. When no other widget takes the focus, the
    // focus wraps into this table's own first or last cell. If that search finds no cell either,
    // it calls leaveTable again, and m_bLeaving stops that second call.
    const bool left = focusNextPrevChild(!backward);
    if (!left) {
        if (backward)
            focusLastEditableCell();
        else
            focusFirstEditableCell();
    } else {
        // After a real exit, the edit position is kept as the last focus and the selection is
        // cleared.
        leaveCurrentControl();
    }
    m_bLeaving = false;
    return left;
}

void UI_TableControl::leaveCurrentControl() {
    // A value of -1 never overwrites the kept position, so cut and delete can still record where
    // the focus was after the editor has gone.
    if (m_nEditRow != -1) m_nLastFocusRow = m_nEditRow;
    if (m_nEditCol != -1) m_nLastFocusCol = m_nEditCol;
    clearSelection();
}

// Walks the focus chain from `from` and returns null once it comes back to this table. The open
// editor and every child of the table are passed over, as are widgets without tab focus, disabled,
// with a focus proxy, or hidden.
QWidget* UI_TableControl::getNextWidget(QWidget* from, bool next) const {
    QWidget* editor = m_pEditor ? m_pEditor->getWidget() : nullptr;
    QWidget* candidate = from;
    for (;;) {
        candidate = next ? candidate->nextInFocusChain() : candidate->previousInFocusChain();
        if (!candidate || candidate == this) return nullptr;
        if (candidate == editor || isAncestorOf(candidate)) continue;
        if (!(candidate->focusPolicy() & Qt::TabFocus) || !candidate->isEnabled() || candidate->focusProxy() ||
            !candidate->isVisible())
            continue;
        return candidate;
    }
}

// Returns false when no other widget qualifies, which leaveTable uses to wrap around. When the
// target is another input table, the edit here is ended first, and that table is entered at its
// last line going forward or at its last editable cell going backward.
bool UI_TableControl::focusNextPrevChild(bool next) {
    QWidget* target = getNextWidget(this, next);
    if (!target) return false;
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    if (auto* other = dynamic_cast<UI_TableControl*>(target)) {
        TableGuard::swallow([&] { endEdit(m_nEditRow, m_nEditCol, true); });
        if (next)
            other->focusLastLine();
        else
            other->focusLastEditableCell();
    }
    notifyValueChanged();
    refreshContents();
    return true;
}

// A busy editor keeps the focus event from moving the cell. On Tab or window activation, a table
// with a fixed number of records starts at its first editable cell and any other starts at its
// last line; Backtab starts at the last editable cell.
void UI_TableControl::focusInEvent(QFocusEvent* event) {
    if (m_pEditor && m_pEditor->getControlState() == CONTROL_BUSY) return;
    ADL_TableControl* table = getTableControl();
    const bool fixed = table && table->isRecNumFixed();
    switch (event->reason()) {
    case Qt::TabFocusReason:
    case Qt::ActiveWindowFocusReason:
        if (fixed)
            focusFirstEditableCell();
        else
            focusLastLine();
        break;
    case Qt::BacktabFocusReason: focusLastEditableCell(); break;
    default: QTableWidget::focusInEvent(event);
    }
}

void UI_TableControl::activate() {
    UI_Control::activate();
    ADL_TableControl* table = getTableControl();
    // Chooses the entry cell the same way as focusInEvent does for Tab.
    if (table && table->isRecNumFixed())
        focusFirstEditableCell();
    else
        focusLastLine();
}

void UI_TableControl::setFocus() {
    // With an editor open this does nothing, so the editor keeps the focus.
    if (!m_pEditor) QTableWidget::setFocus(Qt::OtherFocusReason);
}

void UI_TableControl::setFocusOnControl(int recordNumber, const std::string& controlName) {
    ADL_TableControl* table = getTableControl();
    // Record numbers count from 1 and map to row recordNumber - 1, so record 3 is row 2. Numbers
    // outside 1 to getRecordCount() are ignored.
    if (!table || recordNumber < 1 || recordNumber > table->getRecordCount()) return;
    for (int column = 0; column < table->getColumnCount(); ++column) {
        const auto* cell = dynamic_cast<ADL_Control*>(table->getColumnControl(column));
        // The first column whose control carries that name wins; when no name matches, the focus
        // does not move.
        if (cell && cell->getName() == controlName) {
            leaveCurrentControl();
            setCurrentCell(recordNumber - 1, column);
            return;
        }
    }
}

// Goes to column 0 and the last column regardless of whether those cells are editable.
void UI_TableControl::moveFocusCellLineBegin() { setCurrentCell(currentRow(), 0); }

void UI_TableControl::moveFocusCellLineEnd() { setCurrentCell(currentRow(), columnCount() - 1); }

// The result goes back through eventFilter: true consumes the Tab key, false lets it pass on once
// the focus has left the table.
bool UI_TableControl::processTabEvent(bool backward) {
    int row = currentRow();
    int column = currentColumn();
    const int startRow = row;
    if (backward) {
        if (!findPrevTabControl(row, column)) {
            bool aborted = false;
            // An abort while ending the edit still lets the focus leave; any other exception
            // consumes the key and keeps the focus here.
            try {
                endEdit(m_nEditRow, m_nEditCol, true);
            } catch (const AbortCurrentWorkflowException&) {
                aborted = true;
            } catch (...) {
                return true;
            }
            (void)aborted;
            return !leaveTable(true);
        }
    } else if (!findNextTabControl(row, column)) {
        // An editable editor whose value is invalid keeps the focus in its cell.
        if (m_pEditor && m_pEditor->getADLControl() && !m_pEditor->getADLControl()->isReadonly() &&
            commitEditor() == CONTROL_INVALID)
            return true;
        try {
            endEdit(m_nEditRow, m_nEditCol, true);
        } catch (const AbortCurrentWorkflowException&) {
        } catch (...) {
            return true;
        }
        // The search can stop before the last row, at a column with no cell in that row; the focus
        // then goes to that position instead of leaving the table.
        if (row < rowCount()) {
            clearSelection();
            setCurrentCell(row, column);
            return true;
        }
        return !leaveTable(false);
    }
    // The selection is cleared only when the move crosses rows. Without an editor nothing moves,
    // but the key is still consumed.
    if (row != startRow) clearSelection();
    if (m_pEditor) {
        if (commitEditor() != CONTROL_INVALID) setCurrentCell(row, column);
    }
    return true;
}

// --- keys ------------------------------------------------------------------------------------

void UI_TableControl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // With Shift and the command key held, only the listed keys act, and all other keys are
    // dropped. The commands are then also passed to the base handler, while Home and End return at
    // once.
    if (tableKeyHeld(event, KeyState::KEY_SHIFT) && tableKeyHeld(event, KeyState::KEY_COMMAND)) {
        switch (key) {
        case Qt::Key_X: sl_tableCut(); break;
        case Qt::Key_C: sl_tableCopy(); break;
        case Qt::Key_V: sl_tableClipboardPaste(); break;
        case Qt::Key_L: sl_tableInsertLine(); break;
        case Qt::Key_Delete: sl_tableDeleteLine(); break;
        case Qt::Key_Home: focusFirstEditableCell(); return;
        case Qt::Key_End: focusLastEditableCell(); return;
        default: return;
        }
        TableGuard::swallow([&] { QTableWidget::keyPressEvent(event); });
        return;
    }
    const bool command = tableKeyHeld(event, KeyState::KEY_COMMAND);
    if (key == Qt::Key_Home && command) {
        moveFocusCellLineBegin();
        return;
    }
    if (key == Qt::Key_End && command) {
        moveFocusCellLineEnd();
        return;
    }
    // Plain Home, End, Return and Enter are dropped, so the base class neither moves to the row
    // edge nor opens an editor on them.
    if (key == Qt::Key_Home || key == Qt::Key_End || key == Qt::Key_Return || key == Qt::Key_Enter) return;
    TableGuard::swallow([&] { QTableWidget::keyPressEvent(event); });
}

bool UI_TableControl::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == horizontalHeader() || watched == verticalHeader()) {
        if (type == QEvent::ContextMenu) {
            // Above the rows a header names no row, left of the columns no
            // column.
            onContextMenuRequested(viewport()->mapFromGlobal(static_cast<QContextMenuEvent*>(event)->globalPos()));
            return true;
        }
        return QTableWidget::eventFilter(watched, event);
    }
    if (watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()) {
        // A left press on the row header below the last row goes to the last line instead of
        // selecting.
        if (type == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const QPoint inViewport = viewport()->mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPos());
            if (rowAt(inViewport.y()) == -1 && watched == verticalHeader()->viewport()) {
                focusLastLine();
                return true;
            }
        }
        return QTableWidget::eventFilter(watched, event);
    }
    // A disabled table swallows mouse and context-menu events, so none reach its cells or editor.
    if (!isEnabled()) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::ContextMenu: return true;
        default: break;
        }
    }
    if (type == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        // Tab with Shift counts as backward, the same as Backtab.
        case Qt::Key_Tab: return processTabEvent((key->modifiers() & Qt::ShiftModifier) != 0);
        case Qt::Key_Backtab: return processTabEvent(true);
        default: return false;
        }
    }
    if (type == QEvent::FocusOut) {
        auto* focus = static_cast<QFocusEvent*>(event);
        // While m_nEditState is 0, every focus loss is consumed here.
        if (m_nEditState == 0) return true;
        if (!m_pEditor && (focus->reason() == Qt::TabFocusReason || focus->reason() == Qt::BacktabFocusReason))
            leaveCurrentControl();
        QWidget* editor = m_pEditor ? m_pEditor->getWidget() : nullptr;
        if (watched != this) {
            // Losing the focus to a mouse click first commits the editor. A result other than
            // changed or unchanged puts the focus back into the editor and consumes the event.
            if (focus->reason() == Qt::MouseFocusReason && m_pEditor) {
                const ControlState state = commitEditor();
                if (state != CONTROL_CHANGED && state != CONTROL_UNCHANGED) {
                    event->ignore();
                    if (editor) editor->setFocus(Qt::OtherFocusReason);
                    return true;
                }
            }
            // Focus losses of watched objects other than the table and the editor stop here.
            if (watched != editor) return true;
        }
        // Focus lost to another window or to a popup is consumed, so the edit stays open, and the
        // reclaim flag is reset.
        if (focus->reason() == Qt::ActiveWindowFocusReason || focus->reason() == Qt::PopupFocusReason) {
            if (m_bFocusReclaimed) {
                m_bFocusReclaimed = false;
                return true;
            }
            m_bFocusReclaimed = false;
            return true;
        }
        m_bFocusReclaimed = false;
        return QTableWidget::eventFilter(watched, event);
    }
    return QTableWidget::eventFilter(watched, event);
}

// --- the mouse ---------------------------------------------------------------------------------

void UI_TableControl::mousePressEvent(QMouseEvent* event) {
    // Presses are ignored while disabled or while the editor holds an invalid value. The base
    // press runs first, with aborts swallowed, and the control being edited in another table is
    // left afterwards.
    if (!isEnabled() || (m_pEditor && m_pEditor->getControlState() == CONTROL_INVALID)) return;
    TableGuard::swallow([&] { QTableWidget::mousePressEvent(event); });
    if (DialogSystem* engine = getDialogSystem()) {
        UI_Control* current = engine->getCurrentUIControl();
        auto* other = dynamic_cast<UI_TableControl*>(current ? current->getParentControl() : nullptr);
        if (other && other != this) other->leaveCurrentControl();
    }
    const QModelIndex pressed = indexAt(event->pos());
    // A press outside any cell is passed on and, without an editor, moves the focus to the last
    // line.
    if (!pressed.isValid()) {
        event->ignore();
        if (!m_pEditor) focusLastLine();
        return;
    }
    if (!m_pEditor) {
        onCurrentChanged(pressed.row(), pressed.column());
        return;
    }
    if (event->button() == Qt::LeftButton) {
        if (QWidget* editor = m_pEditor->getWidget()) {
            // Before the editor takes the focus from a left click, the data-sink trigger is
            // attached to it.
            if (SystemFunctions* system = SystemFunctions::theInstance()) system->attachDataSinkTrigger(editor);
            editor->setFocus(Qt::MouseFocusReason);
        }
    } else if (event->button() == Qt::RightButton && !getSelectedLines().count(pressed.row())) {
        selectRow(pressed.row());
    }
}

void UI_TableControl::mouseMoveEvent(QMouseEvent* event) {
    // Moves outside any cell are passed on to the parent instead of extending a selection.
    if (indexAt(event->pos()).isValid())
        QTableWidget::mouseMoveEvent(event);
    else
        event->ignore();
}

// --- the delegate's filter -----------------------------------------------------------------------

bool UI_TableControlDelegate::closeWith(QWidget* editor, EndEditHint hint) {
    // Always returns true, so the triggering event is consumed. A busy or missing editor is left
    // open without a commit.
    UI_Control* open = m_pTable->getEditor();
    if (!open || open->getControlState() == UI_Interface::CONTROL_BUSY) return true;
    const UI_Interface::ControlState state = m_pTable->commitEditor();
    if (state == UI_Interface::CONTROL_CHANGED || state == UI_Interface::CONTROL_UNCHANGED)
        emit closeEditor(editor, hint);
    else
        QMetaObject::invokeMethod(editor, "setFocus", Qt::QueuedConnection);
    // If an editor still exists, it is bound again to the edit cell.
    if (m_pTable->getEditor()) m_pTable->onCurrentChanged(m_pTable->m_nEditRow, m_pTable->m_nEditCol);
    return true;
}

bool UI_TableControlDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    if (!editor) return QStyledItemDelegate::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window, a popup or a programmatic change does not close the
        // editor.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::OtherFocusReason)
            return false;
        QWidget* focused = QApplication::focusWidget();
        // Focus moving within the editor, or with no active window, also leaves it open.
        if (!QApplication::activeWindow() || focused == editor || editor->isAncestorOf(focused)) return false;
        return closeWith(editor, NoHint);
    }
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Up and Down commit the value but are not consumed, so the view still moves the row.
            if (m_pTable->getEditor()) m_pTable->commitEditor();
            return false;
        case Qt::Key_Tab:
        case Qt::Key_Return:
        case Qt::Key_Enter: return closeWith(editor, EditNextItem);
        case Qt::Key_Backtab: return closeWith(editor, EditPreviousItem);
        default: return false;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
