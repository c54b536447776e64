/*
 * Drives one import: it resets the counters and the session, reads the file line by line, and
 * passes each non-blank line to processLine, stopping at the first line that fails. Formats build
 * a row with startRow, fill it with setColumnVal and end it with compelteRowProcessing, which
 * gives the row its ids and writes the session row once, before the first booking. In a simulation
 * the rows go into the preview record set and nothing is written to the data model. Error texts
 * accumulate in m_errorMsg.
 */
#include "import/ImportFileBase.h"

#include "import/ImportInputParams.h"
#include "import/ImportTexts.h"
#include "import/LineReader.h"


#include <cstdio>
#include <string>
#include <utility>

int ImportFileBase::importFile(const ImportInputParams& params) {
    // 1 for a real import and 2 for a simulation; this value is returned only when every line has
    // gone through.
    m_result = params.simulate ? 2 : 1;
    m_simulate = params.simulate;
    m_pTargetNode = params.targetNode;

    m_session.init(m_pTargetNode);
    m_session.setImportType(m_importType);
    m_session.setInfoText(params.infoText);
    m_session.setFileName(params.fileName);
    m_session.setupImportDate();
    // Stamped also when the import fails or finds nothing to write.
    if (!m_simulate) writeLastImportDate(m_session);

    m_importedRows = m_processedRows = m_rejectedRows = 0;
    m_newDataWritten = false;
    // Lines are counted from 1 and include blank lines, so messages name the line of the file.
    m_lineNumber = 1;
    m_skipRow = false;
    m_currentRow = RowInserter();

    LineReader reader(params.fileName ? params.fileName : "", kMaxLineLength);
    // A null file name is reported the same way as a file that could not be opened.
    if (!params.fileName || !reader.isOpen()) {
        m_errorMsg = ImportTexts::fileNotOpened();
        return 0;
    }
    for (;;) {
        const LineReader::Result read = reader.next();
        if (read == LineReader::End) break;
        // A line longer than kMaxLineLength ends the import, and the error names the current line.
        if (read == LineReader::TooLong) {
            setErrorLineMsg(ImportTexts::kAnalysisError);
            return 0;
        }
        char* line = reader.line();
        if (!isEmptyLine(line)) {
            // The skip flag is reset for each line, so a title row's flag does not carry over into
            // the next row.
            m_skipRow = false;
            if (!processLine(line, m_pTargetNode)) return 0;
        }
        ++m_lineNumber;
    }
    // A read error ends in 0 even though rows of earlier lines may already have been written.
    if (reader.failed()) {
        m_errorMsg = ImportTexts::fileNotOpened();
        return 0;
    }
    return m_result;
}

int ImportFileBase::getLastImportedSessionID() const {
    const DataType& id = m_session.getImportID();
    // An id of any type other than INT gives 0.
    return id.getType() == DataType::INT ? id.getInt() : 0;
}

int ImportFileBase::getInputFileColNo(Import::E_ColumnIndex column) const { return column; }

void ImportFileBase::startRow(int cells, bool header) {
    m_currentRow = RowInserter();
    // In a simulation every row, the title included, becomes a preview row; otherwise a title row
    // gets no data-model row.
    if (m_simulate)
        m_currentRow.previewRow = m_recordSet.addRow(cells);
    else if (!header)
        m_currentRow.node = createNewDataSet();
}

bool ImportFileBase::setColumnVal(const RowInserter& row, const char* columnName, const char* text, bool header) {
    if (m_simulate) {
        // An unknown column name fails the cell in the preview.
        const Import::E_ColumnIndex index = Import::getColumnIndexForName(columnName);
        if (index == Import::eNoColumn) return false;
        setColumnVal(row.previewRow, getInputFileColNo(index), text, header, index);
        return true;
    }
    // A title row writes nothing to the data model; it only marks the row to be skipped.
    if (header) {
        m_skipRow = true;
        return true;
    }
    // The text is converted by the column's type, and a refused value removes the row.
    if (!setValue(row.node, columnName, convertStringToDataType(columnName, text))) {
        rejectRow(row.node, text);
        return false;
    }
    return true;
}

bool ImportFileBase::setColumnVal(int row, int column, const char* text, bool header, Import::E_ColumnIndex index) {
    if (header) m_skipRow = true;
    // A text column shows its text as it is.
    const bool shownAsRead = header || index == Import::eNoColumn || index < Import::eDatum;
    std::string cellText = shownAsRead ? std::string(text ? text : "")
                                       : convertStringToDataType(index, text).asString(true, 2);
    return m_recordSet.setString(row, column, std::move(cellText), header);
}

bool ImportFileBase::compelteRowProcessing(bool skip) {
    m_skipRow = skip;
    // Ids are set only on real rows that are not title rows; when that fails, the row is rejected.
    if (!m_simulate && !m_skipRow && !setIDsInDataSet(m_currentRow.node, m_session)) {
        rejectRow(m_currentRow.node, "Der Datensatz konnte nicht gespeichert werden.");
        return false;
    }
    ++m_processedRows;
    if (m_skipRow) return true;
    ++m_importedRows;
    // Only the first imported row of a real import writes the session.
    if (m_newDataWritten || m_simulate) return true;
    // The session row first: a booking whose session is missing would
    // never be listed.
    if (!m_session.writeSessionInfoToDM()) {
        // The counters are taken back, so if the first row fails here, the message reads "Zeile
        // 1".
        --m_importedRows;
        --m_processedRows;
        rejectRow(m_currentRow.node, "Die Importsitzung konnte nicht gespeichert werden.");
        return false;
    }
    m_newDataWritten = true;
    writeNewDataExists();
    return true;
}

void ImportFileBase::rejectRow(Node* row, const char* text) {
    if (row) removeRow(row);
    // The current row is cleared only when it is the one removed, so that it is not used
    // afterwards.
    if (m_currentRow.node == row) m_currentRow.node = nullptr;
    // Rows left out count too, so that each message names its own row.
    char line[64];
    // After 3 processed rows and 1 earlier rejection, the next message reads "Zeile 5: ...".
    std::snprintf(line, sizeof line, "Zeile %d: ", m_processedRows + ++m_rejectedRows);
    appendErrorMsg(ImportTexts::kAnalysisErrorHeader, (line + std::string(text ? text : "") + "<br>").c_str());
}

void ImportFileBase::setErrorLineMsg(const char* message) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "(Zeile %3d):", m_lineNumber);
    m_errorMsg += prefix;
    m_errorMsg += message ? message : "";
}

void ImportFileBase::appendErrorMsg(const char* header, const char* text) {
    // The header is written once, before the first message.
    if (m_errorMsg.empty() && header) m_errorMsg += header;
    m_errorMsg += text ? text : "";
}

// Only spaces and tabs count as blank, and an empty line is blank as well.
bool ImportFileBase::isEmptyLine(const char* line) {
    for (const char* p = line; *p; ++p)
        if (*p != ' ' && *p != '\t') return false;
    return true;
}
