/*
 * Imports delimited booking lists in two passes. The base class's first pass calls processLine and
 * importRowIntoTable, which keep each split row. onImportAllDataSets then writes the kept rows as
 * preview or real rows. In simulation, every line is also fed to a DelimiterFinder, whose choice
 * getBestDelimiter reports.
 */
#include "import/FeedImportCSV.h"

#include "import/ImportInputParams.h"
#include "import/SmartDate.h"

int FeedImportCSV::importFile(const ImportInputParams& params) {
    // Clears the rows and the finder so a second import starts fresh.
    m_rows.clear();
    m_finder.clear();
    m_scan = params.simulate;
    int result = ImportCSVBase::importFile(params);
    // A failed second pass turns the result into 0.
    if (result != 0 && !onImportAllDataSets(params)) result = 0;
    // Runs even after a failure, so the proposal reflects all lines scanned.
    if (m_scan) m_finder.endScan();
    return result;
}

bool FeedImportCSV::processLine(char* line, Node* target) {
    if (m_scan) m_finder.scanLine(line);
    return ImportCSVBase::processLine(line, target);
}

int FeedImportCSV::getInputFileColNo(Import::E_ColumnIndex column) const {
    // Without an assignment, the column index itself is the input column.
    if (!isAssigned()) return column;
    for (int i = 0; i < m_assignment.count; ++i)
        if (m_assignment.pairs[i].target == column) return m_assignment.pairs[i].inputColumn;
    // 0 when no input column is assigned to this target.
    return 0;
}

char FeedImportCSV::getBestDelimiter() const {
    const char found = m_finder.getBestDelimiter();
    return found ? found : m_delimiter;
}

bool FeedImportCSV::importRowIntoTable(char** columns, int count, int) {
    // Copies the texts, which point into the current line, so the second pass can still read them.
    m_rows.emplace_back(columns, count);
    if (!isAssigned()) m_result = 3;
    if (m_dateColumn >= 0 && m_dateColumn < count) {
        // Only to learn the order of day and month.
        SmartDate date;
        date.parse(columns[m_dateColumn]);
    }
    return true;
}

bool FeedImportCSV::onImportAllDataSets(const ImportInputParams& params) {
    // Without an assignment, a real import writes nothing and succeeds.
    if (!isAssigned() && !m_simulate) return true;
    char* columns[UnknownRowInfo::kSlots];
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Columns beyond UnknownRowInfo::kSlots are not restored.
        const int count = m_rows[i].restore(columns, UnknownRowInfo::kSlots);
        const bool first = i == 0;
        // The kwfz preset always has a title row.
        const bool header = m_importType == Import::eKWFZ ? first : params.firstLineIsHeader && first;
        startRow(count, header);
        bool written = true;
        for (int column = 0; column < count && written; ++column) {
            // An unassigned simulation fills the preview row column by column.
            if (m_simulate && !isAssigned()) {
                if (!setColumnVal(m_currentRow.previewRow, column, columns[column], header, Import::eNoColumn))
                    return false;
                continue;
            }
            const char* name = getAssignedColumnNameForIndex(column);
            // Input columns that are not assigned are skipped.
            if (!name) continue;
            written = setColumnVal(m_currentRow, name, columns[column], header);
            // A simulation shows every row or fails; a real import leaves
            // out the rows it reported.
            if (!written && m_simulate) return false;
        }
        // A row that failed is not completed, so it is left out of the import.
        if (written && !ImportFileBase::compelteRowProcessing(header)) return false;
    }
    return true;
}
