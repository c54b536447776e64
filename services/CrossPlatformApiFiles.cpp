// Files and folders of the platform layer. Paths arrive in Windows-1252 and
// reach the file system as UTF-8; names coming back from the file system
// are taken only when Windows-1252 can hold them.

#include "services/CrossPlatformApi.h"

#include "services/Encoding.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegExp>
#include <QStandardPaths>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString toFileSystem(const std::string& w1252Path) {
    return QString::fromUtf8(CrossPlatformApi::fileSystemEncoding(w1252Path).c_str());
}

// Copies as much of `text` as fits with its zero byte; a missing buffer is
// left alone.
void copyCut(char* buffer, std::size_t size, const std::string& text) {
    if (!buffer || size == 0) return;
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

// The folder part keeps its closing "/" when it is cut: the folder text
// gives way, not the separator.
void copyFolderCut(char* buffer, std::size_t size, const std::string& folder) {
    if (!buffer || size == 0) return;
    if (size == 1) {
        buffer[0] = '\0';
        return;
    }
    copyCut(buffer, size, folder.substr(0, std::min(folder.size(), size - 2)) + "/");
}

std::string withoutTrailingSeparator(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    return CrossPlatformApi::internalEncoding(path.toUtf8().toStdString());
}

QString applicationFolderUtf8() {
    // /proc/self/exe names the executable whether or not a QApplication
    // exists; Qt's own answer is the fallback where /proc is not mounted.
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    if (!exe.isEmpty()) return QFileInfo(exe).path();
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QString();
}

// The wildcard pattern as a regular expression: "*.*" is every name, "$"
// and "." are literal, "*" is any run. Everything else keeps its meaning as
// a regular expression, so "?" is no wildcard.
QRegExp wildcardExpression(const std::string& pattern) {
    QString rx = Encoding::toQString(pattern);
    rx.replace(QLatin1String("*.*"), QLatin1String("*"));
    rx.replace(QLatin1String("$"), QLatin1String("\\$"));
    rx.replace(QLatin1String("."), QLatin1String("\\."));
    rx.replace(QLatin1String("*"), QLatin1String(".*"));
    return QRegExp(rx, Qt::CaseSensitive, QRegExp::RegExp);
}

}  // namespace

std::vector<std::string> CrossPlatformApi::getDirectoryEntries(const std::string& folder,
                                                               const std::string& pattern) {
    std::vector<std::string> names;
    QRegExp expression = wildcardExpression(pattern);
    if (!expression.isValid()) return names;
    // The default filter leaves out hidden entries and broken links.
    QDirIterator it(toFileSystem(folder));
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
        if (!expression.exactMatch(name)) continue;
        const std::string utf8 = name.toUtf8().toStdString();
        std::string internal;
        if (!Encoding::utf8ToWindows1252(utf8, internal)) {
            // A '?' in its place would name another file or none at all.
            outputDebugString(("getDirectoryEntries: Name nicht in Windows-1252 darstellbar, "
                               "ausgelassen: " + utf8 + "\n").c_str());
            continue;
        }
        names.push_back(internal);
    }
    return names;
}

bool CrossPlatformApi::deleteFile(const std::string& path) {
    if (path.empty()) return false;
    return QFile::remove(toFileSystem(path));
}

bool CrossPlatformApi::deleteDirectory(const std::string& path) {
    if (path.empty()) return false;
    return QDir(QStringLiteral("/")).rmdir(toFileSystem(path));
}

uint32_t CrossPlatformApi::getFileSize(const char* path) {
    if (!path || !*path) return 0;
    const std::string utf8 = fileSystemEncoding(path);
    // Non-blocking, so that a named pipe is not waited on.
    const int fd = ::open(utf8.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat info;
    const bool ok = ::fstat(fd, &info) == 0;
    ::close(fd);
    return ok ? static_cast<uint32_t>(static_cast<uint64_t>(info.st_size) & 0xFFFFFFFFu) : 0;
}

int CrossPlatformApi::splitpath_s(const char* path, char* /*drive*/, std::size_t /*driveSize*/,
                                  char* dir, std::size_t dirSize, char* fname,
                                  std::size_t fnameSize, char* ext, std::size_t extSize) {
    const std::string text = path ? path : "";
    const bool isFolder = !text.empty() && (text.back() == '/' || text.back() == '\\');
    if (isFolder) {
        copyFolderCut(dir, dirSize, text);
        copyCut(fname, fnameSize, std::string());
        return 0;
    }

    const std::string::size_type slash = text.rfind('/');
    const std::string fileName = slash == std::string::npos ? text : text.substr(slash + 1);
    std::string folder = slash == std::string::npos ? std::string(".")
                         : slash == 0               ? std::string("/")
                                                    : text.substr(0, slash);
    std::string utf8;
    if (Encoding::windows1252ToUtf8(text, utf8)) {
        const QFileInfo info(QString::fromUtf8(utf8.c_str()));
        if (info.exists()) {
            const std::string canonical = info.canonicalPath().toUtf8().toStdString();
            std::string internal;
            if (Encoding::utf8ToWindows1252(canonical, internal))
                folder = internal;
            else
                outputDebugString(("splitpath_s: Ordner nicht in Windows-1252 darstellbar: " +
                                   canonical + "\n").c_str());
        }
    }
    copyFolderCut(dir, dirSize, folder);

    const std::string::size_type dot = fileName.rfind('.');
    copyCut(fname, fnameSize, dot == std::string::npos ? fileName : fileName.substr(0, dot));
    if (dot != std::string::npos && dot + 1 < fileName.size())
        copyCut(ext, extSize, fileName.substr(dot));
    return 0;
}

std::string CrossPlatformApi::getApplicationfolder() {
    return withoutTrailingSeparator(applicationFolderUtf8());
}

std::string CrossPlatformApi::getSystemFolder(SysFolder kind) {
    switch (kind) {
    case SF_TEMP:
        return withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    case SF_LOCAL_APPDATA:
    case SF_COMMON_APPDATA:
        // Both stand for the folder where applications keep their data for
        // this user. On Linux that is the user's XDG data folder
        // ($XDG_DATA_HOME, else ~/.local/share); a folder shared by all
        // users would need rights the program does not have, so "common"
        // is the same folder, as it is for the other desktop platform.
        return withoutTrailingSeparator(
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    case SF_MYDOCUMENTS:
        return withoutTrailingSeparator(
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    case SF_PROFILE:
        return withoutTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
    }
    return std::string();
}

int CrossPlatformApi::getDriveType(const char* /*path*/) {
    const std::pair<bool, bool> info = getBundlePathInfo();
    if (info.first) return DRIVE_UNKNOWN;
    return info.second ? DRIVE_CDROM : DRIVE_UNKNOWN;
}

std::pair<bool, bool> getBundlePathInfo() {
    const QByteArray folder = applicationFolderUtf8().toUtf8();
    const bool writable = !folder.isEmpty() && ::access(folder.constData(), W_OK) == 0;
    // Linux mounts removable volumes wherever it likes; there is no
    // "/Volumes/" to tell them by.
    return {writable, false};
}
