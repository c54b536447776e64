#pragma once
// One Windows-style ini file held in memory: named sections of key=value
// pairs. The file is read when the object is bound to it and again whenever
// its modification time has moved on since (checked by the value readers);
// every change writes the whole file back at once, through a temporary file
// that replaces it only when it was written completely.
//
// Names and values are Windows-1252 byte strings. Unless the file is case
// sensitive, section and key names are folded to lower case (ASCII letters
// only). Unless semicolons are plain, a ';' starts a comment anywhere in a
// line, also inside a value. Comments, blank lines and the order of the
// lines do not survive a write.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class cIniFile {
public:
    typedef std::map<std::string, std::string> KeyMap;
    typedef std::map<std::string, KeyMap> SectionMap;

    cIniFile() = default;
    explicit cIniFile(const std::string& path, bool caseSensitive = false, bool plainSemicolons = false);
    // Copies path, content and flags; the copy has read nothing yet and
    // holds no unwritten changes.
    cIniFile(const cIniFile& other);
    // Copies path, content and flags; read time and dirty flag stay.
    cIniFile& operator=(const cIniFile& other);
    // Writes pending changes.
    ~cIniFile();

    const std::string& GetPath() const { return m_path; }
    // Writes pending changes to the old file, then binds to and reads the
    // new one.
    void SetPath(const std::string& path);
    // Writes the whole content to the new path; false when that failed.
    bool SaveAs(const std::string& path);
    // Writes pending changes; false when the file could not be written, in
    // which case the changes stay pending and the file keeps its old content.
    bool Flush();

    // These answer from memory without looking at the file.
    std::vector<std::string> GetSections() const;
    // Exact, byte-wise match of the stored name.
    const KeyMap* FindSection(const std::string& name) const;
    const KeyMap::value_type* FindKey(const char* section, const char* key) const;
    // A key with an empty value counts.
    bool Contains(const char* section, const char* key) const;

    // The stored value when it is not empty, else the default (null: "").
    std::string GetString(const char* section, const char* key, const char* defaultValue);
    // The leading decimal number of the value; the default when there is
    // none or it does not fit.
    std::int32_t GetInt(const char* section, const char* key, std::int32_t defaultValue);
    std::uint32_t GetUnsignedInt(const char* section, const char* key, std::uint32_t defaultValue);

    // Stores the value and writes the file. A null key empties the section,
    // which stays as an empty section. False, and nothing stored, when an
    // argument is missing or holds a line break (or the key a '='); false
    // when the file could not be written.
    bool WriteString(const char* section, const char* key, const char* value);
    bool WriteInt(const char* section, const char* key, std::int32_t value);

private:
    void ParseIni();
    void MaybeParseIni();
    void RemoveCommentAndTrailingWhiteSpaces(std::string& line) const;
    bool ParseSection(const std::string& line, std::string& section) const;
    void ParseKey(const std::string& line, const std::string& section);
    void AddToMap(std::string section, std::string key, std::string value);
    void foldName(std::string& name) const;
    std::string contentText() const;

    std::string m_path;
    SectionMap m_sections;
    std::int32_t m_readTime = 0;
    bool m_dirty = false;
    bool m_caseSensitive = false;
    bool m_plainSemicolons = false;
};
