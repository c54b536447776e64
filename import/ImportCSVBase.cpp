/*
 * Splits a delimited line in place into column pointers and checks their number against the row
 * layout. It also keeps the caller's column assignment and finds its date column. Each split line
 * then goes to the format's importRowIntoTable and is ended through compelteRowProcessing.
 */
#include "import/ImportCSVBase.h"

#include "import/ImportTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Drops everything up to the column's first double quote; after it each
// double quote is dropped and the character behind it is kept as it is.
void unquote(char* column) {
    const char* from = std::strchr(column, '"');
    if (!from) return;
    ++from;
    char* to = column;
    while (*from) {
        // For "a""b" this gives a"b: a doubled quote keeps its second quote, and a quote at the
        // very end of the column ends it.
        if (*from == '"' && !*++from) break;
        *to++ = *from++;
    }
    *to = '\0';
}

}  // namespace

template <class Layout>
void ImportCSVBase<Layout>::assignColumns(const ColumnAssignment& assignment) {
    m_assignment = assignment;
    // Counts above seven are cut to seven, and any negative count becomes -1, meaning nothing is
    // assigned.
    m_assignment.count = assignment.count < 0 ? -1 : std::min(assignment.count, Import::kColumnCount);
    m_dateColumn = -1;
    // The first pair that targets Datum wins.
    for (int i = 0; i < m_assignment.count; ++i) {
        if (m_assignment.pairs[i].target == Import::eDatum) {
            m_dateColumn = m_assignment.pairs[i].inputColumn;
            break;
        }
    }
}

template <class Layout>
const char* ImportCSVBase<Layout>::getAssignedColumnNameForIndex(int inputColumn) const {
    for (int i = 0; i < m_assignment.count; ++i)
        if (m_assignment.pairs[i].inputColumn == inputColumn)
            return Import::getColumnNameForIndex(m_assignment.pairs[i].target);
    return nullptr;
}

template <class Layout>
int ImportCSVBase<Layout>::extractColumns(char* line) {
    // Cleared so that the slots past the last column found stay null.
    std::fill(std::begin(m_row.columns), std::end(m_row.columns), nullptr);
    int count = 0;
    // The quoting state carries over from one column to the next, so an unclosed quote swallows
    // the rest of the line, delimiters included.
    bool quoted = false;
    char* p = line;
    for (;;) {
        char* start = p;
        bool hadQuote = false;
        for (; *p && (quoted || *p != m_delimiter); ++p) {
            if (*p == '"') {
                quoted = !quoted;
                hadQuote = true;
            }
        }
        // Read before the delimiter or line end is overwritten with the terminator.
        const bool atEnd = *p == '\0';
        *p = '\0';
        if (hadQuote) unquote(start);
        m_row.columns[count++] = start;
        int found = -1;
        if (atEnd) {
            // At the line end, a lenient layout accepts any count, while a fixed one needs exactly
            // kSlots columns.
            if (Layout::kLenient || count == Layout::kSlots) return count;
            found = count;
        } else if (count == Layout::kMaxColumns) {
            if (Layout::kLenient) return count;
            found = count + 1;
        }
        if (found >= 0) {
            char detail[96];
            std::snprintf(detail, sizeof detail, "Zeile %d: Erwartete Werte:%d    Vorhandene Werte %d", m_lineNumber,
                          Layout::kSlots, found);
            m_errorMsg = std::string(ImportTexts::kAnalysisError) + detail;
            return 0;
        }
        // Steps past the delimiter that was overwritten.
        ++p;
    }
}

template <class Layout>
bool ImportCSVBase<Layout>::processLine(char* line, Node*) {
    const int count = extractColumns(line);
    if (count == 0 || !importRowIntoTable(m_row.columns, count, m_processedRows)) return false;
    return compelteRowProcessing(m_skipRow);
}

template class ImportCSVBase<UnknownRowInfo>;
template class ImportCSVBase<ImportDataSetStartMoney>;
