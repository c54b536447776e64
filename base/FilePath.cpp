/*
 * FilePath keeps only m_path, with backslashes turned into '/'; the part fields are a cache that
 * splitPath refills (they are mutable, so const getters can refresh them). Every getter splits the
 * path first; every setter splits it, replaces one part and calls buildPath, which writes
 * composePath of the parts back into m_path. splitPath passes no drive buffer and never clears
 * m_drive, so the drive is set only by setDrive and survives later splits. File-system questions
 * go through stat on the encoded path, and makeDir, getUnique and deleteTree are built on them.
 */
#include "base/FilePath.h"

#include "services/CrossPlatformApi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string osPath(const std::string& path) { return CrossPlatformApi::fileSystemEncoding(path); }

// Every stored or compared path passes through here: "a\b\c.txt" becomes "a/b/c.txt".
std::string withSlashes(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// The platform split answers a folder path with a doubled '/' at its end;
// one '/' between the parts is what paths built from it should hold.
void collapseSlashes(std::string& path) {
    // std::unique keeps the first of each run of '/', so "/tmp//x//" becomes "/tmp/x/".
    path.erase(std::unique(path.begin(), path.end(), [](char a, char b) { return a == '/' && b == '/'; }),
               path.end());
}

void removeTrailingSlashes(std::string& path) {
    // A text of slashes only, such as "///", becomes empty, because find_last_not_of returns npos.
    const std::string::size_type last = path.find_last_not_of('/');
    path.erase(last == std::string::npos ? 0 : last + 1);
}

bool isFolder(const std::string& path) {
    struct stat st;
    return ::stat(osPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Removes one entry of a tree, children before their folder. Links are
// removed themselves (the walk does not follow them); an entry that cannot
// be removed leaves its folder non-empty, which the caller sees at the end.
int removeEntry(const char* path, const struct stat*, int type, struct FTW*) {
    // FTW_DP is a folder whose children have already been visited, FTW_DNR one that could not be
    // read; both get rmdir and every other entry gets unlink. Returning 0 keeps the walk going
    // after a failed removal.
    if (type == FTW_DP || type == FTW_DNR)
        ::rmdir(path);
    else
        ::unlink(path);
    return 0;
}

// Highest suffix number that getUnique tries.
const int kMaxUniqueSuffix = 31999;

}  // namespace

FilePath::FilePath(const std::string& path) : m_path(withSlashes(path)) {}

FilePath::FilePath(const char* path) : m_path(withSlashes(path ? path : "")) {}

FilePath::FilePath(const FilePath& other) : m_path(other.m_path) {}

FilePath& FilePath::operator=(const FilePath& other) {
    if (this != &other) m_path = other.m_path;
    return *this;
}

FilePath& FilePath::operator=(const std::string& path) {
    m_path = withSlashes(path);
    return *this;
}

FilePath& FilePath::operator=(const char* path) {
    m_path = withSlashes(path ? path : "");
    return *this;
}

FilePath::~FilePath() = default;

// The other side is normalised as well, so "a\b" equals FilePath("a/b").
bool FilePath::operator==(const std::string& other) const { return m_path == withSlashes(other); }

void FilePath::splitPath() const {
    m_directory.clear();
    m_name.clear();
    m_extension.clear();
    if (m_path.empty()) return;

    // Name and extension are never longer than the path; the folder can be
    // (an existing file gets its canonical folder), so its buffer grows
    // until the folder fits with room to spare.
    std::vector<char> name(m_path.size() + 1), extension(m_path.size() + 1);
    // The name and extension buffers cannot overflow, so only the directory buffer needs the
    // growth loop.
    std::vector<char> directory(m_path.size() + 4096);
    for (;;) {
        // The buffer is zero-filled before each call, so strlen finds an end even when the call
        // writes nothing.
        std::fill(directory.begin(), directory.end(), '\0');
        CrossPlatformApi::splitpath_s(m_path.c_str(), nullptr, 0, directory.data(), directory.size(),
                                      name.data(), name.size(), extension.data(), extension.size());
        // A folder that fills the buffer up to its last byte may have been cut, so the buffer
        // doubles and the split runs again.
        if (std::strlen(directory.data()) + 1 < directory.size()) break;
        directory.resize(directory.size() * 2);
    }
    m_directory = directory.data();
    m_name = name.data();
    m_extension = extension.data();

    // When the whole path is an existing folder, its last part joins the directory: "/tmp/data",
    // where data is a folder, gives the directory "/tmp/data/" and an empty name.
    if (isDirectory()) {
        m_directory += m_name + m_extension;
        m_name.clear();
        m_extension.clear();
    }
    if (!m_directory.empty() && m_directory.back() != '/') m_directory += '/';
    collapseSlashes(m_directory);
}

std::string FilePath::composePath(const std::string& drive, const std::string& directory,
                                  const std::string& name, const std::string& extension) {
    std::string path = drive;
    // A bare letter gets its colon: "C" becomes "C:", while "C:" stays as it is.
    if (!drive.empty() && (drive.size() < 2 || drive[1] != ':')) path += ':';
    path += directory;
    if (!directory.empty() && directory.back() != '/') path += '/';
    path += name;
    // The '.' goes in only between a non-empty name and an extension that lacks it: "/a/", "f",
    // "txt" gives "/a/f.txt".
    if (!name.empty() && !extension.empty() && extension[0] != '.') path += '.';
    path += extension;
    return path;
}

void FilePath::buildPath() { m_path = composePath(m_drive, m_directory, m_name, m_extension); }

bool FilePath::isDirectory() const {
    std::string path = m_path;
    removeTrailingSlashes(path);
    // A path of slashes only asks about the root folder; an empty path is no folder.
    if (path.empty()) return !m_path.empty() && isFolder("/");
    // A wildcard pattern never counts as a folder and is not passed to stat.
    if (path.find('*') != std::string::npos) return false;
    return isFolder(path);
}

bool FilePath::exists() const {
    if (m_path.empty()) return false;
    std::string path = m_path;
    // One trailing separator is dropped so that "dir/" and "dir" give the same answer; "/" stays
    // whole because of the size check.
    if (path.size() > 1 && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    struct stat st;
    return ::stat(osPath(path).c_str(), &st) == 0;
}

char FilePath::getDrive() const { return m_drive.empty() ? '\0' : m_drive[0]; }

std::string FilePath::getDirectory() const {
    splitPath();
    return m_directory;
}

std::string FilePath::getPrefix() const {
    splitPath();
    return m_name;
}

std::string FilePath::getSuffix() const {
    splitPath();
    // The extension is stored with its '.', which substr(1) drops.
    return m_extension.empty() ? m_extension : m_extension.substr(1);
}

std::string FilePath::getName() const {
    splitPath();
    return m_name + m_extension;
}

FilePath FilePath::getParentPath() const {
    std::string directory = getDirectory();
    removeTrailingSlashes(directory);
    const std::string::size_type slash = directory.rfind('/');
    // A directory part of "/home/user/docs/" gives "/home/user/"; "/ab/x/" has its last '/' at
    // position 3 and gives an empty path.
    if (slash == std::string::npos || slash <= 3) return FilePath();
    return FilePath(directory.substr(0, slash + 1));
}

FilePath FilePath::getUnique() const {
    if (!exists()) return *this;
    splitPath();
    for (int n = 1; n <= kMaxUniqueSuffix; ++n) {
        // The candidates keep the drive, folder and extension: "report_1.txt", "report_2.txt" and
        // so on.
        FilePath candidate(composePath(m_drive, m_directory, m_name + "_" + std::to_string(n), m_extension));
        if (!candidate.exists()) return candidate;
    }
    return FilePath();
}

std::string FilePath::getDisplayString(int width) const {
    // A negative width gives an empty text.
    if (width < 0) return std::string();
    const std::size_t size = static_cast<std::size_t>(width);
    if (size >= m_path.size()) return m_path;
    std::string head;
    if (!m_drive.empty()) head = std::string(1, m_drive[0]) + ":/";
    head += "...";
    // A width below the head's size returns the end of the head: width 2 without a drive gives
    // "..".
    if (size <= head.size()) return head.substr(head.size() - size);
    // "/home/user/file.txt" (19 characters) at width 10 without a drive gives "..." plus its last
    // 7 characters: "...ile.txt".
    return head + m_path.substr(m_path.size() - (size - head.size()));
}

std::string FilePath::getCWD() {
    // The buffer that getcwd allocates is freed once it has been converted.
    char* cwd = ::getcwd(nullptr, 0);
    if (!cwd) return std::string();
    std::string result = CrossPlatformApi::internalEncoding(cwd);
    std::free(cwd);
    return result;
}

void FilePath::setDirectory(const char* directory) {
    if (!directory) return;
    // The split comes first so the other parts are those of the current path.
    splitPath();
    m_directory = directory;
    buildPath();
}

void FilePath::setPrefix(const char* prefix) {
    if (!prefix) return;
    splitPath();
    m_name = prefix;
    buildPath();
}

void FilePath::setSuffix(const char* suffix) {
    if (!suffix) return;
    splitPath();
    m_extension = suffix;
    // "txt" is stored as ".txt", so composePath and getSuffix see one form.
    if (!m_extension.empty() && m_extension[0] != '.') m_extension.insert(0, 1, '.');
    buildPath();
}

void FilePath::setName(const char* name) {
    if (!name) return;
    splitPath();
    // The extension keeps its '.', so a name that starts with its only
    // '.' (".profile") comes back whole.
    const std::string text(name);
    const std::string::size_type dot = text.rfind('.');
    m_name = dot == std::string::npos ? text : text.substr(0, dot);
    m_extension = dot == std::string::npos ? std::string() : text.substr(dot);
    buildPath();
}

void FilePath::setDrive(char drive) {
    // A drive of 0 removes the drive part.
    m_drive = drive ? std::string(1, drive) : std::string();
    splitPath();
    buildPath();
}

void FilePath::addPath(const char* subPath) {
    if (!subPath) return;
    splitPath();
    // Directory "/tmp/" plus "/x" gives "/tmp/x", and buildPath adds the '/' before the name:
    // "/tmp/x/f.txt".
    m_directory += subPath[0] == '/' ? subPath + 1 : subPath;
    buildPath();
}

bool FilePath::makeDir() const {
    std::string folder = getDirectory();
    removeTrailingSlashes(folder);
    // Walk up to the first folder that exists, then create the missing ones
    // downwards; no recursion, so an absurdly deep path cannot exhaust the
    // stack.
    std::vector<std::string> missing;
    // With only "/a" existing, "/a/b/c" queues "/a/b/c" and then "/a/b", and the loop below
    // creates them in reverse order. A relative part without a '/' is queued and ends the walk.
    while (!folder.empty() && !isFolder(folder)) {
        missing.push_back(folder);
        const std::string::size_type slash = folder.rfind('/');
        if (slash == std::string::npos) break;
        folder.erase(slash);
        removeTrailingSlashes(folder);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        ::mkdir(osPath(*it).c_str(), 0755);
        // Success is judged by isFolder rather than by mkdir's result, so a folder that already
        // exists counts; the first failure ends the loop.
        if (!isFolder(*it)) return false;
    }
    return true;
}

bool FilePath::makeUniqueDir(const std::string& prefix, std::string& name) {
    // The new folder goes into the directory part, so any file name in this path is dropped.
    const std::string folderName = prefix + CrossPlatformApi::getUUID();
    FilePath target(getDirectory());
    target.addPath(folderName);
    if (!target.makeDir()) return false;
    name = folderName;
    // On failure neither this path nor `name` changes.
    m_path = target.m_path;
    return true;
}

bool FilePath::makeRelativeTo(const FilePath& base) {
    if (isAbsolute()) {
        setDrive(base.getDrive());
    } else {
        m_path = base.getDirectory() + m_path;
    }
    return true;
}

bool FilePath::findFiles(const std::string& pattern, std::vector<std::string>& names) const {
    // For a path that is not a folder, `names` keeps its contents.
    if (!isDirectory()) return false;
    names = CrossPlatformApi::getDirectoryEntries(m_path, pattern);
    return true;
}

bool FilePath::deleteTree() const {
    std::string folder = getDirectory();
    // The length is checked before the trailing '/' is trimmed, so "/" and "/a/" are refused.
    if (folder.size() <= 3) return false;
    removeTrailingSlashes(folder);
    const std::string fsFolder = osPath(folder);
    struct stat st;
    // lstat looks at the entry itself, so a link in the folder's place is not followed; a missing
    // folder gives false.
    if (::lstat(fsFolder.c_str(), &st) != 0) return false;
    // Physical walk, children first: links are entries like any file.
    ::nftw(fsFolder.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    // Success means the folder is gone; a partly emptied tree gives false.
    return ::lstat(fsFolder.c_str(), &st) != 0;
}

// The directory part is used, so a path that names a file changes to that file's folder.
bool FilePath::setCWD() const { return ::chdir(osPath(getDirectory()).c_str()) == 0; }
