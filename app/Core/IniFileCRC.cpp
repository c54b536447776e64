#include "app/Core/IniFileCRC.h"

#include "base/File.h"
#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"

#include <fstream>
#include <utility>
#include <vector>

namespace {

// Longer lines end the summing, as the fixed line buffer of the format's
// readers always did.
const std::streamsize kLineBufferSize = 4096;

std::string lowerCased(std::string text) {
    StringFunctions::toLower(text);
    return text;
}

// A name the checksum file can list and that stays inside its folder: no
// absolute path, no empty, "." or ".." part, and nothing the ini syntax
// would cut or split (";" starts a comment, "=" ends the key).
bool isListableRelativePath(const std::string& name) {
    if (name.empty() || name.find_first_of(";=\r\n") != std::string::npos) return false;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type slash = name.find('/', start);
        const std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

std::string crcText(std::uint32_t crc) { return StringFunctions::formatString("%u", crc); }

}  // namespace

CIniFileCRC::CIniFileCRC() : m_iniFile(std::string(), true, false) {}

CIniFileCRC::CIniFileCRC(const char* path, const char* section, const char* key)
    : m_iniFile(path ? path : "", true, false),
      m_section(lowerCased(section ? section : "")),
      m_key(key ? key : "") {}

CIniFileCRC::~CIniFileCRC() = default;

void CIniFileCRC::ChangeIniFile(const char* path, const char* section, const char* key) {
    if (path) m_iniFile.SetPath(path);
    if (section) m_section = lowerCased(section);
    if (key) m_key = key;
}

// --- the checksum file itself ----------------------------------------------------

std::uint32_t CIniFileCRC::CalcIniCRC() const {
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(m_iniFile.GetPath()), std::ios::binary);
    if (!in) return 0;
    std::uint32_t crc = 0xFFFFFFFFu;
    std::vector<char> line(kLineBufferSize);
    // A line that meets the end of the file, or fills the buffer, stops
    // the summing before it is folded.
    while (in.getline(line.data(), kLineBufferSize) && !in.eof())
        CalcIniLineCRC(crc, std::string_view(line.data(), static_cast<std::size_t>(in.gcount() - 1)));
    return ~crc;
}

void CIniFileCRC::CalcIniLineCRC(std::uint32_t& crc, std::string_view line) const {
    if (line.compare(0, m_key.size(), m_key) == 0) return;
    CalcBlockCRC(crc, line.data(), line.size());
}

std::string CIniFileCRC::sectionInFile() const {
    for (const std::string& name : m_iniFile.GetSections())
        if (lowerCased(name) == m_section) return name;
    return m_section;
}

std::string CIniFileCRC::folder() const {
    const std::string& path = m_iniFile.GetPath();
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::uint32_t CIniFileCRC::ReadIniCRC() {
    const std::string section = sectionInFile();
    if (!m_iniFile.FindSection(section)) return 0;
    return m_iniFile.GetUnsignedInt(section.c_str(), m_key.c_str(), 0);
}

bool CIniFileCRC::CheckIniCRC() {
    if (!cFile(m_iniFile.GetPath()).Exists()) return false;
    const std::uint32_t stored = ReadIniCRC();
    return stored != 0 && stored == CalcIniCRC();
}

bool CIniFileCRC::WriteIniCRC() {
    if (m_key.empty() || m_section.empty()) return false;
    const std::string section = sectionInFile();
    // The key's line must be there before the text is summed; the summing
    // skips it, so its value does not matter.
    if (ReadIniCRC() == 0 && !m_iniFile.WriteString(section.c_str(), m_key.c_str(), "0")) return false;
    return m_iniFile.WriteString(section.c_str(), m_key.c_str(), crcText(CalcIniCRC()).c_str());
}

// --- the listed files ---------------------------------------------------------

std::string CIniFileCRC::GetValueName(const std::string& path) const {
    const std::string base = folder();
    if (path.compare(0, base.size(), base) != 0) return std::string();
    std::string name = path.substr(base.size());
    return isListableRelativePath(name) ? name : std::string();
}

std::uint32_t CIniFileCRC::ReadFileCRC(const std::string& path) {
    const std::string name = GetValueName(path);
    if (name.empty()) return 0;
    return m_iniFile.GetUnsignedInt(sectionInFile().c_str(), name.c_str(), 0);
}

bool CIniFileCRC::CheckFileCRC(const std::string& path) {
    if (GetValueName(path).empty()) return false;
    std::uint32_t actual = 0;
    return calcFileCRC(path, actual) && ReadFileCRC(path) == actual;
}

bool CIniFileCRC::WriteFileCRC(const std::string& path) {
    const std::string name = GetValueName(path);
    std::uint32_t crc = 0;
    if (name.empty() || m_section.empty() || !calcFileCRC(path, crc)) return false;
    return m_iniFile.WriteString(sectionInFile().c_str(), name.c_str(), crcText(crc).c_str());
}

bool CIniFileCRC::VerifyChecksums() {
    const cIniFile::KeyMap* listed = m_iniFile.FindSection(sectionInFile());
    if (!listed) return true;
    // A copy: reading a value re-reads the file when it changed meanwhile.
    const cIniFile::KeyMap entries = *listed;
    const std::string base = folder();
    for (const auto& entry : entries) {
        if (entry.first == m_key) continue;
        if (!isListableRelativePath(entry.first) || !CheckFileCRC(base + entry.first)) return false;
    }
    return true;
}
