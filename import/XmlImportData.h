#pragma once
// The input of a home-banking XML import: a file or a buffer in memory, and
// the import root. The caller owns what it points to.

#include <string>

class Node;

class XmlImportData {
public:
    // Empties the file name. The all-ones size asks for the text's length.
    void setXmlContent(const char* buffer, unsigned long size);
    // Empties the buffer.
    void setXmlFileName(const char* name);
    void setImportTargetNode(Node* node) { m_pTargetNode = node; }

    const char* getBuffer() const { return m_buffer; }
    unsigned long getBufferSize() const { return m_bufferSize; }
    std::string getXmlFileName() const { return m_fileName; }
    Node* getImportTargetNode() const { return m_pTargetNode; }

private:
    const char* m_buffer = nullptr;
    unsigned long m_bufferSize = 0;
    std::string m_fileName;
    Node* m_pTargetNode = nullptr;
};
