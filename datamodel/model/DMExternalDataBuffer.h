#pragma once
// One external data file: values that belong to the installation or to the
// user rather than to one tax case, keyed by the nodes' full paths and kept
// as a node value container in a "dmc" file. Files are not locked; the
// modification time seen at the last read or write is what tells that
// another program changed the file meanwhile, and such a file is never
// overwritten.

#include "datamodel/model/DMNodeValueContainer.h"
#include "datamodel/values/DataType.h"
#include "datamodel/model/NDX.h"
#include "services/DMFileName.h"
#include "services/DMTime.h"

class DMIVariable;

class DMExternalDataBuffer {
public:
    // A store without a file: it keeps values in memory and every write
    // fails, so nobody takes a value for saved when it is not.
    DMExternalDataBuffer();
    // Unwritable until read.
    explicit DMExternalDataBuffer(const DMFileName& fileName);

    // Reads the file when it exists; a file that cannot be read leaves the
    // store empty and unwritable. A missing file makes it writable. Always
    // true: external data never make a load fail.
    bool read();
    // Writes all values when checkWritable allows; false when refused or
    // when the file cannot be written (the store then stays unwritable).
    bool write() const;
    // False while unwritable; true for a missing file or one that still has
    // the time seen last. A file changed by someone else makes the store
    // unwritable.
    bool checkWritable() const;

    // Invalid when the store holds nothing for the path.
    DataType getValue(const NDX& path) const;
    // True without writing when the value is the stored one; otherwise the
    // value is kept (also when the write fails) and the whole file written
    // at once, and the write's result returned. The meta data are not kept.
    bool setValue(const NDX& path, const DataType& value, const DMIVariable& meta);

    const DMFileName& fileName() const { return m_fileName; }
    const DMNodeValueContainer& values() const { return m_values; }
    bool isUnwritable() const { return m_unwritable; }

private:
    DMFileName m_fileName;
    mutable DMTime m_fileTime;
    mutable bool m_unwritable = true;
    DMNodeValueContainer m_values;
};
