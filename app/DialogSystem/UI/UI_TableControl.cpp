// The input table widget: construction and style, rows, painting through
// the cell helpers, and the edit cycle of the current cell.

#include "app/DialogSystem/UI/UI_TableControl.h"

#include "app/DialogSystem/UI/TableStyles.h"
#include "app/DialogSystem/UI/UI_TableControlToolTip.h"
#include "app/DialogSystem/UI/UI_TableGuard.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/ADL_TableControl.h"
#include "app/DialogSystem/stream/Rect.h"
#include "app/QtExtensions/JVXColors.h"
#include "base/WzqException.h"
#include "services/CrossPlatformApi.h"

#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// --- construction -------------------------------------------------------------------

UI_TableControl::UI_TableControl(ADL_Control* control, UI_Control* parent, const char* name)
    : QTableWidget(parent ? parent->getWidget() : nullptr), UI_Control(control, parent, name) {
    // A null name gives an empty object name.
    setObjectName(QString::fromLatin1(name ? name : ""));
    setWhatsThis(QStringLiteral("Erfassungstabelle"));
    // Only the new cell matters; onCurrentChanged ends the old editor and opens the new one.
    connect(this, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) { onCurrentChanged(row, column); });
    connect(this, &QWidget::customContextMenuRequested, this, &UI_TableControl::onContextMenuRequested);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &UI_TableControl::columnSizeChanged);
    // The headers and their viewports pass their events to this table's event filter first.
    verticalHeader()->viewport()->installEventFilter(this);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->installEventFilter(this);
    horizontalHeader()->installEventFilter(this);
    setContextMenuPolicy(Qt::CustomContextMenu);
    // The delegate builds editors through createCellEditor and paints each cell through paintCell.
    setItemDelegate(new UI_TableControlDelegate(this));
    QPalette headerPalette = verticalHeader()->palette();
    // The row labels are drawn in the header's button colour and so cannot be seen; together with
    // the empty labels and the 10-pixel width the row header is only a plain strip.
    headerPalette.setColor(QPalette::ButtonText, headerPalette.color(QPalette::Button));
    verticalHeader()->setPalette(headerPalette);
    // Owned by the table and deleted in its destructor.
    m_pToolTip = new UI_TableControlToolTip(getTableControl(), this);
    setAcceptDrops(false);
    // Drops are taken on the cell area only, not on the frame.
    viewport()->setAcceptDrops(true);
    setAutoScroll(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Editing follows the current cell alone.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

UI_TableControl::~UI_TableControl() {
    delete m_pToolTip;
    m_pToolTip = nullptr;
    // The editor widget is the view's; the engine must not keep it current.
    if (DialogSystem* engine = getDialogSystem(); engine && m_pEditor) engine->forgetUIControl(m_pEditor);
    m_pEditor = nullptr;
}

ADL_TableControl* UI_TableControl::getTableControl() const {
    // Null when the control is missing or of another kind; every caller checks.
    return dynamic_cast<ADL_TableControl*>(getADLControl());
}

bool UI_TableControl::initStyle(int scaleX, int scaleY) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A shared style instance, not owned by the table, used for the table and both headers.
    FlatHeaderTableStyle* style = FlatHeaderTableStyle::shared();
    UI_Control::initStyle(scaleX, scaleY);
    // The bar is always shown, so the width left for the columns does not change as rows are
    // added.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalHeader()->setSectionsMovable(false);
    // Rows cannot be resized by the user; refreshRowColCount sets their height.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setStyle(style);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setStyle(style);
    setStyle(style);
    QPalette background = palette();
    // Base and Window both get the table background, on the widget and its viewport, so the area
    // below the last row matches the cells.
    background.setColor(QPalette::Base, JVXColors::getTableBackgroundColor());
    background.setColor(QPalette::Window, JVXColors::getTableBackgroundColor());
    setPalette(background);
    viewport()->setPalette(background);
    QPalette bars = verticalScrollBar()->palette();
    // Only the bars' background role changes; both bars share that palette.
    bars.setBrush(verticalScrollBar()->backgroundRole(), JVXColors::getTableBackgroundColor());
    verticalScrollBar()->setPalette(bars);
    horizontalScrollBar()->setPalette(bars);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Clicks select whole rows, several with Ctrl or Shift.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    return true;
}

void UI_TableControl::initGeometry(const Rect& rect, int scaleX, int scaleY) {
    // Kept for the row height computed in refreshRowColCount, which runs further down.
    m_nScaleY = scaleY;
    Rect scaled = rect;
    scaled.scale(scaleX, scaleY);
    move(scaled.left(), scaled.top());
    resize(scaled.right() - scaled.left(), scaled.bottom() - scaled.top());
    // The columns in child order, each with its rectangle and caption,
    // once the table has its width to share out.
    if (ADL_TableControl* table = getTableControl(); table && m_defaultColumnWidths.isEmpty()) {
        // Clears any old columns before they are added again.
        setColumnCount(0);
        for (ADL_Control* column : table->children())
            if (Rect* columnRect = column->getRect()) addColumn(*columnRect, column->getCaption());
        // true: the column count is also taken from the table.
        refreshRowColCount(true);
    }
    refreshContents();
    // Saved column widths are applied after the contents are refreshed, then the cells are
    // repainted.
    loadColumnSizes();
    notifyValueChanged();
}

void UI_TableControl::initValue() {
    // Cells are reloaded before the rows are counted; an open editor then reads its value again.
    if (ADL_TableControl* table = getTableControl()) table->reloadCells();
    refreshRowColCount(true);
    if (m_pEditor) m_pEditor->notifyValueChanged();
}

// --- rows ---------------------------------------------------------------------------------

void UI_TableControl::refreshRowColCount(bool withColumns) {
    ADL_TableControl* table = getTableControl();
    if (!table) return;
    // One extra row unless the record count is fixed: 5 records give 6 rows, or 5 when fixed.
    const int rows = table->getRecordCount() + (table->isRecNumFixed() ? 0 : 1);
    bool focusLast = false;
    // An editor on a row that no longer exists is ended without validation, e.g. editing row 6
    // when only 6 rows remain (0 to 5); the focus then moves to the last row.
    if (m_nEditRow >= rows) {
        focusLast = true;
        // When swallow returns false the focus is not moved.
        if (!TableGuard::swallow([&] { endEdit(m_nEditRow, m_nEditCol, false); })) focusLast = false;
    }
    // Every row is as high as the default section: one setting, not one
    // per row.
    const int height = CrossPlatformApi::MulDiv(12, m_nScaleY, 8) - 1;
    // The minimum is lowered when needed, so the header does not raise a small default height.
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
    const int before = rowCount();
    if (before != rows) {
        setRowCount(rows);
        if (withColumns) setColumnCount(table->getColumnCount());
        // The rows' labels are empty; only new rows need theirs.
        for (int row = before; row < rows; ++row) setVerticalHeaderItem(row, new QTableWidgetItem(QString()));
    }
    verticalHeader()->setFixedWidth(10);
    // endEdit leaves m_nEditCol at -1, so max turns it into 0 and the first column of the last row
    // becomes current.
    if (focusLast) onCurrentChanged(rows - 1, std::max(m_nEditCol, 0));
}

void UI_TableControl::notifyValueChanged() {
    // Repaints only; cells are read when they are painted.
    viewport()->update();
    update();
}

void UI_TableControl::notifyStructureChanged() {
    // Set first, so a change deferred by the early return below is still picked up by
    // refreshContents.
    m_bRefreshPending = true;
    ADL_TableControl* table = getTableControl();
    // During a structure transaction or while hidden the update waits; endStructureTransaction
    // runs it again.
    if (m_bInStructureTransaction || !table || !table->isVisible()) return;
    const int before = rowCount();
    // Called only for its effect, before the rows are counted; the result is unused.
    table->getControlData();
    refreshRowColCount(false);
    // Recorded for refreshContents, which reloads the cells once.
    m_bRowCountChanged = before != rowCount();
    // When the table shrinks or grows to a single row, that row gets the focus.
    if (m_bRowCountChanged && rowCount() == 1) focusLastLine();
    notifyValueChanged();
    refreshContents();
}

void UI_TableControl::endStructureTransaction() {
    // Cleared first, or notifyStructureChanged would return at once.
    m_bInStructureTransaction = false;
    notifyStructureChanged();
    notifyValueChanged();
}

bool UI_TableControl::refreshContents() {
    // The cells are reloaded only when a structure change also changed the row count, and each
    // flag is cleared so the reload happens once.
    if (m_bRefreshPending) {
        m_bRefreshPending = false;
        if (m_bRowCountChanged) {
            if (ADL_TableControl* table = getTableControl()) table->reloadCells();
            m_bRowCountChanged = false;
        }
    }
    viewport()->update();
    update();
    return true;
}

void UI_TableControl::setCurrentCell(int row, int column) {
    // The row is selected without passing its first cell on the way, which
    // would open and end an editor there.
    if (row >= 0 && column >= 0 && row < rowCount() && column < columnCount())
        selectionModel()->select(model()->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTableWidget::setCurrentCell(row, column);
}

// --- painting --------------------------------------------------------------------------------

void UI_TableControl::paintCell(QPainter* painter, int row, int column, const QRect& rect, bool selected) {
    // Uses the table's own palette.
    paintCell(painter, row, column, rect, selected, palette());
}

void UI_TableControl::paintCell(QPainter* painter, int row, int column, const QRect& rect, bool selected,
                                const QPalette& palette) {
    ADL_TableControl* table = getTableControl();
    ADL_TableBaseControl* part = table ? table->getColumnControl(column) : nullptr;
    ADL_Control* cell = nullptr;
    // A cell whose building fails paints empty.
    if (part) TableGuard::swallow([&] { cell = part->cellAt(row); });
    bool dim = false;
    // A grey or read-only cell is painted dim.
    if (cell) dim = cell->isGrey() || cell->isReadonly();
    // Only a dim cell needs an item: its flags keep the view from editing
    // or selecting it. The helper paints every text itself.
    if (dim && !item(row, column)) {
        auto* made = new QTableWidgetItem;
        made->setFlags(Qt::ItemIsEnabled);
        setItem(row, column, made);
    }
    // The delegate passes the option rectangle enlarged by one, so a 40-pixel-wide cell arrives 41
    // wide, width is 40 and the grid column is filled at x 40, just right of the cell.
    const int width = rect.right() - rect.left();
    const int height = rect.bottom() - rect.top();
    painter->save();
    // The helper paints in cell coordinates, with the top-left corner at 0, 0.
    painter->translate(rect.topLeft());
    // Both mixed colours are computed on the first paint and kept for the rest of the run.
    static const QColor selectedColor =
        JVXColors::mixColor(JVXColors::getDialogSelectionColor(), 50, JVXColors::getDefaultControlBackgroundColor(), 50);
    static const QColor selectedDim =
        JVXColors::mixColor(JVXColors::getDialogSelectionColor(), 50, JVXColors::getReadonlyBackgroundColor(), 50);
    // Four cases: normal, selected, dim, and dim and selected.
    const QColor background = dim ? (selected ? selectedDim : JVXColors::getReadonlyBackgroundColor())
                                   : (selected ? selectedColor : JVXColors::getDefaultControlBackgroundColor());
    painter->fillRect(QRect(0, 0, width + 1, height + 1), background);
    // The grid lines as one-pixel fills: the pixels a drawn line sets, at a
    // small part of its cost. The helpers draw with the grid pen unless they
    // choose their own.
    const QColor grid = palette.color(QPalette::Mid);
    painter->fillRect(QRect(width, 0, 1, height + 1), grid);
    painter->fillRect(QRect(0, height, width + 1, 1), grid);
    painter->setPen(grid);
    if (TableCellHelperInterface* helper = part ? part->getCellHelper() : nullptr; helper && cell)
        helper->paintCell(width, height, painter, palette, cell);
    // Undoes the translation and the pen for the next cell.
    painter->restore();
}

void UI_TableControl::paintEvent(QPaintEvent* event) {
    // The cells of the rows about to be painted are built first, so what a
    // build has to say (a broken description) is said before painting
    // starts.
    buildCellsIn(event->rect());
    QTableWidget::paintEvent(event);
}

void UI_TableControl::buildCellsIn(const QRect& area) {
    ADL_TableControl* table = getTableControl();
    // rowAt gives -1 outside the rows; an area that starts below the last row builds nothing.
    const int first = rowAt(area.top());
    if (!table || first < 0) return;
    int last = rowAt(area.bottom());
    // An area reaching below the last row stops at that row.
    if (last < 0) last = rowCount() - 1;
    for (int column = 0; column < table->getColumnCount(); ++column)
        if (ADL_TableBaseControl* part = table->getColumnControl(column))
            for (int row = first; row <= last; ++row) TableGuard::swallow([&] { part->cellAt(row); });
}

void UI_TableControl::updateCell(int row, int column) {
    // Repaints just that cell's rectangle.
    viewport()->update(visualRect(model()->index(row, column)));
}

// --- the edit cycle ---------------------------------------------------------------------------------

QWidget* UI_TableControl::createCellEditor(int row, int column) {
    // Only one editor at a time; null tells the delegate to make none.
    if (m_pEditor || row < 0) return nullptr;
    ADL_TableControl* table = getTableControl();
    if (!table) return nullptr;
    // An empty table loads its records before the cell is looked up.
    if (table->getRecordCount() == 0) table->getControlData();
    ADL_TableBaseControl* part = table->getColumnControl(column);
    TableCellHelperInterface* helper = part ? part->getCellHelper() : nullptr;
    std::shared_ptr<ADL_Control> cell = part ? part->sharedCellAt(row) : nullptr;
    // No helper, no cell or a read-only cell: no editor, and the view opens none.
    if (!helper || !cell || cell->isReadonly()) return nullptr;
    // The cell takes this row's value from the data model before the editor is built on it.
    cell->loadValueFromDm(row);
    m_pEditor = helper->createEditor(this, cell.get());
    if (!m_pEditor) return nullptr;
    // The editor works on its cell until the editor widget is gone, also
    // when the table rebuilds its cells meanwhile (a structure change, an
    // undo): the cell lives as long as the widget's connections do, which
    // outlast the editor's own destructor.
    if (QWidget* widget = m_pEditor->getWidget())
        connect(widget, &QObject::destroyed, widget, [keptCell = cell] { static_cast<void>(keptCell); });
    // Zero scales: the delegate places the editor at the cell's rectangle.
    m_pEditor->initStyle(0, 0);
    // m_nEditState goes to 1 while editing, 0 during validation in endEdit and 2 once the edit has
    // ended.
    m_nEditState = 1;
    m_nEditRow = row;
    m_nEditCol = column;
    QWidget* widget = m_pEditor->getWidget();
    // A framed editor gets a plain one-pixel box.
    if (auto* frame = qobject_cast<QFrame*>(widget)) {
        frame->setFrameShadow(QFrame::Plain);
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(1);
    }
    // The row is set before the value is shown, so the editor shows this row's value.
    m_pEditor->setRow(row);
    m_pEditor->notifyValueChanged();
    return widget;
}

void UI_TableControl::endEdit(int row, int column, bool validate) {
    if (!m_pEditor) return;
    QWidget* widget = m_pEditor->getWidget();
    if (validate) {
        m_nEditState = 0;
        ADL_Control* cell = m_pEditor->getADLControl();
        // Only a writable cell whose editor is in the invalid state stays open: it takes the focus
        // back and the throw stops the caller, e.g. closeEditor asks for the same cell again and
        // onCurrentChanged keeps the editor.
        if (cell && !cell->isReadonly() && m_pEditor->getControlState() == CONTROL_INVALID) {
            m_nEditState = 1;
            if (widget) widget->setFocus(Qt::OtherFocusReason);
            throw AbortCurrentWorkflowException(AbortCurrentWorkflowException::AbortHint{}, nullptr);
        }
    }
    // The closing editor cannot take the focus again.
    if (widget) widget->setFocusPolicy(Qt::NoFocus);
    m_nEditState = 2;
    // Remembered for updateTableEditor, which enters that cell again.
    if (m_nEditRow != -1) m_nLastFocusRow = m_nEditRow;
    if (m_nEditCol != -1) m_nLastFocusCol = m_nEditCol;
    m_nEditRow = -1;
    m_nEditCol = -1;
    if (DialogSystem* engine = getDialogSystem()) {
        engine->forgetUIControl(m_pEditor);
        // The table, not the editor, becomes the engine's current control.
        engine->setCurrentUIControl(this, false);
    }
    // Cleared before the repaint and the signal; the view closes the widget itself.
    m_pEditor = nullptr;
    updateCell(row, column);
    emit valueChanged(row, column);
}

void UI_TableControl::onCurrentChanged(int row, int column) {
    DialogSystem* engine = getDialogSystem();
    // A busy editor, or an engine that is busy or holds an invalid value, ignores the change, so
    // the invalid cell keeps its editor.
    if (m_pEditor && m_pEditor->getControlState() == CONTROL_BUSY) return;
    if (engine) {
        const int state = engine->getControlState();
        if (state == CONTROL_INVALID || state == CONTROL_BUSY) return;
    }
    // Taken before endEdit resets the edit cell.
    const bool hadEditor = m_nEditRow != -1 || m_nEditCol != -1;
    if (m_pEditor && m_pEditor->getWidget() && m_pEditor->getWidget()->isVisible()) {
        // The editor's own cell: nothing to do.
        if (row == m_nEditRow && column == m_nEditCol) return;
        QWidget* editor = m_pEditor->getWidget();
        const int editRow = m_nEditRow;
        const int editCol = m_nEditCol;
        // The edit cell is copied because endEdit resets it; the base closes the widget only when
        // ending worked and left no editor.
        if (TableGuard::swallow([&] { endEdit(editRow, editCol, true); }) && !m_pEditor)
            QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Only when no editor remains; a refused value keeps the old cell in edit.
    if (m_nEditRow == -1 && m_nEditCol == -1) {
        if (row < 0 && column < 0) {
            // No current cell: the engine loses its current control if an editor was open, and the
            // table is left.
            if (hadEditor && engine) engine->setCurrentUIControl(nullptr, false);
            leaveCurrentControl();
        } else if (row >= 0 && column >= 0) {
            const QModelIndex index = model()->index(row, column);
            // A read-only cell has no editor to ask the view for.
            ADL_TableControl* table = getTableControl();
            ADL_TableBaseControl* part = table ? table->getColumnControl(column) : nullptr;
            ADL_Control* cell = part ? part->cellAt(row) : nullptr;
            const bool editable = cell && !cell->isReadonly() && !cell->isGrey() && part->getCellHelper();
            // edit goes through the delegate to createCellEditor, which sets m_pEditor.
            if (editable && index.isValid() && (model()->flags(index) & Qt::ItemIsEditable)) edit(index);
            if (m_pEditor) {
                m_pEditor->notifyValueChanged();
                // The new editor shows the current value with its content selected.
                m_pEditor->selectCtrl();
            }
        }
    }
    refreshContents();
    // Scrolling to the row's first cell brings the row into view.
    if (row >= 0 && column >= 0) scrollTo(model()->index(row, 0));
}

void UI_TableControl::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (!m_pEditor) {
        // Without an open editor of ours the widget is only deleted later.
        if (editor) editor->deleteLater();
        return;
    }
    QWidget* widget = m_pEditor->getWidget();
    // A missing or hidden editor widget is not closed again.
    if (!widget || !widget->isVisible()) return;
    if (editor && editor->hasFocus()) {
        // Busy while the focus moves to the table, so onCurrentChanged ignores cell changes
        // meanwhile; the delegate's filter is removed first so it handles no more of the editor's
        // events.
        m_pEditor->setControlState(CONTROL_BUSY);
        editor->removeEventFilter(itemDelegate());
        QTableWidget::setFocus(Qt::OtherFocusReason);
        m_pEditor->setControlState(CONTROL_IDLE);
    }
    // Copied because endEdit resets the edit cell to -1.
    const int editRow = m_nEditRow;
    const int editCol = m_nEditCol;
    try {
        endEdit(editRow, editCol, true);
    } catch (const AbortCurrentWorkflowException&) {
        // The value is invalid: the same cell is edited again once this
        // event is done.
        QMetaObject::invokeMethod(this, "edit", Qt::QueuedConnection, Q_ARG(QModelIndex, model()->index(editRow, editCol)));
        return;
    } catch (const MacSystemException&) {
        // Other failures keep the editor open.
        return;
    } catch (const std::exception&) {
        return;
    }
    // Reached only when the value was accepted and the edit ended.
    QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
    // Only Tab and Backtab move on to another cell.
    if (hint != QAbstractItemDelegate::EditNextItem && hint != QAbstractItemDelegate::EditPreviousItem) return;
    const bool next = hint == QAbstractItemDelegate::EditNextItem;
    int r = editRow;
    int c = editCol;
    // r and c come back as the next or previous cell that takes input.
    const bool found = next ? findNextTabControl(r, c) : findPrevTabControl(r, c);
    if (!found) {
        // No such cell: the focus leaves the table in that direction.
        focusNextPrevChild(next);
        return;
    }
    clearSelection();
    // Selects the row and makes the cell current, which opens its editor through onCurrentChanged.
    setCurrentCell(r, c);
}

void UI_TableControl::removeTableEditor() {
    if (!m_pEditor) return;
    QWidget* widget = m_pEditor->getWidget();
    // Any failure while closing is swallowed.
    TableGuard::swallow([&] { closeEditor(widget, QAbstractItemDelegate::NoHint); });
}

void UI_TableControl::updateTableEditor() {
    if (DialogSystem* engine = getDialogSystem()) {
        // Dialog, window and validation preview are updated before the cell is entered again.
        engine->refreshDialog();
        engine->updateDialogWindow(true, true);
        engine->updateValidationPreviewWindow();
    }
    const int row = m_nLastFocusRow;
    const int column = m_nLastFocusCol;
    // The first column is entered again from its right neighbour, the others from their left one.
    if (row >= 0 && column >= 0 && row < rowCount() && column < columnCount()) reenterCell(row, column, column < 1);
}

void UI_TableControl::reenterCell(int row, int column, bool towardsNext) {
    const int neighbour = towardsNext ? column + 1 : column - 1;
    // The detour makes a real change of the current cell, which Qt signals only for a different
    // cell, so onCurrentChanged opens the editor again. E.g. (3, 0) goes through (3, 1); (3, 2)
    // through (3, 1).
    if (neighbour >= 0 && neighbour < columnCount()) setCurrentCell(row, neighbour);
    setCurrentCell(row, column);
}

int UI_TableControl::getCurrentCellIndex() const {
    DialogSystem* engine = getDialogSystem();
    UI_Control* current = engine ? engine->getCurrentUIControl() : nullptr;
    // -1 unless the engine's current control is this table's open editor.
    if (!current || current != m_pEditor || m_nEditRow < 0) return -1;
    return getCellIndex(m_nEditRow, m_nEditCol);
}

void UI_TableControl::getFocusCell(int& row, int& column) {
    // Both -1 while no editor is open.
    row = m_nEditRow;
    column = m_nEditCol;
}

void UI_TableControl::getLastFocusCell(int& row, int& column) const {
    row = m_nLastFocusRow;
    column = m_nLastFocusCol;
}

void UI_TableControl::scrollContentsBy(int dx, int dy) {
    // Emitted before the base moves the viewport.
    emit contentsMoving(dx + horizontalScrollBar()->value(), dy + verticalScrollBar()->value());
    QTableWidget::scrollContentsBy(dx, dy);
}

UI_Interface::ControlState UI_TableControl::commitEditor() {
    // Without an editor there is nothing to commit.
    if (!m_pEditor) return CONTROL_IDLE;
    return m_pEditor->validateAndCommit(VALIDATION_NOTIFY);
}

// --- the delegate -------------------------------------------------------------------------------------

UI_TableControlDelegate::UI_TableControlDelegate(UI_TableControl* table) : QStyledItemDelegate(table), m_pTable(table) {}

QWidget* UI_TableControlDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const {
    // A null editor means the cell is not edited.
    QWidget* editor = m_pTable->createCellEditor(index.row(), index.column());
    if (!editor) return nullptr;
    // The delegate's filter handles the editor's keys, such as Tab and Escape, and its focus loss;
    // closeEditor removes it before moving the focus.
    editor->installEventFilter(const_cast<UI_TableControlDelegate*>(this));
    editor->installEventFilter(m_pTable);
    // Moved into the view's editor parent and placed on the cell.
    editor->setParent(parent);
    editor->setGeometry(option.rect);
    return editor;
}

void UI_TableControlDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    // Enlarged by one pixel so paintCell can fill the grid line to the right and below the cell.
    m_pTable->paintCell(painter, index.row(), index.column(), option.rect.adjusted(0, 0, 1, 1),
                        (option.state & QStyle::State_Selected) != 0);
}
