/*
 * Reads and writes dialog files through the shared content-file helpers. Reading by name opens the
 * file and hands the stream to the stream overload. That overload reads header and string table,
 * then the control count, then calls readNodes with the stream at the first record. Writing lets
 * saveContentFile write header and strings and then call writeNodes as the body, so the count
 * always comes before the records.
 */
#include "datamodel/model/AdbFile.h"

#include "datamodel/model/ContentFileAccess.h"
#include "datamodel/model/DMStringRes.h"
#include "services/BinaryStream.h"

#include <fstream>

namespace AdbService {

AdbFile::AdbFile(DMStringRes& stringRes, AdbFileHeader& header) : m_header(header), m_stringRes(stringRes) {}

AdbFile::~AdbFile() = default;

bool AdbFile::read(const std::string& fileName) {
    std::ifstream in;
    return ContentFileAccess::openContentFile(in, fileName, m_errorMsg) && read(in);
}

bool AdbFile::read(std::istream& in) {
    if (!ContentFileAccess::readHeaderAndStrings(in, m_header, m_stringRes, m_errorMsg)) return false;
    // Reset first, so a read that fails from here on leaves the count at 0 rather than an older
    // value.
    m_controlCount = 0;
    std::uint32_t count = 0;
    const bool countRead = readU32(in, count);
    const std::optional<std::uint64_t> left = bytesLeftInStream(in);
    // A count of 1000 with 20 bytes left is refused. When the remaining size cannot be told, the
    // check is skipped and any count read is taken.
    if (!countRead || (left && count > *left)) {
        m_errorMsg = ContentFileAccess::damagedFileText();
        return false;
    }
    m_controlCount = count;
    return readNodes(in);
}

bool AdbFile::readNodes(std::istream&) { return false; }

bool AdbFile::write(const std::string& fileName, AdlNodeWriterIF& writer) {
    return ContentFileAccess::saveContentFile(fileName, m_header, m_stringRes, writer, m_errorMsg,
                                              [&](std::ostream& out) { return writeNodes(out, writer); });
}

bool AdbFile::writeNodes(std::ostream& out, AdlNodeWriterIF& writer) {
    const int count = writer.getObjectCount();
    // The int count is cast to 32 bits unsigned and written before the records, matching the order
    // read() expects.
    writeU32(out, static_cast<std::uint32_t>(count));
    writer.reportProgress(("Schreibe " + std::to_string(count) + " ADL-Objekte").c_str());
    return writer.writeObjects(out);
}

}  // namespace AdbService
