// The input table's model: the cells built from the column templates, rows
// mapped to records, the record of the new-record line, row operations with
// the row clipboard, and table text on the system clipboard.

#include "app/DialogSystem/kinds/ADL_TableControl.h"

#include "app/Core/MessageBox.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/kinds/TableUndoStep.h"
#include "datamodel/model/Node.h"
#include "datamodel/model/NodeTable.h"
#include "services/Encoding.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace {

// Columns whose template has this type code get no cells.
constexpr std::uint16_t kStaticColumn = ADL_Control::typeCode('T', 'S');

std::vector<std::string> splitFields(const std::string& line) {
    // There is always at least one field. "a\t\tb" gives "a", "", "b", and a trailing tab gives a
    // trailing empty field.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return fields;
        start = tab + 1;
    }
}

void setClipboardText(const std::string& text) {
    // Without a clipboard nothing is set, and reading gives empty text.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(Encoding::toQString(text));
}

std::string clipboardText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? Encoding::fromQString(clipboard->text()) : std::string();
}

}  // namespace

// --- the table part --------------------------------------------------------------

ADL_TableBaseControl::~ADL_TableBaseControl() = default;

// Only the built cells go; the prototype stays, so cells can be built again.
void ADL_TableBaseControl::deleteCellControls() { m_rows.clear(); }

void ADL_TableBaseControl::clearRows() {
    m_rows.clear();
    m_prototype.reset();
}

// Every slot starts empty and is filled on first use by sharedCellAt. If makeCell gives no
// prototype, the column gets no slots.
void ADL_TableBaseControl::layOutRows(std::size_t rows) {
    clearRows();
    if (rows == 0) return;
    m_prototype.reset(makeCell());
    if (m_prototype) m_rows.resize(rows);
}

std::shared_ptr<ADL_Control> ADL_TableBaseControl::sharedCellAt(int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size()) return nullptr;
    std::shared_ptr<ADL_Control>& slot = m_rows[static_cast<std::size_t>(row)];
    if (!slot) {
        // A new cell comes from the prototype's makeCell, loads its row's value before it observes
        // the row's node, and then stays in its slot.
        std::shared_ptr<ADL_Control> cell(m_prototype->getTableBaseControl()->makeCell());
        cell->loadValueFromDm(row);
        cell->connectNodeObserver(row);
        slot = std::move(cell);
    }
    return slot;
}

// The base refuses every paste; the cell kinds give the real answer.
bool ADL_TableBaseControl::pasteText(int, const std::string&) { return false; }

// --- construction ----------------------------------------------------------------

ADL_TableControl::ADL_TableControl() = default;

// Only the cells are dropped here; the columns themselves remain.
ADL_TableControl::~ADL_TableControl() {
    // The cells are clones of the templates: they go before the columns.
    for (ADL_Control* column : m_childs)
        if (ADL_TableBaseControl* part = column->getTableBaseControl()) part->clearRows();
}

// --- the cells ---------------------------------------------------------------------

void ADL_TableControl::initArrays(bool initColumns) {
    // The built record count is -1 until a build completes, so an early return below still makes
    // reloadCells rebuild next time.
    m_nColumnCount = 0;
    m_nBuiltRecordCount = -1;
    m_pBuildTable = getTableNode();
    m_buildRecords = currentRecords();
    // A table with no columns at all counts as incomplete, as does any column without a table
    // part.
    bool complete = !m_childs.empty();
    for (ADL_Control* column : m_childs)
        if (!column->getTableBaseControl()) complete = false;
    if (!complete) {
        // A malformed description: the dialog stays usable without the
        // table's cells, and nothing the user typed elsewhere is lost.
        if (m_pDlgMan && !m_bStructureReported)
            m_pDlgMan->showMessage(w1252("Keine Subcontrols für das Tabellencontrol gefunden."));
        m_bStructureReported = true;
        for (ADL_Control* column : m_childs)
            if (ADL_TableBaseControl* part = column->getTableBaseControl()) part->clearRows();
        return;
    }
    for (ADL_Control* column : m_childs) {
        ADL_TableBaseControl* part = column->getTableBaseControl();
        const auto* cellTemplate = dynamic_cast<ADL_Control*>(part);
        const bool hasCells = cellTemplate && cellTemplate->getwTypeID() != kStaticColumn;
        // One slot per record plus one for the new-record line: 3 records give 4 slots, and a
        // static column gets none.
        part->layOutRows(hasCells ? static_cast<std::size_t>(m_nRecordCount) + 1 : 0);
        if (initColumns) column->initCtrl(true);
        ++m_nColumnCount;
    }
    m_nBuiltRecordCount = m_nRecordCount;
}

std::vector<Node*> ADL_TableControl::currentRecords() {
    NodeTable* table = getTableNode();
    if (!table) return {};
    // The records' pointers in table order; an empty list without a table.
    return std::vector<Node*>(table->elements().begin(), table->elements().end());
}

void ADL_TableControl::reloadCells() {
    loadDmValue();
    // Any change of record count, table node, column count, or of which records are present and in
    // what order rebuilds every cell.
    if (m_nBuiltRecordCount != m_nRecordCount || m_pBuildTable != getTableNode() ||
        m_nColumnCount != static_cast<int>(m_childs.size()) || currentRecords() != m_buildRecords) {
        initArrays(false);
        return;
    }
    // Cells not built yet load when they are.
    for (int column = 0; column < m_nColumnCount; ++column) {
        ADL_TableBaseControl* part = getColumnControl(column);
        // builtCellAt skips cells never built, so reloading builds nothing new.
        for (int row = 0; part && row < static_cast<int>(part->rowListSize()); ++row)
            if (ADL_Control* cell = part->builtCellAt(row)) cell->loadValueFromDm(row);
    }
}

Node* ADL_TableControl::recordOfRow(NodeTable* table, int row) const {
    // A null table or a negative row has no record.
    if (!table || row < 0) return nullptr;
    return m_rowRecords.record(table, row);
}

Node* ADL_TableControl::RowRecords::record(NodeTable* table, int row) {
    // While the table holds back its notices it is asked itself.
    if (table->isStructureChangePending()) return table->getNodeNum(static_cast<std::uint16_t>(row + 1));
    // A switch to another table observes the new node and drops the cached list.
    if (table != m_pNode) {
        setNode(table);
        m_bCurrent = false;
    }
    // A record removed without notice shows in the count.
    if (!m_bCurrent || m_records.size() != table->count()) {
        m_records.assign(table->elements().begin(), table->elements().end());
        m_bCurrent = true;
    }
    // A row past the cached records gives null.
    return static_cast<std::size_t>(row) < m_records.size() ? m_records[static_cast<std::size_t>(row)] : nullptr;
}

bool ADL_TableControl::RowRecords::notifyStructureChanged(Node*) {
    m_bCurrent = false;
    // Others watching the table or its owners are still told.
    return false;
}

void ADL_TableControl::RowRecords::notifyDelete(Node* node) {
    // Once the table is gone, the cache is emptied and may not be used until a new table is seen.
    DMSingleNodeObserverAdapter::notifyDelete(node);
    m_bCurrent = false;
    m_records.clear();
}

void ADL_TableControl::initCtrl(bool insert) {
    // The order matters: the base binds the node, the record count is read next, and the cells are
    // then built for that count.
    ADL_BoundContainerControl::initCtrl(insert);
    loadDmValue();
    initArrays(false);
}

void ADL_TableControl::loadDmValue() {
    ADL_BoundContainerControl::loadDmValue();
    // A virtual dialog has no records, only the new-record line.
    if (isVirtualDialog()) {
        m_nRecordCount = 0;
        return;
    }
    Node* bound = getSourceNode();
    if (!bound) bound = m_pBoundNode;
    // Without any bound node the previous record count is kept.
    if (!bound) return;
    if (auto* table = dynamic_cast<NodeTable*>(bound)) {
        m_nRecordCount = table->count();
        return;
    }
    // A bound node that is not a table is reported, and the table then counts no records.
    showInternalError(EC_WRONG_TYPE, std::string());
    m_nRecordCount = 0;
}

DataType ADL_TableControl::getControlData() {
    // Fetching the data refreshes the record count and rebuilds the cells. The value itself is
    // always empty.
    loadDmValue();
    initArrays(false);
    return DataType();
}

NodeTable* ADL_TableControl::getTableNode() {
    // The source node wins over the bound node, in the same order as loadDmValue.
    Node* bound = getSourceNode();
    if (!bound) bound = m_pBoundNode;
    return dynamic_cast<NodeTable*>(bound);
}

ADL_TableBaseControl* ADL_TableControl::getColumnControl(int column) const {
    // Columns past the built count are not reachable, even if more children exist.
    if (column < 0 || column >= m_nColumnCount || static_cast<std::size_t>(column) >= m_childs.size()) return nullptr;
    return m_childs[static_cast<std::size_t>(column)]->getTableBaseControl();
}

ADL_Control* ADL_TableControl::getCellControl(int row, int column) const {
    ADL_TableBaseControl* part = getColumnControl(column);
    // An empty table gives no cells, not even for its new-record line.
    if (!part || m_nRecordCount == 0 || part->rowListSize() == 0) return nullptr;
    return part->cellAt(row);
}

// --- records -------------------------------------------------------------------------

bool ADL_TableControl::createDMRecordIfNec(int recordNumber, Node* tableNode) {
    // A table with a fixed number of records never makes one, yet it reports success.
    if (isRecNumFixed()) return true;
    auto* table = dynamic_cast<NodeTable*>(tableNode);
    if (!table) return false;
    // The live count: a record made by an earlier save of the same line is
    // not made twice before the table reloads.
    if (recordNumber != table->count() + 1) return true;
    // The undo step opens before the record is made and is committed only when create succeeds.
    TableUndoStep step(this, table, recordNumber - 1, 0);
    if (table->create(static_cast<std::uint16_t>(recordNumber)) == 0) return false;
    step.commit(w1252("Tabellenzeile anlegen in: "));
    return true;
}

bool ADL_TableControl::insertDMRecord(int row, Node* tableNode, int count) {
    if (isRecNumFixed()) return false;
    auto* table = dynamic_cast<NodeTable*>(tableNode);
    if (!table || row < 0) return false;
    // Records are made at row + 1 onward. The first failure stops the loop, and the record count
    // is then left unchanged; a count of 0 changes nothing and succeeds.
    for (int i = 0; i < count; ++i)
        if (table->create(static_cast<std::uint16_t>(row + 1 + i)) == 0) return false;
    m_nRecordCount = static_cast<std::uint16_t>(m_nRecordCount + count);
    return true;
}

bool ADL_TableControl::insertLines(int row, int count) { return insertDMRecord(row, getTableNode(), count); }

bool ADL_TableControl::eraseDMRecord(int row, Node* tableNode) {
    if (isRecNumFixed() || isVirtualLine(row) || row < 0) return false;
    auto* table = dynamic_cast<NodeTable*>(tableNode);
    // Row r is record r + 1; the new-record line and negative rows cannot be erased.
    return table && table->destroy(static_cast<std::uint16_t>(row + 1), true) != 0;
}

bool ADL_TableControl::eraseDMRecord(const std::set<int>& rows, Node* tableNode) {
    if (isRecNumFixed()) return false;
    bool result = true;
    // From the highest row down, so the rows still to come keep their numbers.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) result = eraseDMRecord(*row, tableNode);
    return result;
}

bool ADL_TableControl::eraseLines(int row, int count) {
    bool result = false;
    // The same row is erased count times, as each erase moves the following rows up. The result is
    // the last erase's, and false for a count of 0.
    for (int i = 0; i < count; ++i) result = eraseDMRecord(row, getTableNode());
    return result;
}

bool ADL_TableControl::eraseLines(const std::set<int>& rows) { return eraseDMRecord(rows, getTableNode()); }

bool ADL_TableControl::copyDMRecord(int row, Node* tableNode, int count) {
    if (isVirtualLine(row) || isRecNumFixed() || !m_pDlgMan) return false;
    TableClipboard& clipboard = m_pDlgMan->getTableClipboard();
    // The row clipboard is emptied first. Records not found are skipped, and the copy still
    // reports true.
    clipboard.Clear();
    auto* table = dynamic_cast<NodeTable*>(tableNode);
    for (int i = 0; table && i < count; ++i)
        if (Node* record = table->getNodeNum(static_cast<std::uint16_t>(row + 1 + i))) clipboard.Append(record);
    return true;
}

bool ADL_TableControl::copyDMRecord(const std::set<int>& rows, Node* tableNode) {
    if (rows.empty() || isRecNumFixed() || !m_pDlgMan) return false;
    TableClipboard& clipboard = m_pDlgMan->getTableClipboard();
    clipboard.Clear();
    auto* table = dynamic_cast<NodeTable*>(tableNode);
    for (int row : rows)
        if (Node* record = table && row >= 0 ? table->getNodeNum(static_cast<std::uint16_t>(row + 1)) : nullptr)
            clipboard.Append(record);
    return true;
}

bool ADL_TableControl::copyLines(int firstRow, int count) {
    // The text goes to the system clipboard as well; only the row clipboard decides the result.
    copyLinesToWinClipboard(firstRow, count);
    return copyDMRecord(firstRow, getTableNode(), count);
}

bool ADL_TableControl::copyLines(const std::set<int>& rows) {
    if (rows.empty()) return false;
    // Exactly the selected rows, as the row clipboard takes them.
    copyLinesToWinClipboard(rows);
    return copyDMRecord(rows, getTableNode());
}

bool ADL_TableControl::pasteToDMRecord(int row, NodeTable* table, int count) {
    if (!m_pDlgMan || !table) return false;
    // The clipboard's rows go in at record row + 1.
    m_pDlgMan->getTableClipboard().PasteToTable(table, row + 1, count);
    return true;
}

bool ADL_TableControl::pasteLines(int row, int count) { return pasteToDMRecord(row, getTableNode(), count); }

bool ADL_TableControl::clipboardHasData() const { return getElementsInClipboard() > 0; }

int ADL_TableControl::getElementsInClipboard() const {
    return m_pDlgMan ? m_pDlgMan->getTableClipboard().count() : 0;
}

// --- the system clipboard -----------------------------------------------------------

std::string ADL_TableControl::rowsText(const std::vector<int>& rows) {
    std::string text;
    for (int row : rows) {
        // Lines are separated by CR LF and the cells of a line by tabs.
        if (!text.empty()) text += "\r\n";
        for (int column = 0; column < m_nColumnCount; ++column) {
            // A column without cells gives nothing, not even its separator.
            ADL_Control* cell = getCellControl(row, column);
            if (!cell) continue;
            if (column > 0) text += '\t';
            text += cell->getDisplayValue();
        }
    }
    return text;
}

bool ADL_TableControl::copyLinesToWinClipboard(int firstRow, int count) {
    if (!isVisible()) return false;
    // A start of -1 with several rows starts at row 0 with one row fewer: -1 and 3 copy rows 0 and
    // 1.
    if (firstRow == -1 && count > 1) {
        firstRow = 0;
        --count;
    }
    if (count <= 0) return false;
    std::vector<int> rows;
    for (int i = 0; i < count; ++i) rows.push_back(firstRow + i);
    setClipboardText(rowsText(rows));
    return true;
}

bool ADL_TableControl::copyLinesToWinClipboard(const std::set<int>& rows) {
    if (!isVisible()) return false;
    if (rows.empty()) return false;
    setClipboardText(rowsText(std::vector<int>(rows.begin(), rows.end())));
    return true;
}

bool ADL_TableControl::copyColumnToWinClipboard(int column) {
    if (!isVisible()) return false;
    std::string text;
    // One line per record, empty for a row without a cell; a negative column puts empty text on
    // the clipboard.
    for (int row = 0; column >= 0 && row < m_nRecordCount; ++row) {
        if (row > 0) text += "\r\n";
        if (ADL_Control* cell = getCellControl(row, column)) text += cell->getDisplayValue();
    }
    setClipboardText(text);
    return true;
}

bool ADL_TableControl::copyTableToWinClipboard() {
    if (!isVisible()) return false;
    std::vector<int> rows;
    // Only records are copied, never the new-record line.
    for (int row = 0; row < m_nRecordCount; ++row) rows.push_back(row);
    setClipboardText(rowsText(rows));
    return true;
}

std::vector<std::string> ADL_TableControl::splitClipboardLines(std::string text) {
    std::string joined;
    joined.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // CR LF becomes LF, while a lone CR is kept.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        joined += text[i];
    }
    // One final line break is dropped, so "a\r\nb\r\n" gives "a" and "b". There is always at least
    // one line, which is empty for empty text.
    if (!joined.empty() && joined.back() == '\n') joined.pop_back();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = joined.find('\n', start);
        lines.push_back(joined.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 1;
    }
}

bool ADL_TableControl::confirmOverwrite(const char* question) {
    // Only a Yes answer confirms the overwrite.
    return JVX_MessageBox::YesNo(w1252(question), QMessageBox::Question, nullptr) == QMessageBox::Yes;
}

void ADL_TableControl::reportRefusedCells(int refused) {
    if (refused <= 0) return;
    char text[64];
    std::snprintf(text, sizeof text, "%d Werte konnten nicht eingefügt werden.", refused);
    JVX_MessageBox::Ok(w1252(text), QMessageBox::Warning, nullptr);
}

bool ADL_TableControl::pasteFields(const std::vector<std::vector<std::string>>& lines, int firstColumn, int columns,
                                   const char* overwriteQuestion) {
    const int lineCount = static_cast<int>(lines.size());
    if (m_nRecordCount == 0) {
        // The lines the table cannot take are counted below.
        insertLines(0, lineCount);
    } else if (!confirmOverwrite(overwriteQuestion)) {
        return false;
    }
    // The cells are rebuilt for the current records before any field is pasted.
    getControlData();
    int refused = 0;
    bool complete = true;
    for (int row = 0; row < lineCount; ++row) {
        // Rows past the records reach cells once the cells were built anew
        // for the records saved meanwhile.
        if (row > m_nRecordCount) getControlData();
        // The new-record line can take a row only when the number of records is not fixed. Under a
        // fixed count of 1, a second line finds no row, and every remaining field up to the column
        // limit is counted as refused.
        const bool hasRow = row < m_nRecordCount || (row == m_nRecordCount && !isRecNumFixed());
        if (!hasRow) {
            for (int rest = row; rest < lineCount; ++rest)
                refused += std::min(columns, static_cast<int>(lines[static_cast<std::size_t>(rest)].size()));
            complete = false;
            break;
        }
        const std::vector<std::string>& fields = lines[static_cast<std::size_t>(row)];
        for (int c = 0; c < columns && c < static_cast<int>(fields.size()); ++c) {
            ADL_Control* cell = getCellControl(row, firstColumn + c);
            ADL_TableBaseControl* part = cell ? cell->getTableBaseControl() : nullptr;
            if (!part) continue;
            std::string text = fields[static_cast<std::size_t>(c)];
            // A parsable date is rewritten in the cell's own date text before it is pasted; an
            // unparsable one is pasted as it was read.
            if (auto* date = dynamic_cast<ADL_EditDateControl*>(cell)) {
                unsigned day = 0, month = 0, year = 0;
                if (!text.empty() && date->parseDate(text.c_str(), day, month, year))
                    text = date->dateText(DataType(DMDate(day, month, year)));
            }
            if (!part->pasteText(row, text)) ++refused;
        }
        // The cells of a row saved into the new-record line move on.
        if (row == m_nRecordCount) getControlData();
    }
    reportRefusedCells(refused);
    // Success requires every line to have found a row and no field to have been refused.
    return complete && refused == 0;
}

bool ADL_TableControl::pasteTableFromWinClipboard() {
    if (!isVisible()) return false;
    const std::vector<std::string> lines = splitClipboardLines(clipboardText());
    std::vector<std::vector<std::string>> fields;
    for (const std::string& line : lines) fields.push_back(splitFields(line));
    // The first line sets the column count; splitClipboardLines never gives an empty list. Fewer
    // columns than the table has are allowed, and they are pasted from column 0.
    const int columns = static_cast<int>(fields.front().size());
    if (columns > m_nColumnCount) {
        JVX_MessageBox::Ok(
            w1252("Die Anzahl der Spalten, die Sie einfügen möchten, passt nicht zur Spaltenanzahl der Tabelle!"),
            QMessageBox::Warning, nullptr);
        return false;
    }
    return pasteFields(fields, 0, columns,
                       "Die aktuellen Inhalte der Tabelle werden beim Einfügen überschrieben.\nMöchten Sie fortfahren?");
}

bool ADL_TableControl::pasteColumnFromWinClipboard(int column) {
    if (!isVisible() || column < 0 || column >= m_nColumnCount) return false;
    std::vector<std::vector<std::string>> values;
    // Each line gives only its text up to the first tab.
    for (const std::string& line : splitClipboardLines(clipboardText())) values.push_back({line.substr(0, line.find('\t'))});
    return pasteFields(values, column, 1,
                       "Die aktuellen Inhalte der Spalte werden beim Einfügen überschrieben.\nMöchten Sie fortfahren?");
}

// --- others ----------------------------------------------------------------------------

void ADL_TableControl::setTableToDefault() {
    Node* bound = getSourceNode();
    if (!bound) bound = m_pBoundNode;
    if (!bound) {
        m_nRecordCount = 0;
        return;
    }
    // The bound node is reset to its default, and the record count is then read from it; a node
    // that is not a table counts 0.
    bound->setDefault();
    auto* table = dynamic_cast<NodeTable*>(bound);
    m_nRecordCount = table ? table->count() : 0;
}

bool ADL_TableControl::searchText(const std::string& text) {
    if (!isVisible()) return false;
    // The search stops at the first matching cell; a missing cell is compared as empty text.
    for (int row = 0; row < m_nRecordCount; ++row)
        for (int column = 0; column < m_nColumnCount; ++column) {
            ADL_Control* cell = getCellControl(row, column);
            if (compareText(cell ? cell->getDisplayValue() : std::string(), text)) return true;
        }
    return false;
}

std::string ADL_TableControl::getSearchValue(const char* searchText) {
    if (!isVisible()) return std::string();
    std::string all;
    // The search values of all cells are joined, row by row, without separators.
    for (int row = 0; row < m_nRecordCount; ++row)
        for (int column = 0; column < m_nColumnCount; ++column)
            if (ADL_Control* cell = getCellControl(row, column)) all += cell->getSearchValue(searchText);
    return all;
}
