#pragma once
// Input tables: the table is bound to a table node of the tax data and
// shows its records as rows; its children are the columns, each holding the
// cell control that the cells of its column are cloned from. A cell kind is
// one of the input kinds together with its table part. Row r shows record
// r + 1; a table whose record count is not fixed has one more row, the
// new-record line, whose record is made on the first save into it.

#include "app/DialogSystem/controls/ADL_BoundControl.h"
#include "app/DialogSystem/kinds/ADL_InputControls.h"
#include "app/DialogSystem/kinds/TableCellHelperInterface.h"
#include "datamodel/model/DMNodeObserver.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class NodeTable;

// The table part of a cell kind. On a column's cell template it is the
// column's row list: element r is the cell of row r, built, loaded and bound
// to its record when the row is first asked for, so a table shows its first
// rows without building the cells of every record. The cells are clones of
// one prototype cloned from the template when the list was laid out, so
// every row's cell starts from the same template state however late it is
// built. The list shares the ownership of its cells with whoever must keep
// one across a rebuild (an open cell editor): a rebuild frees every other
// cell of the build before. On a cell it is not used.
class ADL_TableBaseControl {
public:
    virtual ~ADL_TableBaseControl();
    // The in-cell helper of the kind; null in the base and while none is
    // installed.
    virtual TableCellHelperInterface* getCellHelper() { return nullptr; }
    // Lets go of every cell of the list and empties it.
    virtual void deleteCellControls();

    // A new cell of this kind cloned from this template; null for a kind
    // that has no cells.
    virtual ADL_Control* makeCell() { return nullptr; }
    // A text from the clipboard into the record of the row: the kind's own
    // check of typed text, silently, then the store. False when the check
    // refused the text or nothing could be stored.
    virtual bool pasteText(int row, const std::string& text);

    // The cell of a row of the list, built when first asked for; null
    // outside it.
    ADL_Control* cellAt(int row) { return sharedCellAt(row).get(); }
    // The cell of a row with a share in its ownership: it stays alive for
    // the holder however often the table rebuilds its cells.
    std::shared_ptr<ADL_Control> sharedCellAt(int row);
    // The cell of a row when it has been built; null otherwise.
    ADL_Control* builtCellAt(int row) const {
        return row >= 0 && static_cast<std::size_t>(row) < m_rows.size() ? m_rows[static_cast<std::size_t>(row)].get()
                                                                          : nullptr;
    }
    std::size_t rowListSize() const { return m_rows.size(); }
    void clearRows();
    // Lets go of the cells and lays the list out for the rows, each cell
    // to be built when first asked for; no rows for a kind without cells.
    void layOutRows(std::size_t rows);

private:
    std::vector<std::shared_ptr<ADL_Control>> m_rows;
    std::unique_ptr<ADL_Control> m_prototype;
};

// The one helper a cell kind shares over all its tables.
template <class Kind>
class TableCellHelperSlot {
public:
    // Stores the helper and returns the one stored before, which the caller
    // disposes of.
    static TableCellHelperInterface* setCellHelper(TableCellHelperInterface* helper) {
        TableCellHelperInterface* before = s_pHelper;
        s_pHelper = helper;
        return before;
    }
    // Destroys the stored helper.
    static void removeCellHelper() {
        delete s_pHelper;
        s_pHelper = nullptr;
    }
    static TableCellHelperInterface* cellHelper() { return s_pHelper; }

private:
    static inline TableCellHelperInterface* s_pHelper = nullptr;
};

class ADL_TableControl : public ADL_BoundContainerControl {
public:
    ADL_TableControl();
    ~ADL_TableControl() override;

    // --- the cells ------------------------------------------------------
    // Lays out one cell per column and row (the records and one more row)
    // in place of the cells built before, each built from its column's
    // template when first asked for; with true the columns are entered into
    // the control table too. A table without columns, or with a column
    // without cell template, is reported and keeps no cells.
    void initArrays(bool initColumns);
    void initCtrl(bool insert) override;
    void loadDmValue() override;
    // Loads and builds the cells anew; the value itself is invalid.
    DataType getControlData() override;
    // Loads the values into the cells built anew (the others load when
    // they are built); lays the cells out anew only when the table's
    // records are no longer those they were laid out for.
    void reloadCells();
    std::string getDisplayValue() override { return std::string(); }
    bool isModified() override { return true; }

    int getColumnCount() const { return m_nColumnCount; }
    // The table part of a column's cell template; null outside the columns.
    ADL_TableBaseControl* getColumnControl(int column) const;
    // The cell of a row and column, built when first asked for; null
    // without records, outside the columns or the rows laid out.
    ADL_Control* getCellControl(int row, int column) const;
    std::uint16_t getRecordCount() const { return m_nRecordCount; }
    bool isVirtualLine(int row) { return !isRecNumFixed() && row == m_nRecordCount; }
    // The bound node when it is a table node; else null.
    NodeTable* getTableNode();
    // The record of a row of a table node; null outside its records. It is
    // read from one walk over the records, taken again after they changed,
    // not from a walk per cell.
    Node* recordOfRow(NodeTable* table, int row) const;

    // --- records --------------------------------------------------------
    // Makes the record of the new-record line when a cell of it saves;
    // true when the record is there afterwards.
    bool createDMRecordIfNec(int recordNumber, Node* tableNode);
    bool insertLines(int row, int count);
    bool insertDMRecord(int row, Node* tableNode, int count);
    bool eraseLines(int row, int count);
    bool eraseLines(const std::set<int>& rows);
    bool eraseDMRecord(int row, Node* tableNode);
    bool eraseDMRecord(const std::set<int>& rows, Node* tableNode);
    bool copyLines(int firstRow, int count);
    bool copyLines(const std::set<int>& rows);
    bool copyDMRecord(int row, Node* tableNode, int count);
    bool copyDMRecord(const std::set<int>& rows, Node* tableNode);
    bool pasteLines(int row, int count);
    bool pasteToDMRecord(int row, NodeTable* table, int count);
    bool clipboardHasData() const;
    int getElementsInClipboard() const;

    // --- the system clipboard -------------------------------------------
    bool copyLinesToWinClipboard(int firstRow, int count);
    bool copyLinesToWinClipboard(const std::set<int>& rows);
    bool copyColumnToWinClipboard(int column);
    bool copyTableToWinClipboard();
    bool pasteTableFromWinClipboard();
    bool pasteColumnFromWinClipboard(int column);

    // --- others ---------------------------------------------------------
    void setTableToDefault();
    bool searchText(const std::string& text) override;
    std::string getSearchValue(const char* searchText) override;
    void checkAndSetVisibility(int, int) {}

    // The lines of clipboard text: "\r\n" read as "\n", one final line
    // break dropped, empty lines kept.
    static std::vector<std::string> splitClipboardLines(std::string text);

private:
    // The records of the watched table node in row order, taken when first
    // asked for and again after the records changed.
    class RowRecords : public DMSingleNodeObserverAdapter {
    public:
        // The record of a row; null outside the records.
        Node* record(NodeTable* table, int row);
        // Told of every change of the records that is not held back; a
        // change held back or told to nobody shows in the table itself.
        bool notifyStructureChanged(Node* node) override;
        void notifyDelete(Node* node) override;

    private:
        std::vector<Node*> m_records;
        bool m_bCurrent = false;
    };

    // The records of the table node in row order; empty without one.
    std::vector<Node*> currentRecords();
    // The row texts of the given rows: cells joined by tabs, rows by "\r\n".
    std::string rowsText(const std::vector<int>& rows);
    // Asks before overwriting a filled table; true when it may go on.
    static bool confirmOverwrite(const char* question);
    // Lines of fields into the columns from the first on, each cell's text
    // through the cell's own check; records are made for an empty table
    // and for the new-record line. False when a value or a line was not
    // taken (the user is told how many values).
    bool pasteFields(const std::vector<std::vector<std::string>>& lines, int firstColumn, int columns,
                     const char* overwriteQuestion);
    // Counts a refused cell and, once the paste is done, says how many.
    static void reportRefusedCells(int refused);

    // The records of the table node in row order at the last build: the
    // cells are built anew when they are no longer those.
    NodeTable* m_pBuildTable = nullptr;
    std::vector<Node*> m_buildRecords;
    int m_nBuiltRecordCount = -1;
    mutable RowRecords m_rowRecords;
    int m_nColumnCount = 0;
    std::uint16_t m_nRecordCount = 0;
    // A malformed table is reported once, not at every build.
    bool m_bStructureReported = false;
};

// One column of an input table: its first child is the template of its
// cells.
class ADL_ColumnControl : public ADL_ContainerControl {
public:
    using ADL_ContainerControl::ADL_ContainerControl;
    // The first child as a cell; null without one.
    ADL_TableBaseControl* getTableBaseControl() override;
    // The column's own rectangle, or its cell's when the dialog file gave
    // the column none (all zeros).
    Rect* getRect() const override;
    std::string getDisplayValue() override { return std::string(); }
};

// The per-row value handling every cell kind shares: where a row's node is,
// the record of the new-record line and the undoable write.
class TableCellRows {
public:
    // The table node the cell's table is bound to, looked up from the
    // dialog node; null when it is missing or no table node.
    static NodeTable* tableNodeOf(ADL_Control* cell);
    // The cell node of a row, made when the row is the new-record line;
    // null when the record cannot be made or the node is not there.
    static Node* writableCellNode(ADL_Control* cell, int row);
    // The node of a row's cell; null for the new-record line and a row
    // without record.
    static Node* cellNode(ADL_Control* cell, int row);
    // Whether the row shows a default value: the new-record line or a
    // record that does not exist yet.
    static bool showsDefault(ADL_Control* cell, int row);
    // The focus cell of the table whose editor is the engine's current
    // control; -1, -1 otherwise.
    static void focusCell(int& row, int& column);
};

class ADL_TableCheckBoxControl : public ADL_CheckBoxControl,
                                 public ADL_TableBaseControl,
                                 public TableCellHelperSlot<ADL_TableCheckBoxControl> {
public:
    ADL_TableCheckBoxControl() = default;
    explicit ADL_TableCheckBoxControl(ADL_CheckBoxControl& cellTemplate);
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
    // The value of the row's node; the box follows it.
    DataType getControlData() override;
    TableCellHelperInterface* getCellHelper() override { return cellHelper(); }
    int getHorAlign() override;
    void loadDmValue() override {}
    void saveDmValue() override {}
    void loadValueFromDm(int row) override;
    using ADL_CheckBoxControl::saveValueToDm;
    void saveValueToDm(int row, bool checked) override;
    ADL_Control* makeCell() override { return new ADL_TableCheckBoxControl(static_cast<ADL_CheckBoxControl&>(*this)); }
    bool pasteText(int row, const std::string& text) override;
};

class ADL_TableEditDateControl : public ADL_EditDateControl,
                                 public ADL_TableBaseControl,
                                 public TableCellHelperSlot<ADL_TableEditDateControl> {
public:
    ADL_TableEditDateControl() = default;
    explicit ADL_TableEditDateControl(ADL_EditDateControl& cellTemplate);
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
    TableCellHelperInterface* getCellHelper() override { return cellHelper(); }
    int getHorAlign() override;
    void loadDmValue() override {}
    void saveDmValue() override {}
    void loadValueFromDm(int row) override;
    using ADL_EditDateControl::saveValueToDm;
    void saveValueToDm(int row, const char* text) override;
    ADL_Control* makeCell() override { return new ADL_TableEditDateControl(static_cast<ADL_EditDateControl&>(*this)); }
    bool pasteText(int row, const std::string& text) override;
};

class ADL_TableEditNumControl : public ADL_EditNumControl,
                                public ADL_TableBaseControl,
                                public TableCellHelperSlot<ADL_TableEditNumControl> {
public:
    ADL_TableEditNumControl() = default;
    explicit ADL_TableEditNumControl(ADL_EditNumControl& cellTemplate);
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
    TableCellHelperInterface* getCellHelper() override { return cellHelper(); }
    int getHorAlign() override;
    // The digit limits of the precision record, then the common part; the
    // number kind's own empty value is not set up for cells.
    void initCtrl(bool insert) override;
    // On a template: the first cell's integer flag.
    bool getIsInt() const override;
    using ADL_EditNumControl::getDmEuroValue;
    // On a template: the amounts of the row's cell.
    void getDmEuroValue(double& euro, double& other, int row);
    void loadDmValue() override {}
    void saveDmValue() override {}
    void loadValueFromDm(int row) override;
    using ADL_EditNumControl::saveValueToDm;
    void saveValueToDm(int row, const char* text) override;
    ADL_Control* makeCell() override { return new ADL_TableEditNumControl(static_cast<ADL_EditNumControl&>(*this)); }
    bool pasteText(int row, const std::string& text) override;
};

class ADL_TableComboBoxControl : public ADL_ComboBoxControl,
                                 public ADL_TableBaseControl,
                                 public TableCellHelperSlot<ADL_TableComboBoxControl> {
public:
    ADL_TableComboBoxControl() = default;
    explicit ADL_TableComboBoxControl(ADL_ComboBoxControl& cellTemplate);
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
    TableCellHelperInterface* getCellHelper() override { return cellHelper(); }
    int getHorAlign() override;
    void loadValueFromDm(int row) override;
    using ADL_ComboBoxControl::saveValueToDm;
    void saveValueToDm(int row, int selIndex) override;
    ADL_Control* makeCell() override { return new ADL_TableComboBoxControl(static_cast<ADL_ComboBoxControl&>(*this)); }
    bool pasteText(int row, const std::string& text) override;
};

class ADL_TableEditDateRangeControl : public ADL_EditDateRangeControl,
                                      public ADL_TableBaseControl,
                                      public TableCellHelperSlot<ADL_TableEditDateRangeControl> {
public:
    ADL_TableEditDateRangeControl() = default;
    explicit ADL_TableEditDateRangeControl(ADL_EditDateRangeControl& cellTemplate);
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
    TableCellHelperInterface* getCellHelper() override { return cellHelper(); }
    int getHorAlign() override;
    void loadDmValue() override {}
    void saveDmValue() override {}
    void loadValueFromDm(int row) override;
    using ADL_EditDateRangeControl::saveValueToDm;
    void saveValueToDm(int row, const char* text) override;
    ADL_Control* makeCell() override { return new ADL_TableEditDateRangeControl(static_cast<ADL_EditDateRangeControl&>(*this)); }
    bool pasteText(int row, const std::string& text) override;
};

// "TS" and "TT" both; a "TS" column gets no cells.
class ADL_TableEditControl : public ADL_EditControl,
                             public ADL_TableBaseControl,
                             public TableCellHelperSlot<ADL_TableEditControl> {
public:
    ADL_TableEditControl() = default;
    explicit ADL_TableEditControl(ADL_EditControl& cellTemplate);
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
    TableCellHelperInterface* getCellHelper() override { return cellHelper(); }
    int getHorAlign() override;
    void loadDmValue() override {}
    void saveDmValue() override {}
    void loadValueFromDm(int row) override;
    using ADL_EditControl::saveValueToDm;
    void saveValueToDm(int row, const char* text) override;
    ADL_Control* makeCell() override;
    bool pasteText(int row, const std::string& text) override;
};

class ADL_TableButtonControl : public ADL_ButtonControl,
                               public ADL_TableBaseControl,
                               public TableCellHelperSlot<ADL_TableButtonControl> {
public:
    ADL_TableButtonControl();
    explicit ADL_TableButtonControl(ADL_ButtonControl& cellTemplate);
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
    TableCellHelperInterface* getCellHelper() override { return cellHelper(); }
    // The caption inside a column control, else "...".
    std::string getDisplayValue() override;
    void loadDmValue() override {}
    // On a record not yet there: makes it; the cell counts as modified.
    bool validate(int row, eValidationType kinds) override;
    bool isModified() override { return m_bModified; }
    ADL_Control* makeCell() override { return new ADL_TableButtonControl(static_cast<ADL_ButtonControl&>(*this)); }
    // The hover text of the button in a row: the tooltip expression's text,
    // else "Gehe zu: " and the caption of the destination's topic.
    std::string getButtonText(int row);
    // The record the button of a row addresses, made first when the row is
    // the new-record line (forJump); null when it cannot be, after the
    // message "Keine Datasource für Tabelle" when the table has no table
    // node.
    Node* getDestinationRecord(int row, bool forJump);

private:
    bool m_bModified = false;
    std::string m_sButtonText;
};

// In the class tree; no type code makes it.
class ADL_TableStaticTextControl : public ADL_StaticTextControl, public ADL_TableBaseControl {
public:
    using ADL_StaticTextControl::ADL_StaticTextControl;
    ADL_TableBaseControl* getTableBaseControl() override { return this; }
};
