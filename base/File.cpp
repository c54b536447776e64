/*
 * cFile holds only its path, with surrounding double quotes stripped, and converts it to the
 * file-system encoding through osPath on every call. Reads first ask regularLength for the size of
 * a regular file, then pull that many bytes through std::ifstream. Writes go through writeBytes,
 * which writes devices and pipes in place and sends regular files through SafeSave's write and
 * then commit. truncateFileBeginning combines the two paths: it measures the file, copies its tail
 * into a SafeSave, commits it and measures the file again.
 */
#include "base/File.h"

#include "base/StringFunctions.h"
#include "base/ValidatedBuffer.h"
#include "services/CrossPlatformApi.h"
#include "services/SafeSave.h"

#include <climits>
#include <fstream>
#include <limits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Size of the stack block that truncateFileBeginning copies through; each read moves at most this
// many bytes.
const std::size_t kCopyBlock = 4096;

std::string osPath(const std::string& path) { return CrossPlatformApi::fileSystemEncoding(path); }

// Length of an open regular file; anything else (folders, devices) has none
// that could be read as a whole.
std::int32_t regularLength(const std::string& fsPath) {
    int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    // A file that cannot be opened reports 0, the same as an empty one, so callers treat both as
    // nothing to read.
    if (fd < 0) return 0;
    struct stat st;
    std::int32_t length = 0;
    // fstat on the open descriptor measures the very file that was opened; a 3 GiB file reports
    // INT32_MAX, 2147483647.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        length = st.st_size > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(st.st_size);
    ::close(fd);
    return length;
}

// Devices and pipes cannot be replaced by renaming a file over them; they
// are written in place.
bool writeInPlace(const std::string& fsPath, const char* data, std::size_t size) {
    std::ofstream out(fsPath, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    out.close();
    // fail() is checked after close, so a failed flush on close counts as well as a failed write.
    return !out.fail();
}

bool isNonRegular(const std::string& fsPath) {
    struct stat st;
    // A path that stat cannot find counts as regular, so a new file goes through SafeSave.
    return ::stat(fsPath.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace

cFile::cFile(const std::string& path) : m_path(StringFunctions::strip(path, '"', StringFunctions::StripBoth)) {}

cFile::cFile(const char* path) : cFile(std::string(path ? path : "")) {}

cFile::~cFile() = default;

bool cFile::Exists() const {
    struct stat st;
    // The empty path is refused before stat is asked about it.
    return !m_path.empty() && ::stat(osPath(m_path).c_str(), &st) == 0;
}

std::int32_t cFile::GetFilelength() const { return regularLength(osPath(m_path)); }

std::int32_t cFile::GetModificationTimestamp() const {
    struct stat st;
    if (m_path.empty() || ::stat(osPath(m_path).c_str(), &st) != 0) return 0;
    // st_mtime is narrowed to 32 bits.
    return static_cast<std::int32_t>(st.st_mtime);
}

bool cFile::Remove() const { return !m_path.empty() && ::unlink(osPath(m_path).c_str()) == 0; }

bool cFile::writeBytes(const char* data, std::size_t size) const {
    if (m_path.empty()) return false;
    const std::string fsPath = osPath(m_path);
    if (isNonRegular(fsPath)) return writeInPlace(fsPath, data, size);
    SafeSave file(fsPath);
    // Because of the short-circuit, commit runs only after every byte was written.
    return file.write(data, size) && file.commit();
}

bool cFile::WriteFromString(const std::string& content) const {
    return writeBytes(content.data(), content.size());
}

bool cFile::writeFromBuffer(const ValidatedBuffer& buffer) const {
    return writeBytes(buffer.getConst(), buffer.getSize());
}

std::int32_t cFile::ReadIntoString(std::string& out) {
    const std::string fsPath = osPath(m_path);
    const std::int32_t length = regularLength(fsPath);
    // Zero covers a missing, unopenable, non-regular or empty file; `out` is not touched.
    if (length == 0) return 0;
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return length;
    // The string starts zero-filled, which the search for the first zero byte below relies on.
    std::string bytes(static_cast<std::size_t>(length), '\0');
    in.read(&bytes[0], length);
    // The file may have shrunk since its length was taken; what was not
    // read stays zero bytes and so ends the text.
    const std::size_t end = bytes.find('\0');
    if (end != std::string::npos) bytes.resize(end);
    // swap hands the text over to `out` without a second copy.
    out.swap(bytes);
    return length;
}

std::int32_t cFile::readIntoBuffer(ValidatedBuffer& buffer) {
    const std::string fsPath = osPath(m_path);
    const std::int32_t length = regularLength(fsPath);
    if (length == 0) return 0;
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return length;
    buffer.changeSize(static_cast<unsigned>(length));
    in.read(buffer.get(), length);
    return length;
}

std::int32_t cFile::truncateFileBeginning(std::int32_t maxSize, std::int32_t keptSize, bool mark) {
    const std::int32_t length = GetFilelength();
    // A maxSize of 0 or less turns truncation off. With maxSize 1000 and a length of 999, the file
    // stays as it is.
    if (maxSize <= 0 || length < maxSize) return length;
    // With maxSize 1000 and keptSize 0 or 5000, all 1000 bytes are kept.
    if (keptSize <= 0 || keptSize > maxSize) keptSize = maxSize;

    const std::string fsPath = osPath(m_path);
    std::ifstream in(fsPath, std::ios::binary);
    if (!in) return length;
    // With a length of 1500 and keptSize 400, copying starts at offset 1100.
    in.seekg(length - keptSize);
    // With mark, the rest of a cut-off line is skipped so the tail begins at a line start; a tail
    // without '\n' is skipped whole and only the marker line is written.
    if (mark) in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');

    SafeSave out(fsPath);
    if (!out.isOpen()) return length;
    bool ok = !mark || out.write("[...]\n", 6);
    char block[kCopyBlock];
    // The last short read sets eof, but gcount still counts its bytes, so they are written before
    // the loop ends.
    while (ok && in) {
        in.read(block, sizeof block);
        const std::streamsize n = in.gcount();
        if (n > 0) ok = out.write(block, static_cast<std::size_t>(n));
    }
    // On a failed write or read the method returns the old length and never reaches commit.
    if (!ok || in.bad()) return length;
    // The source is closed before commit puts the new file in its place.
    in.close();
    // The length is measured again on disk, so it reports what commit actually left.
    return out.commit() ? GetFilelength() : length;
}
