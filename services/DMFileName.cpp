/*
 * Splits a path into share, drive, folder, name and extension, builds it back, and answers
 * questions about the file it names. Each parse strips blanks and quotes and expands symbols
 * through the process-wide DMFileEnvironment, whose base directory makeAbsPath and makeRelPath
 * take as the reference folder. Folder text is normalised while parsing: separator runs collapse
 * and element/.. pairs cancel. File-system queries convert the composed path with toSystemPath and
 * then use stat, access or realpath.
 */
#include "services/DMFileName.h"

#include "services/CrossPlatformApi.h"
#include "services/DMFileEnvironment.h"
#include "services/DMStringFunctions.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Separators unified, case kept: how two paths compare on this platform.
std::string unifySeparators(std::string text) {
    std::replace(text.begin(), text.end(), '\\', DMFileName::sm_dirSeparatorChar);
    return text;
}

// The path as the operating system takes it. A zero byte would cut the
// path short and make the system answer for another file, so such a
// path is refused.
bool toSystemPath(const std::string& path, std::string& out) {
    if (path.find('\0') != std::string::npos) return false;
    out = CrossPlatformApi::fileSystemEncoding(path);
    return true;
}

// "/.." that stands for a whole parent element, not the start of a
// name such as "/..config".
std::string::size_type findParentReference(const std::string& text, std::string::size_type from) {
    // In "/a/..config/../b" the hit at 2 is followed by 'c' and skipped, and the one at 10 is
    // returned; a "/.." at the very end counts.
    auto p = text.find("/..", from);
    while (p != std::string::npos && p + 3 < text.size() && !DMFileName::isDirSeparator(text[p + 3]))
        p = text.find("/..", p + 1);
    return p;
}

// The next element of a path: up to and including its first separator,
// or the rest when there is none.
std::string nextElement(const std::string& text, std::string::size_type from) {
    if (from >= text.size()) return std::string();
    // "a/b/c" gives "a/" from 0, "b/" from 2 and "c" from 4; past the end the empty text ends the
    // walk in makeRelPath.
    const auto sep = text.find_first_of(DMFileName::sm_dirSeparators, from);
    return text.substr(from, sep == std::string::npos ? std::string::npos : sep + 1 - from);
}

// Blanks go first, then quotes, so blanks inside the quotes stay: '" x "' gives " x ".
std::string stripBlanksAndQuotes(const std::string& text) {
    return DMStringFunctions::strip(DMStringFunctions::strip(text, DMStringFunctions::StripBoth, ' '),
                                    DMStringFunctions::StripBoth, '"');
}

}  // namespace

DMFileEnvironment& DMFileName::getGlobalFileEnvironment() {
    static DMFileEnvironment environment;
    return environment;
}

DMFileEnvironment& DMFileName::GlobalFileEnvironment = DMFileName::getGlobalFileEnvironment();

DMFileName::DMFileName(const std::string& text) { parse(text); }

DMFileName::DMFileName(const char* text) {
    if (text) parse(text);
}

// Drive and share are overwritten only when the text has one, and the folder only when the text
// has a separator; setFullPath, makeAbsPath and makeRelPath therefore call clear before parsing.
void DMFileName::parse(const std::string& text) {
    std::string rest = getGlobalFileEnvironment().expandString(stripBlanksAndQuotes(text));

    // A colon behind a separator belongs to a name (legal in file names
    // here); only a colon in front of every separator ends a drive.
    const auto colon = rest.find(':');
    // find_first_of gives npos, the largest value, when there is no separator, so "C:f.txt" and
    // "C:dir\f.txt" take "C:" as drive, while "a/b:c" keeps its colon.
    if (colon != std::string::npos && rest.find_first_of(sm_dirSeparators) > colon) {
        m_share.clear();
        m_drive = rest.substr(0, colon + 1);
        rest.erase(0, colon + 1);
    } else if (rest.size() >= 2 && rest[0] == '\\' && rest[1] == '\\') {
        m_drive.clear();
        const auto sep = rest.find_first_of(sm_dirSeparators, 2);
        const auto length = sep == std::string::npos ? rest.size() : sep + 1;
        m_share = rest.substr(0, length);
        rest.erase(0, length);
    }

    // The folder keeps its trailing separator: "a/b/f.txt" gives "a/b/" and leaves "f.txt".
    const auto lastSep = rest.find_last_of(sm_dirSeparators);
    if (lastSep != std::string::npos) {
        m_directory = rest.substr(0, lastSep + 1);
        rest.erase(0, lastSep + 1);
        removeRedundantDirSeperators(m_directory);
    }

    // "a/.." gives the folder "a/..", joined after normalisation, so the ".." stays and the
    // trailing separator comes from getFullPath.
    if (rest == "." || rest == "..") {
        m_directory += rest;
        rest.clear();
    }

    // The last dot splits: "x.tar.gz" gives "x.tar" and "gz"; ".profile" gives an empty name,
    // which isValid refuses.
    const auto dot = rest.rfind(sm_extensionChar);
    if (dot != std::string::npos) {
        m_fileName = rest.substr(0, dot);
        m_extension = rest.substr(dot + 1);
    } else {
        m_fileName = rest;
        m_extension.clear();
    }
}

void DMFileName::clear() {
    m_share.clear();
    m_drive.clear();
    m_directory.clear();
    m_fileName.clear();
    m_extension.clear();
}

// The appended separator makes the whole text drive, share or folder, never a file name; an empty
// text leaves every part empty.
void DMFileName::setFullPath(const std::string& text) {
    // Blanks and quotes go before the separator is appended; behind it
    // they would no longer stand at the end and would stay in the folder.
    std::string path = getGlobalFileEnvironment().expandString(stripBlanksAndQuotes(text));
    clear();
    if (!path.empty() && !hasTrailingDirSeparator(path)) path += sm_dirSeparatorChar;
    parse(path);
}

// Folder "/data/" with "sub/x.txt" gives "/data/sub/x.txt"; any name held before is replaced.
void DMFileName::setFileName(const std::string& text) {
    const DMFileName named(text);
    setFullPath(getFullPath() + named.m_directory);
    m_fileName = named.m_fileName;
    m_extension = named.m_extension;
}

bool DMFileName::add(const DMFileName& other) {
    if (!m_fileName.empty() || other.isAbsPath()) return false;
    setFullPath(getFullPath() + other.m_directory);
    m_fileName = other.m_fileName;
    m_extension = other.m_extension;
    return true;
}

std::string DMFileName::getFullPath() const {
    std::string path = m_drive + m_share + m_directory;
    // Only a final "." or ".." leaves the folder without a separator, so with a folder the full
    // path always ends in one.
    if (!m_directory.empty() && !hasTrailingDirSeparator(m_directory)) path += sm_dirSeparatorChar;
    return path;
}

std::string DMFileName::compose() const {
    std::string path = getFullPath() + m_fileName;
    if (!m_extension.empty()) {
        path += sm_extensionChar;
        path += m_extension;
    }
    return path;
}

std::string DMFileName::normalizedString() const { return unifySeparators(compose()); }

std::string DMFileName::asString(char separator) const {
    std::string directory = m_directory;
    // This is decided before the replacement, since an arbitrary replacement character would not
    // be recognised afterwards; drive and share keep their separators.
    const bool addSeparator = !directory.empty() && !hasTrailingDirSeparator(directory);
    std::replace_if(directory.begin(), directory.end(), isDirSeparator, separator);
    std::string path = m_drive + m_share + directory;
    if (addSeparator) path += separator;
    path += m_fileName;
    if (!m_extension.empty()) {
        path += sm_extensionChar;
        path += m_extension;
    }
    return path;
}

std::string DMFileName::asRelPathString() const {
    DMFileName relative(*this);
    relative.makeRelPath();
    return relative.compose();
}

// With DATA = "/srv/data", "/srv/data/x.txt" gives "<DATA>", a separator and "x.txt"; an undefined
// symbol or an outside path is returned composed.
std::string DMFileName::asParmeterisedString(const std::string& symbol) const {
    DMFileName folder;
    folder.setFullPath(getGlobalFileEnvironment().getSymbol(symbol));
    std::string path = compose();
    if (folder.compose().empty()) return path;

    if (isAbsPath())
        folder.makeAbsPath(true);
    else
        folder.makeRelPath();

    const std::string prefix = unifySeparators(folder.compose());
    // unifySeparators replaces character for character, so the prefix length matched in the
    // unified text also fits the original; case must match.
    if (unifySeparators(path).compare(0, prefix.size(), prefix) == 0 && path.size() >= prefix.size())
        path.replace(0, prefix.size(), "<" + symbol + ">" + sm_dirSeparatorChar);
    return path;
}

bool DMFileName::isUNCPath() const { return !m_share.empty(); }

bool DMFileName::isDrivePath() const { return !m_drive.empty(); }

bool DMFileName::isDriveRelPath() const {
    return isDrivePath() && !m_directory.empty() && !isDirSeparator(m_directory.front());
}

// A drive counts as absolute even with a relative folder after it, as in C:dir\.
bool DMFileName::isAbsPath() const {
    return isDrivePath() || isUNCPath() || (!m_directory.empty() && isDirSeparator(m_directory.front()));
}

bool DMFileName::isValid() const {
    if (isDrivePath() && isUNCPath()) return false;
    return !(!m_extension.empty() && m_fileName.empty());
}

bool DMFileName::makeAbsPath(bool useBaseDir) {
    if (useBaseDir) {
        if (!isAbsPath()) {
            // With an empty base directory a relative path stays relative and false is returned.
            const std::string joined = getGlobalFileEnvironment().m_baseDir.compose() + compose();
            clear();
            parse(joined);
        }
        return isAbsPath();
    }

    std::string systemPath;
    if (!toSystemPath(compose(), systemPath)) return isAbsPath();
    // realpath resolves against the current directory, follows links, and fails for a missing
    // path, which keeps the path unchanged; its buffer is released by free.
    char* resolved = ::realpath(systemPath.c_str(), nullptr);
    if (!resolved) return isAbsPath();
    const std::string result = CrossPlatformApi::internalEncoding(resolved);
    std::free(resolved);
    // The resolved text has no trailing separator; a folder name stays a
    // folder name rather than turning its last folder into a file name.
    if (m_fileName.empty() && m_extension.empty()) {
        setFullPath(result);
    } else {
        clear();
        parse(result);
    }
    return isAbsPath();
}

bool DMFileName::makeRelPath() {
    if (!isAbsPath()) return true;
    const DMFileName& baseDir = getGlobalFileEnvironment().m_baseDir;
    // Drives and network shares name different roots; no relative path
    // leads from one to another.
    if (m_drive != baseDir.m_drive || m_share != baseDir.m_share) return false;

    const std::string path = compose();
    const std::string base = baseDir.getFullPath();
    std::string::size_type inPath = 0;
    std::string::size_type inBase = 0;
    // Base "/a/b/c/" and path "/a/x/f.txt" share "/" and "a/", so inBase stops at 3; separators
    // are unified and case kept.
    for (;;) {
        const std::string pathElement = nextElement(path, inPath);
        const std::string baseElement = nextElement(base, inBase);
        if (pathElement.empty() || unifySeparators(pathElement) != unifySeparators(baseElement)) break;
        inPath += pathElement.size();
        inBase += baseElement.size();
    }

    std::string relative;
    // Each separator left in the base is one folder to leave: "b/c/" gives "../../x/f.txt".
    for (auto i = inBase; i < base.size(); ++i)
        if (isDirSeparator(base[i])) relative += std::string("..") + sm_dirSeparatorChar;
    relative += path.substr(inPath);

    clear();
    parse(relative);
    return !isAbsPath();
}

bool DMFileName::exists() const {
    std::string systemPath;
    // stat also succeeds for a file, so a folder name that names a file counts as existing.
    if (m_fileName.empty() && m_extension.empty()) {
        if (m_directory.empty()) return false;
        std::string folder = getFullPath();
        folder.pop_back();
        if (folder.empty()) return true;  // the root folder
        struct stat info;
        return toSystemPath(folder, systemPath) && ::stat(systemPath.c_str(), &info) == 0;
    }
    // An existing file without read permission gives false.
    return toSystemPath(compose(), systemPath) && ::access(systemPath.c_str(), R_OK) == 0;
}

DMTime DMFileName::getFileTime() const {
    std::string systemPath;
    struct stat info;
    const bool examined = toSystemPath(compose(), systemPath) && ::stat(systemPath.c_str(), &info) == 0;
    DMTime time;
    // A negative Unix time gives the empty time.
    time.set_time_t(examined ? static_cast<long>(info.st_mtime) : -1L);
    return time;
}

bool DMFileName::isWritable() const {
    if (m_fileName.empty() || !isValid() || !exists()) return false;
    std::string systemPath;
    return toSystemPath(compose(), systemPath) && ::access(systemPath.c_str(), W_OK) == 0;
}

bool DMFileName::operator==(const DMFileName& other) const {
    // Case is kept, so "A.txt" and "a.txt" differ.
    return normalizedString() == other.normalizedString();
}

bool DMFileName::isDirSeparator(char c) { return c == '\\' || c == '/'; }

bool DMFileName::hasTrailingDirSeparator(const std::string& text) {
    return !text.empty() && isDirSeparator(text.back());
}

void DMFileName::addTrailingDirSeparator(std::string& text) {
    if (!hasTrailingDirSeparator(text)) text += sm_dirSeparatorChar;
}

void DMFileName::removeTrailingDirSeparator(std::string& text) {
    while (hasTrailingDirSeparator(text)) text.pop_back();
}

// position is where "/.." starts: in "/a/b/.." with 5 the separator at 2 gives "/b"; with none
// before, the element runs from the start.
std::string DMFileName::getLeftDir(const std::string& text, std::string::size_type position) {
    position = std::min(position, text.size());
    if (position == 0) return std::string();
    const auto slash = text.rfind(sm_dirSeparatorChar, position - 1);
    const auto start = slash == std::string::npos ? 0 : slash;
    std::string element = text.substr(start, position - start);
    const std::string name = (!element.empty() && element.front() == sm_dirSeparatorChar) ? element.substr(1) : element;
    // A parent reference is never cancelled by a following "..", and an
    // empty element (the root) has no parent to step out of.
    if (name.empty() || name == "..") return std::string();
    return element;
}

// Each kept element erases itself with the "/.." behind it, and the search resumes at the last
// skipped reference, so pairs chain: "/a/b/../../c" gives "/a/../c", then "/c"; a "/.." with
// nothing to cancel is stepped over.
void DMFileName::removeRedundantPathElements(std::string& text) {
    const bool relative = !text.empty() && !isDirSeparator(text.front());
    std::string::size_type searchFrom = 0;
    for (auto p = findParentReference(text, searchFrom); p != std::string::npos;
         p = findParentReference(text, searchFrom)) {
        const std::string left = getLeftDir(text, p);
        if (left.empty()) {
            searchFrom = p + 3;
            continue;
        }
        const auto start = p - left.size();
        const bool currentFolder = left == "." || left == "/.";
        // "x/./.." is "x/..": dropping the "." alone keeps the place the
        // path denotes; taking it as the folder the ".." leaves would not.
        const auto length = currentFolder ? left.size() : left.size() + 3;
        text.erase(start, std::min(length, text.size() - start));
    }
    // "a/b/../../c" ends as "/c"; dropping the separator gives back the relative "c".
    if (relative && !text.empty() && isDirSeparator(text.front())) text.erase(0, 1);
}

// Collapsing first lets the parent search match a single separator character: "a\/b" becomes "a",
// one sm_dirSeparatorChar and "b".
void DMFileName::removeRedundantDirSeperators(std::string& text) {
    std::string collapsed;
    collapsed.reserve(text.size());
    bool inSeparatorRun = false;
    for (const char c : text) {
        if (isDirSeparator(c)) {
            if (!inSeparatorRun) collapsed += sm_dirSeparatorChar;
            inSeparatorRun = true;
        } else {
            collapsed += c;
            inSeparatorRun = false;
        }
    }
    removeRedundantPathElements(collapsed);
    text = collapsed;
}

std::string DMFileName::getNormalizedString(const std::string& text) {
    std::string normalized = unifySeparators(text);
    // Only ASCII letters are upper-cased; bytes above 127 stay as they are.
    for (char& c : normalized)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return normalized;
}
