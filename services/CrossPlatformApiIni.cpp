// Ini access in the style of the Windows private-profile calls.
//
// A small line-based reader and writer rather than QSettings: QSettings reads
// commas as lists, unquotes and unescapes values and turns "%" sequences into
// other characters, while the files read here (update dates, version files,
// address templates, defaults files) must give their values back exactly as
// written. Each call reads the file anew; a write rewrites it before returning.

#include "services/CrossPlatformApi.h"
#include "services/SafeSave.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::string orEmpty(const char* text) { return text ? std::string(text) : std::string(); }

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// One ini file as the lines it holds. Lines keep their own text, so a write
// changes only the line of the key it writes and leaves comments, order and
// spelling of everything else alone.
class PlainIni {
public:
    // Reads the file; a missing or unreadable file reads as empty.
    explicit PlainIni(const std::string& fsPath) : m_fsPath(fsPath) {
        std::ifstream in(fsPath, std::ios::binary);
        if (!in) return;
        const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (content.find("\r\n") != std::string::npos) m_eol = "\r\n";
        std::string::size_type start = 0;
        while (start < content.size()) {
            auto end = content.find('\n', start);
            if (end == std::string::npos) end = content.size();
            std::string line = content.substr(start, end - start);
            while (!line.empty() && line.back() == '\r') line.pop_back();
            m_lines.push_back(std::move(line));
            start = end + 1;
        }
    }

    // The header name when the line is a section header.
    static bool headerName(const std::string& line, std::string& name) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] != '[') return false;
        const auto close = t.find(']');
        if (close == std::string::npos) return false;
        name = t.substr(1, close - 1);
        return true;
    }

    // Key and value when the line is a key line: text before the first '='
    // (not empty, not a comment) and everything after it, both trimmed.
    static bool keyLine(const std::string& line, std::string& key, std::string& value) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] == ';') return false;
        const auto eq = t.find('=');
        if (eq == std::string::npos) return false;
        key = trimmed(t.substr(0, eq));
        if (key.empty()) return false;
        value = trimmed(t.substr(eq + 1));
        return true;
    }

    // Calls visit(lineIndex, key, value) for every key line of the section,
    // in file order. Keys before the first header form the unnamed section.
    template <typename Visit>
    void forEachKey(const std::string& section, Visit visit) const {
        bool inSection = section.empty();
        std::string name, key, value;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (headerName(m_lines[i], name)) {
                inSection = (name == section);
            } else if (inSection && keyLine(m_lines[i], key, value)) {
                visit(i, key, value);
            }
        }
    }

    // The first value stored under the key; the first one wins, as the
    // write below also changes the first one.
    bool find(const std::string& section, const std::string& key, std::string& value) const {
        bool found = false;
        forEachKey(section, [&](std::size_t, const std::string& k, const std::string& v) {
            if (!found && k == key) {
                value = v;
                found = true;
            }
        });
        return found;
    }

    std::vector<std::string> sections() const {
        std::vector<std::string> names;
        std::string name;
        for (const auto& line : m_lines)
            if (headerName(line, name) && std::find(names.begin(), names.end(), name) == names.end())
                names.push_back(name);
        return names;
    }

    std::vector<std::string> entries(const std::string& section) const {
        std::vector<std::string> seen, result;
        forEachKey(section, [&](std::size_t, const std::string& k, const std::string& v) {
            if (std::find(seen.begin(), seen.end(), k) != seen.end()) return;
            seen.push_back(k);
            result.push_back(k + "=" + v);
        });
        return result;
    }

    void set(const std::string& section, const std::string& key, const std::string& value) {
        const std::string newLine = key + "=" + value;
        std::size_t keyIndex = 0;
        bool keyFound = false;
        forEachKey(section, [&](std::size_t i, const std::string& k, const std::string&) {
            if (!keyFound && k == key) {
                keyIndex = i;
                keyFound = true;
            }
        });
        if (keyFound) {
            m_lines[keyIndex] = newLine;
            return;
        }
        // A new key goes behind the last key line of the section's first
        // block, so blank lines between sections stay where they were.
        bool inSection = section.empty();
        bool sectionSeen = inSection;
        std::size_t insertAt = 0;
        std::string name, k, v;
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            if (headerName(m_lines[i], name)) {
                if (inSection) break;
                inSection = (name == section);
                if (inSection) {
                    sectionSeen = true;
                    insertAt = i + 1;
                }
            } else if (inSection && keyLine(m_lines[i], k, v)) {
                insertAt = i + 1;
            }
        }
        if (sectionSeen) {
            m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), newLine);
            return;
        }
        if (!m_lines.empty() && !trimmed(m_lines.back()).empty()) m_lines.emplace_back();
        m_lines.push_back("[" + section + "]");
        m_lines.push_back(newLine);
    }

    // Writes through a temporary file and a rename, so a failed write leaves
    // the previous file as it was. Like the Windows calls, nothing is reported.
    void save() const {
        QDir().mkpath(QFileInfo(QString::fromUtf8(m_fsPath.c_str())).absolutePath());
        SafeSave file(m_fsPath);
        for (const auto& line : m_lines) file.stream() << line << m_eol;
        file.commit();
    }

private:
    std::string m_fsPath;
    std::vector<std::string> m_lines;
    std::string m_eol = "\n";
};

// A name or value that would change the file's structure when written: a
// line break would start new lines (new sections or keys), a '=' in a key
// would move part of it into the value, a ']' would end a section header.
bool isStorable(const std::string& section, const std::string& key, const std::string& value) {
    auto hasLineBreak = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (section.find(']') != std::string::npos) return false;
    const std::string k = trimmed(key);
    if (k.empty() || k != key || k.find('=') != std::string::npos) return false;
    return k[0] != '[' && k[0] != ';';
}

// The whole value must be a decimal number in int range; anything else is 0.
int toIntOrZero(const std::string& text) {
    if (text.empty()) return 0;
    std::size_t i = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (i == text.size()) return 0;
    for (std::size_t j = i; j < text.size(); ++j)
        if (text[j] < '0' || text[j] > '9') return 0;
    errno = 0;
    const long long n = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || n < INT_MIN || n > INT_MAX) return 0;
    return static_cast<int>(n);
}

PlainIni openIni(const char* file) { return PlainIni(CrossPlatformApi::fileSystemEncoding(orEmpty(file))); }

}  // namespace

std::string CrossPlatformApi::getIniString(const char* section, const char* key, const char* defaultText,
                                           const char* file) {
    std::string value;
    if (file && *file && openIni(file).find(orEmpty(section), orEmpty(key), value)) return value;
    return orEmpty(defaultText);
}

int CrossPlatformApi::getIniInt(const char* section, const char* key, int defaultValue, const char* file) {
    std::string value;
    if (file && *file && openIni(file).find(orEmpty(section), orEmpty(key), value)) return toIntOrZero(value);
    return defaultValue;
}

void CrossPlatformApi::writeIniString(const char* section, const char* key, const char* value, const char* file) {
    if (!file || !*file) return;
    const std::string s = orEmpty(section), k = orEmpty(key), v = orEmpty(value);
    if (!isStorable(s, k, v)) {
        outputDebugString("writeIniString: Eintrag nicht gespeichert (ungueltiger Name oder Zeilenumbruch)\n");
        return;
    }
    PlainIni ini = openIni(file);
    ini.set(s, k, v);
    ini.save();
}

std::vector<std::string> CrossPlatformApi::getIniSections(const char* file) {
    if (!file || !*file) return {};
    return openIni(file).sections();
}

std::vector<std::string> CrossPlatformApi::getIniSectionEntries(const char* section, const char* file) {
    if (!file || !*file) return {};
    return openIni(file).entries(orEmpty(section));
}
