#pragma once

#include "datamodel/model/DataType.h"
#include "datamodel/model/NDX.h"

#include <map>

class DMIVariable;

// One external value store, keyed by the nodes' full paths.
class DMExternalDataBuffer {
public:
    DMExternalDataBuffer() = default;

    // Invalid when the store holds nothing for the path.
    DataType getValue(const NDX& path) const;
    // True without writing when the value is the stored one; otherwise the
    // value is kept and the store written, and the write's result returned.
    bool setValue(const NDX& path, const DataType& value, const DMIVariable& meta);
    // The values have no file to go to yet: a write fails, so nobody takes
    // an external value for saved when it is not.
    bool write() const;

private:
    std::map<NDX, DataType> m_values;
};
