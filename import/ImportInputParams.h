#pragma once
// The input of one file import. The caller owns everything it points to.

class Node;

struct ImportInputParams {
    // The file to read; every file reader reads only this path.
    const char* fileName = nullptr;
    // The import root; every data-model write happens below it.
    Node* targetNode = nullptr;
    // Stored with the import session; null counts as "".
    const char* infoText = nullptr;
    // The CSV reader takes the file's first row as column titles.
    bool firstLineIsHeader = false;
    // Read into the preview record set instead of the data model.
    bool simulate = false;

    // An input held in memory, for callers that have no file; the file
    // readers do not read it. The all-ones size asks for the text's length.
    void setInputFileBuffer(const char* buffer, unsigned long size);
    const char* getBuffer() const { return m_buffer; }
    unsigned long getBufferSize() const { return m_bufferSize; }

private:
    const char* m_buffer = nullptr;
    unsigned long m_bufferSize = 0;
};
