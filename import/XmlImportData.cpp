/*
 * Keeps the file input and the buffer input apart: setting one clears the other.
 */
#include "import/XmlImportData.h"

#include <cstring>

void XmlImportData::setXmlContent(const char* buffer, unsigned long size) {
    m_fileName.clear();
    m_buffer = buffer;
    // A null buffer keeps the all-ones size as given.
    m_bufferSize = (size == static_cast<unsigned long>(-1) && buffer) ? std::strlen(buffer) : size;
}

void XmlImportData::setXmlFileName(const char* name) {
    m_fileName = name ? name : "";
    m_buffer = nullptr;
    m_bufferSize = 0;
}
