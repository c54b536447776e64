/*
 * Holds the preview as rows of strings. addRow widens the table to its widest row, setString fills
 * cells and marks row 0 as titles, and the getters shift data rows by one when there are titles.
 */
#include "import/ImportRecordSetImpl.h"

#include <algorithm>
#include <utility>

ImportRecordSetImpl::ImportRecordSetImpl() { m_rows.reserve(20); }

int ImportRecordSetImpl::addRow(int cells) {
    m_columnCount = std::max(m_columnCount, cells);
    // The width is raised first, so the new row is as wide as the table; rows made earlier keep
    // their narrower width.
    m_rows.emplace_back(static_cast<std::size_t>(m_columnCount));
    return static_cast<int>(m_rows.size()) - 1;
}

bool ImportRecordSetImpl::isValid(int row, int column) const {
    return row >= 0 && row < static_cast<int>(m_rows.size()) && column >= 0 && column < m_columnCount;
}

bool ImportRecordSetImpl::setString(int row, int column, std::string text, bool headerCell) {
    // A row keeps the width it was made with, which may be less than the
    // table's width today.
    if (!isValid(row, column) || column >= static_cast<int>(m_rows[row].size())) return false;
    if (headerCell) {
        if (row != 0) return false;
        m_hasHeader = true;
    }
    m_rows[row][column] = std::move(text);
    return true;
}

int ImportRecordSetImpl::getRowCount() const {
    const int rows = static_cast<int>(m_rows.size());
    // The title row is not counted: three stored rows with titles report 2.
    return m_hasHeader ? rows - 1 : rows;
}

std::string ImportRecordSetImpl::cell(int row, int column) const {
    if (!isValid(row, column)) return std::string();
    const std::vector<std::string>& cells = m_rows[row];
    return column < static_cast<int>(cells.size()) ? cells[column] : std::string();
}

std::string ImportRecordSetImpl::getString(int row, int column) const {
    if (row < 0) return std::string();
    // With titles, data row 0 is stored row 1.
    return cell(m_hasHeader ? row + 1 : row, column);
}

std::string ImportRecordSetImpl::getColumnHeader(int column) const {
    return m_hasHeader ? cell(0, column) : std::string();
}
