#pragma once
// The dialog file of one loaded dialog: the data model's reader takes the
// header, the string table and the control count; this class keeps every
// byte after the count, the control stream, in memory for the stream
// reader. The header and string table it reads into belong to the dialog
// root, as does this object.

#include "datamodel/model/AdbFile.h"

#include <cstddef>
#include <iosfwd>
#include <vector>

class JvxAdbFile : public AdbService::AdbFile {
public:
    JvxAdbFile(DMStringRes& strings, AdbService::AdbFileHeader& header);
    ~JvxAdbFile() override;

    // The rest of the stream, whole; false when it cannot be read.
    bool readNodes(std::istream& in) override;

    const char* getRawData() const { return m_data.data(); }
    std::size_t getRawDataSize() const { return m_data.size(); }
    // Why the last read failed; empty after a successful one.
    const std::string& getErrorText() const { return m_errorMsg; }

private:
    std::vector<char> m_data;
};
