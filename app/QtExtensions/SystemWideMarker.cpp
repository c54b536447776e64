/*
 * Implements the marker as a file in the markers folder, named by the hex SHA-1 of the marker's
 * name. hold opens or creates that file, takes a non-blocking exclusive flock, checks that the
 * locked file is still the one the path names, and writes the payload; the descriptor stays open
 * in m_fd until release unlinks the file and closes it. held and read from any other object open
 * the file read-only and test for a lock with a non-blocking shared flock, so a file whose holder
 * ended without releasing counts as free.
 */
#include "app/QtExtensions/SystemWideMarker.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Caps what is read back at 64 KiB; a larger file makes readAll fail instead of growing the string
// without bound.
constexpr std::size_t kMaxPayload = 1 << 16;

// Reads the whole file from its start; false on an error.
bool readAll(int fd, std::string& out) {
    std::string bytes;
    char chunk[4096];
    // pread and pwrite take explicit offsets, so reading through the holder's own descriptor never
    // moves a file position that later writes depend on.
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(got));
        if (bytes.size() > kMaxPayload) return false;
        offset += got;
    }
    out.swap(bytes);
    return true;
}

bool writeAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// True while some open file description holds a lock on the file.
bool lockedByAnyone(int fd) {
    // A shared lock is granted only while no exclusive lock exists; once granted it is dropped at
    // once. Any failure other than EWOULDBLOCK also reports the file as not locked.
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

}  // namespace

SystemWideMarker::SystemWideMarker(const std::string& name) {
    const QByteArray hash =
        QCryptographicHash::hash(QByteArray(name.data(), static_cast<int>(name.size())), QCryptographicHash::Sha1);
    // SHA-1 gives 20 bytes, so every name becomes a 40-character hex file name.
    m_path = folder() + "/" + hash.toHex().toStdString();
}

SystemWideMarker::~SystemWideMarker() { release(); }

std::string SystemWideMarker::folder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QDir::tempPath();
    const QString markers = base + QStringLiteral("/markers");
    // The result of mkpath is not checked; if the folder is missing, hold fails at open.
    QDir().mkpath(markers);
    return QFile::encodeName(markers).toStdString();
}

bool SystemWideMarker::hold(const std::string& payload) {
    if (m_fd >= 0) return false;
    // A holder that is letting go unlinks the file it locked; a lock taken
    // on such a file would be invisible, so the lock must be on the file
    // that the name still names.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return false;
        // Non-blocking, so a marker held elsewhere makes hold fail at once instead of waiting.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat opened {}, named {};
        if (::fstat(fd, &opened) != 0 || ::stat(m_path.c_str(), &named) != 0 || opened.st_ino != named.st_ino ||
            opened.st_dev != named.st_dev) {
            ::close(fd);
            continue;
        }
        // Truncating first keeps a shorter payload from leaving bytes of an earlier holder behind;
        // if the write fails, the file is unlinked so no half-written marker stays.
        if (::ftruncate(fd, 0) != 0 || !writeAll(fd, payload)) {
            ::unlink(m_path.c_str());
            ::close(fd);
            return false;
        }
        m_fd = fd;
        return true;
    }
    return false;
}

void SystemWideMarker::release() {
    if (m_fd < 0) return;
    ::unlink(m_path.c_str());
    ::close(m_fd);
    m_fd = -1;
}

bool SystemWideMarker::held() const {
    if (m_fd >= 0) return true;
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool locked = lockedByAnyone(fd);
    ::close(fd);
    return locked;
}

bool SystemWideMarker::read(std::string& payload) const {
    if (m_fd >= 0) return readAll(m_fd, payload);
    const int fd = ::open(m_path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = lockedByAnyone(fd) && readAll(fd, payload);
    ::close(fd);
    return ok;
}
