/*
 * Keeps the values of one external file and writes the whole file again after each changed value.
 * m_fileTime and m_unwritable are mutable so that the const write and checkWritable can record
 * what they find.
 */
#include "datamodel/model/DMExternalDataBuffer.h"

DMExternalDataBuffer::DMExternalDataBuffer() = default;

DMExternalDataBuffer::DMExternalDataBuffer(const DMFileName& fileName) : m_fileName(fileName) {}

bool DMExternalDataBuffer::read() {
    // Without a file name there is nothing to read, and the store keeps its state; a new store
    // stays unwritable.
    if (m_fileName.compose().empty()) return true;
    if (!m_fileName.exists()) {
        m_values.clear();
        m_unwritable = false;
        return true;
    }
    if (m_values.read(m_fileName.compose())) {
        m_unwritable = false;
        m_fileTime = m_fileName.getFileTime();
    } else {
        m_values.clear();
        m_unwritable = true;
    }
    return true;
}

bool DMExternalDataBuffer::checkWritable() const {
    if (m_unwritable) return false;
    if (!m_fileName.exists()) return true;
    if (m_fileName.getFileTime() == m_fileTime) return true;
    m_unwritable = true;
    return false;
}

bool DMExternalDataBuffer::write() const {
    if (!checkWritable()) return false;
    if (!m_values.write(m_fileName.compose())) {
        m_unwritable = true;
        return false;
    }
    m_fileTime = m_fileName.getFileTime();
    return true;
}

DataType DMExternalDataBuffer::getValue(const NDX& path) const { return m_values.getValue(path); }

bool DMExternalDataBuffer::setValue(const NDX& path, const DataType& value, const DMIVariable&) {
    const DataType stored = m_values.getValue(path);
    // Both the type and the value must match, so equal values of different types still cause a
    // write.
    if (stored.getType() == value.getType() && stored == value) return true;
    m_values.setValue(path, value);
    return write();
}
