#include "services/SafeSave.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <streambuf>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SafeSave::StepHook& stepHook() {
    static SafeSave::StepHook hook;
    return hook;
}

// The system follows at most this many links in a row; a longer chain loops.
constexpr int kMaxLinkHops = 40;

std::string folderOf(const std::string& path) {
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (that file need not exist
// yet); the path itself when it is no link or the chain loops.
std::string linkTarget(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> text(PATH_MAX + 1);
        const ssize_t length = ::readlink(current.c_str(), text.data(), text.size() - 1);
        if (length <= 0) return path;
        std::string next(text.data(), static_cast<std::size_t>(length));
        current = next[0] == '/' ? next : folderOf(current) + "/" + next;
    }
    return path;
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    // Some file systems cannot sync a folder; their renames last anyway.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    return ::close(fd) == 0 && synced;
}

// Copies the file's bytes to `to` through a save of its own; for file
// systems without hard links.
bool copyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    SafeSave copy(to);
    char block[65536];
    bool ok = copy.isOpen();
    while (ok) {
        const ssize_t n = ::read(in, block, sizeof block);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = copy.write(block, static_cast<std::size_t>(n));
    }
    ::close(in);
    return ok && copy.commit();
}

}  // namespace

// The stream's bytes reach the file in blocks; a failed write makes the
// stream bad.
class SafeSave::Buffer : public std::streambuf {
public:
    explicit Buffer(SafeSave& save) : m_save(save), m_block(64 * 1024) {
        setp(m_block.data(), m_block.data() + m_block.size());
    }

    int sync() override { return writeOut() ? 0 : -1; }

protected:
    int_type overflow(int_type c) override {
        if (!writeOut()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }

private:
    bool writeOut() {
        const std::size_t pending = static_cast<std::size_t>(pptr() - pbase());
        setp(m_block.data(), m_block.data() + m_block.size());
        return pending == 0 || m_save.write(m_block.data(), pending);
    }

    SafeSave& m_save;
    std::vector<char> m_block;
};

void SafeSave::setStepHook(StepHook hook) { stepHook() = std::move(hook); }

SafeSave::SafeSave(const std::string& path) { open(path, std::string()); }

SafeSave::SafeSave(const std::string& path, const std::string& tempAppendix) { open(path, tempAppendix); }

SafeSave::~SafeSave() {
    if (!m_committed) discard();
}

bool SafeSave::mayDo(Step step) {
    const StepHook& hook = stepHook();
    if (!hook || hook(step)) return true;
    errno = EIO;
    return fail(step);
}

bool SafeSave::fail(Step step) {
    if (m_failed == Step::None) m_failed = step;
    return false;
}

bool SafeSave::open(const std::string& path, const std::string& tempAppendix) {
    if (path.empty()) return fail(Step::Open);
    m_target = linkTarget(path);
    if (!mayDo(Step::Open)) return false;
    // Never O_TRUNC, never through a link: what is created is a new file.
    const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    if (!tempAppendix.empty()) {
        m_temp = m_target + tempAppendix;
        struct stat st;
        if (::lstat(m_temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(m_temp.c_str());
        m_fd = ::open(m_temp.c_str(), flags, 0666);
    } else {
        static std::atomic<unsigned> counter{0};
        for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
            m_temp = m_target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
            m_fd = ::open(m_temp.c_str(), flags, 0666);
            if (m_fd < 0 && errno != EEXIST) break;
        }
    }
    if (m_fd < 0) {
        m_temp.clear();
        return fail(Step::Open);
    }
    // The new content has the permissions the file had (a case the user
    // keeps private stays private); a new file gets the usual ones.
    struct stat st;
    if (::stat(m_target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(m_fd, st.st_mode & 07777);
    return true;
}

bool SafeSave::write(const char* data, std::size_t size) {
    if (m_fd < 0 || m_failed != Step::None) return false;
    if (size == 0) return true;
    if (!mayDo(Step::Write)) return false;
    return writeAll(m_fd, data, size) || fail(Step::Write);
}

std::ostream& SafeSave::stream() {
    if (!m_stream) {
        m_buffer = std::make_unique<Buffer>(*this);
        m_stream = std::make_unique<std::ostream>(m_buffer.get());
        if (m_fd < 0) m_stream->setstate(std::ios::badbit);
    }
    return *m_stream;
}

bool SafeSave::flushStream() {
    if (!m_stream) return true;
    m_stream->flush();
    return m_stream->good() || fail(Step::Write);
}

bool SafeSave::commit(const std::string& backupAppendix) {
    if (m_committed) return false;
    const bool done = replaceTarget(backupAppendix);
    // Nothing of a failed save stays behind.
    if (!m_committed) discard();
    return done;
}

bool SafeSave::replaceTarget(const std::string& backupAppendix) {
    if (m_fd < 0 || !flushStream() || m_failed != Step::None) return false;
    if (!mayDo(Step::Sync)) return false;
    if (::fsync(m_fd) != 0) return fail(Step::Sync);
    if (!mayDo(Step::Close)) return false;
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) return fail(Step::Close);
    if (!backupAppendix.empty()) {
        if (!mayDo(Step::Backup)) return false;
        if (!keepBackup(m_target + backupAppendix)) return fail(Step::Backup);
    }
    if (!mayDo(Step::Rename)) return false;
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) return fail(Step::Rename);
    m_committed = true;
    m_temp.clear();
    if (!mayDo(Step::SyncFolder)) return false;
    return syncFolder(folderOf(m_target)) || fail(Step::SyncFolder);
}

// The current file gets a second name, so the target's name keeps pointing
// at it until the rename replaces it in one step.
bool SafeSave::keepBackup(const std::string& backup) {
    if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return false;
    if (::link(m_target.c_str(), backup.c_str()) == 0) return true;
    switch (errno) {
    case ENOENT:
        return true;  // a new file has no predecessor to keep
    case EPERM:
    case ENOTSUP:
    case EXDEV:
    case EMLINK:
        return copyFile(m_target, backup);  // no hard links on this file system
    default:
        return false;
    }
}

void SafeSave::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
    if (m_stream) m_stream->setstate(std::ios::badbit);
}
