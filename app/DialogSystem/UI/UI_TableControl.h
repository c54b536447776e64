#pragma once
// The widget of an input table: a table view whose cells are painted on
// demand by the cell helper of their column from the cell control of their
// row, and whose current cell alone is edited, in an editor widget of the
// cell's kind placed over it. It is the table control's widget control, so
// the engine treats it like any field: tab chain, focus and the tax data's
// notifications. It walks from editable cell to editable cell by keyboard
// and mouse, refuses to leave a cell whose value is invalid, offers the
// row commands (each changing one an undo step), keeps the widths the user
// gave its columns and shows tool tips.

#include "app/DialogSystem/UI/UI_Control.h"
#include "app/DialogSystem/kinds/TableFocusSource.h"

#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <set>
#include <string>

class ADL_TableControl;
class QMenu;
class UI_TableControlToolTip;

class UI_TableControl : public QTableWidget, public UI_Control, public TableFocusSource {
    Q_OBJECT
public:
    UI_TableControl(ADL_Control* control, UI_Control* parent, const char* name);
    ~UI_TableControl() override;

    ADL_TableControl* getTableControl() const;

    // --- set-up ---------------------------------------------------------
    bool initStyle(int scaleX, int scaleY) override;
    void initGeometry(const Rect& rect, int scaleX, int scaleY) override;
    void initValue() override;
    // One column with its rectangle (its width a share of the usable width
    // in thousandths) and caption, in child order.
    void addColumn(const Rect& rect, const std::string& caption);
    // Fits the last column to the usable width.
    void adjustMaxTableWidth();
    // The widths stored in the source node ("customColumnSizes"), applied.
    void loadColumnSizes();
    void saveColumnSizes();
    const QStringList& defaultColumnWidths() const { return m_defaultColumnWidths; }

    // --- the tax data's notifications -------------------------------------
    void notifyValueChanged() override;
    void notifyStructureChanged() override;
    void notifyGreyChanged() override {}
    bool refreshContents();
    void beginStructureTransaction() { m_bInStructureTransaction = true; }
    void endStructureTransaction();
    // Rows and, with true, columns to the table control's counts.
    void refreshRowColCount(bool withColumns);

    // --- cells and editing ------------------------------------------------
    // The editor of a cell, or null for a cell without one (no helper, no
    // cell control, a read-only cell).
    QWidget* createCellEditor(int row, int column);
    // Ends the edit of the open editor; with validate an invalid value
    // keeps the editor and its focus and throws the abort exception.
    void endEdit(int row, int column, bool validate);
    void removeTableEditor();
    // After a row command: the dialog refreshed, the editor back on its
    // cell.
    void updateTableEditor();
    void updateCell(int row, int column);
    UI_Control* getEditor() const { return m_pEditor; }
    int getEditState() const { return m_nEditState; }
    void paintCell(QPainter* painter, int row, int column, const QRect& rect, bool selected);
    void paintCell(QPainter* painter, int row, int column, const QRect& rect, bool selected, const QPalette& palette);

    // Cell indexes: row x columns + column.
    int getCellIndex(int row, int column) const { return row * columnCount() + column; }
    int getRow(int index) const { return columnCount() == 0 ? -1 : index / columnCount(); }
    int getCol(int index) const { return columnCount() == 0 ? -1 : index % columnCount(); }
    int getMaxCellIndex() const { return columnCount() * rowCount(); }
    // The cell index of the engine's current control's cell, or -1.
    int getCurrentCellIndex() const;

    // --- focus and navigation ---------------------------------------------
    void setFocusCell(int row, int column) { setCurrentCell(row, column); }
    void getFocusCell(int& row, int& column) override;
    void getLastFocusCell(int& row, int& column) const;
    // Makes the cell of a record (from 1) in the named column current.
    void setFocusOnControl(int recordNumber, const std::string& controlName);
    void leaveCurrentControl();
    // Moves the focus out of the table; false when it wrapped inside.
    bool leaveTable(bool backward);
    bool findNextTabControl(int& row, int& column);
    bool findPrevTabControl(int& row, int& column);
    bool processTabEvent(bool backward);
    void activate() override;
    void moveFocusCellLineBegin();
    void moveFocusCellLineEnd();
    // Whether a cell can be walked to: it has a cell control that is
    // neither grey nor read-only.
    bool isTabTarget(int row, int column);

    // --- menu -------------------------------------------------------------
    // The table's entries; -1, -1 for the current cell, -1 and a column for
    // that column's header.
    void addContextMenuItems(QMenu& menu, int row, int column);
    std::set<int> getSelectedLines() const;
    // The data-source path of a column's cells, the sort key.
    std::string getColumnNDX(int column) const;
    int getMenuColumn() const { return m_nMenuColumn; }

    // --- UI_Control -------------------------------------------------------
    UI_Control* getFocusControl() override { return this; }

signals:
    void valueChanged(int row, int column);
    void contentsMoving(int x, int y);

public slots:
    void setFocus();
    void setCurrentCell(int row, int column);
    void sl_tableCut();
    void sl_tableCopy();
    void sl_tableClipboardPaste();
    void sl_tableDeleteLine();
    void sl_tableSetDefault();
    void sl_tableInsertLine();
    void sl_tableResetTableColumnWidths();
    void sl_tableTableCompleteCopy();
    void sl_tableTableCompletePaste();
    void sl_tableTableClipboardAppend();
    void sl_editRecordNew();
    void sl_editRecordSel();
    void sl_editViewTips();
    void sl_copy_goto();
    void sl_copyColToWinClipboard();
    void sl_pasteColFromWinClipboard();
    void onCurrentChanged(int row, int column);
    void onContextMenuRequested(const QPoint& position);
    void sortAscending();
    void sortDescending();
    void focusLastLine();
    void focusLastEditableCell();
    void focusFirstEditableCell();
    void columnSizeChanged(int section, int oldSize, int newSize);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class UI_TableControlDelegate;
    // The next or previous widget in the focus chain that can take the
    // focus by Tab; null when the walk comes back to the table.
    QWidget* getNextWidget(QWidget* from, bool next) const;
    // The editor's commit with notification; CONTROL_IDLE without editor.
    ControlState commitEditor();
    // Shared ends of the row commands.
    void startRowCommand();
    void sortTable(bool ascending);
    bool refuseOnNewRecordLine(const char* what);
    // Builds the cells of the rows an area of the viewport shows.
    void buildCellsIn(const QRect& area);
    void reenterCell(int row, int column, bool towardsNext);

    UI_TableControlToolTip* m_pToolTip = nullptr;
    UI_Control* m_pEditor = nullptr;
    int m_nEditRow = -1;
    int m_nEditCol = -1;
    int m_nLastFocusRow = -1;
    int m_nLastFocusCol = -1;
    int m_nEditState = 2;
    bool m_bRowCountChanged = true;
    bool m_bInStructureTransaction = false;
    int m_nMenuColumn = -1;
    bool m_bRefreshPending = true;
    bool m_bFocusReclaimed = false;
    // Guards leaveTable against wrapping into itself without end.
    bool m_bLeaving = false;
    int m_nScaleY = 16;
    QStringList m_defaultColumnWidths;
};

// Paints every cell through the table, makes the current cell's editor and
// sees the editor's events before the table does.
class UI_TableControlDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit UI_TableControlDelegate(UI_TableControl* table);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A close of the editor with the hint; the event is used up.
    bool closeWith(QWidget* editor, EndEditHint hint);
    UI_TableControl* m_pTable;
};
