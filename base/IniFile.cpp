/*
 * Reads an ini file into a map of sections, each a map of keys to values, and writes the whole map
 * back after every change. Binding to a path flushes pending changes, clears the maps and parses
 * the file line by line. Before answering, the value readers compare the file's modification time
 * with the time of the last read and reparse when the file is newer. Names pass through foldName
 * both when they are stored and when FindKey looks them up.
 */
#include "base/IniFile.h"

#include "base/File.h"
#include "base/StringFunctions.h"
#include "services/CrossPlatformApi.h"

#include <cstring>
#include <fstream>
#include <istream>
#include <locale>
#include <sstream>

#include <sys/stat.h>

namespace {

// The standard decimal extraction of a stream: blanks, an optional sign,
// digits up to the first other character.
template <class Number>
Number readNumber(const std::string& text, Number defaultValue) {
    std::istringstream in(text);
    // The classic locale keeps the global locale's grouping and digits out of the reading: "12abc"
    // gives 12, and "abc" gives the default.
    in.imbue(std::locale::classic());
    Number value;
    if (!(in >> value)) return defaultValue;
    return value;
}

// Leading spaces, tabs and line breaks before a line carry nothing.
void skipBlanks(std::istream& in) {
    for (int c = in.peek(); c == ' ' || c == '\t' || c == '\r' || c == '\n'; c = in.peek()) in.get();
}

}  // namespace

cIniFile::cIniFile(const std::string& path, bool caseSensitive, bool plainSemicolons)
    : m_caseSensitive(caseSensitive), m_plainSemicolons(plainSemicolons) {
    SetPath(path);
}

// The read time and dirty flag keep their defaults, so the copy's first value read reparses the
// file because its read time is 0.
cIniFile::cIniFile(const cIniFile& other)
    : m_path(other.m_path),
      m_sections(other.m_sections),
      m_caseSensitive(other.m_caseSensitive),
      m_plainSemicolons(other.m_plainSemicolons) {}

cIniFile& cIniFile::operator=(const cIniFile& other) {
    if (this != &other) {
        m_path = other.m_path;
        m_sections = other.m_sections;
        m_caseSensitive = other.m_caseSensitive;
        m_plainSemicolons = other.m_plainSemicolons;
    }
    return *this;
}

cIniFile::~cIniFile() { Flush(); }

void cIniFile::SetPath(const std::string& path) {
    // Flush comes first so that pending changes reach the old path, not the new one.
    Flush();
    m_path = path;
    m_sections.clear();
    ParseIni();
}

bool cIniFile::SaveAs(const std::string& path) {
    m_path = path;
    m_dirty = true;
    return Flush();
}

bool cIniFile::Flush() {
    if (!m_dirty) return true;
    // A file object without a file keeps its content in memory only.
    if (m_path.empty() || cFile(m_path).WriteFromString(contentText())) {
        m_dirty = false;
        return true;
    }
    return false;
}

std::string cIniFile::contentText() const {
    std::string text;
    // Sections and keys come out in the byte order of the maps, with CRLF line ends and a blank
    // line after each section. For example, section "a" holding x=1 becomes the line [a], the line
    // x=1 and an empty line.
    for (const auto& section : m_sections) {
        text += '[';
        text += section.first;
        text += "]\r\n";
        for (const auto& entry : section.second) {
            text += entry.first;
            text += '=';
            text += entry.second;
            text += "\r\n";
        }
        text += "\r\n";
    }
    return text;
}

std::vector<std::string> cIniFile::GetSections() const {
    std::vector<std::string> names;
    names.reserve(m_sections.size());
    for (const auto& section : m_sections) names.push_back(section.first);
    return names;
}

const cIniFile::KeyMap* cIniFile::FindSection(const std::string& name) const {
    const auto it = m_sections.find(name);
    return it == m_sections.end() ? nullptr : &it->second;
}

const cIniFile::KeyMap::value_type* cIniFile::FindKey(const char* section, const char* key) const {
    if (!section || !key) return nullptr;
    std::string sectionName(section), keyName(key);
    // Both names are folded here, whereas FindSection takes its name exactly as stored.
    foldName(sectionName);
    foldName(keyName);
    const KeyMap* keys = FindSection(sectionName);
    if (!keys) return nullptr;
    const auto it = keys->find(keyName);
    return it == keys->end() ? nullptr : &*it;
}

bool cIniFile::Contains(const char* section, const char* key) const {
    // Empty names are refused here, even though FindKey would look them up.
    if (!section || !*section || !key || !*key) return false;
    return FindKey(section, key) != nullptr;
}

std::string cIniFile::GetString(const char* section, const char* key, const char* defaultValue) {
    MaybeParseIni();
    const KeyMap::value_type* entry = FindKey(section, key);
    // An empty stored value counts as missing and yields the default.
    if (entry && !entry->second.empty()) return entry->second;
    return defaultValue ? std::string(defaultValue) : std::string();
}

std::int32_t cIniFile::GetInt(const char* section, const char* key, std::int32_t defaultValue) {
    const std::string text = GetString(section, key, "");
    return text.empty() ? defaultValue : readNumber<std::int32_t>(text, defaultValue);
}

std::uint32_t cIniFile::GetUnsignedInt(const char* section, const char* key, std::uint32_t defaultValue) {
    const std::string text = GetString(section, key, "");
    return text.empty() ? defaultValue : readNumber<std::uint32_t>(text, defaultValue);
}

bool cIniFile::WriteString(const char* section, const char* key, const char* value) {
    if (!section || !value) return false;
    // A line break would start lines of its own in the file, and a '=' in a
    // key would move the split between key and value: either would read
    // back as other keys than the ones written.
    if (std::strpbrk(section, "\r\n") || std::strpbrk(value, "\r\n") || (key && std::strpbrk(key, "\r\n=")))
        return false;
    if (key) {
        AddToMap(section, key, value);
    } else {
        // A null key keeps the section but drops all its keys; an unknown section is not created.
        std::string name(section);
        foldName(name);
        const auto it = m_sections.find(name);
        if (it != m_sections.end()) it->second.clear();
    }
    m_dirty = true;
    // A failed write leaves the change in memory and the object dirty, so a later Flush tries
    // again.
    return Flush();
}

bool cIniFile::WriteInt(const char* section, const char* key, std::int32_t value) {
    return WriteString(section, key, StringFunctions::intToString(value).c_str());
}

void cIniFile::ParseIni() {
    // A missing file leaves the maps empty and the read time unchanged.
    if (!cFile(m_path).Exists()) return;
    std::ifstream in(CrossPlatformApi::fileSystemEncoding(m_path));
    std::string section;
    std::string line;
    while (in.good()) {
        skipBlanks(in);
        // Lines of any length are read whole: a cut line would end the read
        // and the next write would drop the rest of the file.
        if (!std::getline(in, line)) break;
        RemoveCommentAndTrailingWhiteSpaces(line);
        if (line.empty()) continue;
        // Lines before the first header go into the section with the empty name, because section
        // starts empty.
        if (!ParseSection(line, section)) ParseKey(line, section);
    }
    m_readTime = cFile(m_path).GetModificationTimestamp();
}

void cIniFile::MaybeParseIni() {
    if (m_path.empty()) return;
    // Runs before every value read: one look at the file answers both
    // whether it exists and when it changed.
    struct stat st;
    // A failed stat, as for a file that is gone, keeps the content held in memory.
    if (::stat(CrossPlatformApi::fileSystemEncoding(m_path).c_str(), &st) != 0) return;
    // Rereads when the file was never read or is newer than the last read, comparing seconds cut
    // to 32 bits. SetPath writes any pending changes first, over the newer file.
    if (m_readTime == 0 || m_readTime < static_cast<std::int32_t>(st.st_mtime)) SetPath(m_path);
}

void cIniFile::RemoveCommentAndTrailingWhiteSpaces(std::string& line) const {
    if (!m_plainSemicolons) {
        const std::string::size_type comment = line.find(';');
        // Everything from the first ';' is dropped, so "k=a;b" keeps "k=a".
        if (comment != std::string::npos) line.erase(comment);
    }
    const std::string::size_type last = line.find_last_not_of(" \t");
    // A line of only spaces and tabs becomes empty; a trailing '\r' is not trimmed here.
    line.erase(last == std::string::npos ? 0 : last + 1);
}

bool cIniFile::ParseSection(const std::string& line, std::string& section) const {
    if (line[0] != '[') return false;
    const std::string::size_type close = line.find(']');
    if (close == std::string::npos) return false;
    // The name runs up to the first ']', and anything after it is ignored: "[ab]x" gives "ab".
    section = line.substr(1, close - 1);
    return true;
}

void cIniFile::ParseKey(const std::string& line, const std::string& section) {
    const std::string::size_type equals = line.find('=');
    // A line without '=', or one starting with '=', stores nothing.
    if (equals == std::string::npos || equals == 0) return;
    AddToMap(section, line.substr(0, equals), line.substr(equals + 1));
}

void cIniFile::AddToMap(std::string section, std::string key, std::string value) {
    // Only spaces are stripped from names and values, not tabs.
    key = StringFunctions::strip(key, ' ', StringFunctions::StripBoth);
    foldName(section);
    foldName(key);
    // A trailing '\r' from CRLF files is cut before the spaces are stripped, so "a = b \r" stores
    // key "a" with value "b".
    const std::string::size_type end = value.find_last_not_of('\r');
    value.erase(end == std::string::npos ? 0 : end + 1);
    m_sections[section][key] = StringFunctions::strip(value, ' ', StringFunctions::StripBoth);
}

void cIniFile::foldName(std::string& name) const {
    if (!m_caseSensitive) StringFunctions::toLower(name);
}
