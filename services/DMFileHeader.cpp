/*
 * Reads, writes and sizes the common header of a data-model file and keeps the last failure text
 * for getErrorMsg; each derived header supplies the magic through getMagic and judges the numbers
 * in its own checkHeader.
 */
#include "services/DMFileHeader.h"

#include "services/BinaryStream.h"
#include "services/Encoding.h"

#include <cstring>
#include <istream>
#include <ostream>

namespace {
// The magic text is at most 127 bytes; with its zero byte it fits here.
constexpr std::streamsize kMagicBufferSize = 128;
}  // namespace

DMFileHeader::DMFileHeader(std::uint16_t baseVersion, std::uint16_t version, std::uint8_t debugInfo)
    : m_baseVersion(baseVersion), m_version(version), m_debugInfo(debugInfo) {}

DMFileHeader::~DMFileHeader() = default;

bool DMFileHeader::read(std::istream& in) {
    static const std::string wrongType = w1252("Falscher Dateityp.");
    static const std::string damaged = w1252("Zerstörte Datei.");

    char magic[kMagicBufferSize] = {};
    // Stops behind the first zero byte; without one in the first 128 bytes
    // the stream is left failed and the comparison below refuses it.
    in.getline(magic, kMagicBufferSize, '\0');
    // On success gcount includes the zero byte, so "ABC" followed by a zero gives 4 and a length
    // of 3.
    const std::size_t length = in ? static_cast<std::size_t>(in.gcount() - 1) : std::strlen(magic);
    const char* expected = getMagic();
    if (!in || !expected || std::strlen(expected) != length || std::memcmp(magic, expected, length) != 0) {
        m_errorMsg = wrongType;
        return false;
    }

    std::uint16_t baseVersion = 0;
    std::uint16_t version = 0;
    std::uint8_t debugInfo = 0;
    // The fields change only when all three numbers arrived, so a short stream keeps the old
    // values; this text is appended, whereas the wrong-type text replaces.
    if (!readU16(in, baseVersion) || !readU16(in, version) || !readU8(in, debugInfo)) {
        m_errorMsg += damaged;
        return false;
    }
    m_baseVersion = baseVersion;
    m_version = version;
    m_debugInfo = debugInfo;
    return true;
}

bool DMFileHeader::write(std::ostream& out) const {
    const char* magic = getMagic();
    if (!magic) return false;
    // The +1 writes the zero byte that read stops at.
    out.write(magic, static_cast<std::streamsize>(std::strlen(magic) + 1));
    writeU16(out, m_baseVersion);
    writeU16(out, m_version);
    writeU8(out, m_debugInfo);
    return out.good();
}

unsigned DMFileHeader::getBinaryStoreSize() const {
    const char* magic = getMagic();
    // Magic, zero byte, two u16 and one u8: "ABC" gives 3 + 1 + 2 + 2 + 1 = 9.
    return static_cast<unsigned>((magic ? std::strlen(magic) : 0) + 6);
}

void DMFileHeader::setWrongVersionErrorMsg(const char* prefix, std::uint16_t expected, std::uint16_t found) const {
    // Replaces any earlier error text; a null prefix counts as empty.
    m_errorMsg = prefix ? prefix : "";
    m_errorMsg += "Erwartete Version:" + wordToVersionString(expected) + "  aktuelle Version:" +
                  wordToVersionString(found);
}

std::string DMFileHeader::getErrorMsg() const { return m_errorMsg; }
