#pragma once
// A dialog file ("QMORADB"): header, string table, the number of controls,
// then the control records in the main program's format. The library reads
// up to the control count; the main program's dialog model derives from
// AdbFile and reads the records in readNodes, entered with the stream at the
// first control record. The base class reads no records, so a plain AdbFile
// never reads a dialog file successfully.

#include "datamodel/model/AdbFileHeader.h"
#include "datamodel/model/AdlNodeWriterIF.h"

#include <cstdint>
#include <iosfwd>
#include <string>

class DMStringRes;

namespace AdbService {

class AdbFile {
public:
    // Header and string table belong to the caller and must outlive this.
    AdbFile(DMStringRes& stringRes, AdbFileHeader& header);
    virtual ~AdbFile();

    // Opens the file under its name and extension in lower case (folder as
    // given) and reads it.
    virtual bool read(const std::string& fileName);
    // Header, string table and control count, then readNodes. A count that
    // the rest of the stream cannot hold (every control takes at least one
    // byte) is refused as a damaged file.
    virtual bool read(std::istream& in);
    // Saves header, string table, the control count and the writer's
    // records; the previous file stays as it was unless all was written.
    virtual bool write(const std::string& fileName, AdlNodeWriterIF& writer);
    // The deriving class's hook; this one reads nothing and answers false.
    virtual bool readNodes(std::istream& in);
    virtual bool writeNodes(std::ostream& out, AdlNodeWriterIF& writer);

    AdbFileHeader& getHeader() { return m_header; }
    DMStringRes& getStringResource() { return m_stringRes; }
    // The count read last; 0 until a file was read.
    std::uint32_t getControlCount() const { return m_controlCount; }

protected:
    // Empty until an operation fails; the deriving class reads it.
    std::string m_errorMsg;
    AdbFileHeader& m_header;
    DMStringRes& m_stringRes;
    std::uint32_t m_controlCount = 0;
};

}  // namespace AdbService
