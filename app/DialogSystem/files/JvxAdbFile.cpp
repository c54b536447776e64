/*
 * Reads the control stream of a dialog file, from the current stream position to its end, into a
 * byte vector that the stream reader then parses.
 */
#include "app/DialogSystem/files/JvxAdbFile.h"

#include <istream>
#include <iterator>

JvxAdbFile::JvxAdbFile(DMStringRes& strings, AdbService::AdbFileHeader& header) : AdbFile(strings, header) {}

JvxAdbFile::~JvxAdbFile() = default;

bool JvxAdbFile::readNodes(std::istream& in) {
    m_data.clear();
    // The length comes from seeking to the end and back to the start; a tellg of -1 leads to the
    // fallback below.
    const std::streampos start = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    if (start < 0 || end < start) {
        // A stream that cannot tell its length is read to its end.
        in.clear();
        m_data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return !in.bad();
    }
    in.seekg(start);
    m_data.resize(static_cast<std::size_t>(end - start));
    in.read(m_data.data(), static_cast<std::streamsize>(m_data.size()));
    return static_cast<bool>(in);
}
