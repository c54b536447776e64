#include "datamodel/model/DMExternalDataBuffer.h"

DataType DMExternalDataBuffer::getValue(const NDX& path) const {
    auto it = m_values.find(path);
    return it != m_values.end() ? it->second : DataType();
}

bool DMExternalDataBuffer::setValue(const NDX& path, const DataType& value, const DMIVariable&) {
    auto it = m_values.find(path);
    if (it != m_values.end() && it->second.getType() == value.getType() && it->second == value) return true;
    m_values[path] = value;
    return write();
}

bool DMExternalDataBuffer::write() const { return false; }
