#include "datamodel/model/ContentFileAccess.h"

#include "services/CrossPlatformApi.h"
#include "services/DMFileName.h"
#include "services/DMStringFunctions.h"
#include "services/Encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ContentFileAccess {

std::string lowerCasedPath(const std::string& fileName) {
    DMFileName name(fileName);
    name.m_fileName = DMStringFunctions::lower(name.m_fileName);
    name.m_extension = DMStringFunctions::lower(name.m_extension);
    return name.compose();
}

bool openForReading(std::ifstream& in, const std::string& path) {
    in.open(CrossPlatformApi::fileSystemEncoding(path), std::ios::in | std::ios::binary);
    return in.is_open();
}

std::string cannotOpenText(const std::string& path) {
    static const std::string tail = w1252(" nicht öffnen");
    return "Konnte die Datei " + path + tail;
}

std::string cannotOpenForWritingText(const std::string& path) {
    static const std::string tail = w1252(" nicht zum Schreiben öffnen");
    return "Konnte die Datei " + path + tail;
}

std::string cannotSaveText(const std::string& path) {
    return "Fehler: Die Datei " + path + " konnte nicht geschrieben werden.";
}

const std::string& headerNotReadText() {
    static const std::string text = "Fehler: Der Datei-Header konnte nicht gelesen werden.\r\n";
    return text;
}

const std::string& stringResNotReadText() {
    static const std::string text = "Fehler: Die Stringressource konnte nicht gelesen werden.";
    return text;
}

const std::string& headerNotWrittenText() {
    static const std::string text = "Fehler: Der Datei-Header konnte nicht geschrieben werden.";
    return text;
}

const std::string& stringResNotWrittenText() {
    static const std::string text = "Fehler: Die Stringressource konnte nicht geschrieben werden.";
    return text;
}

const std::string& damagedFileText() {
    static const std::string text = w1252("Zerstörte Datei.");
    return text;
}

SafeSave::SafeSave(const std::string& path) : m_target(CrossPlatformApi::fileSystemEncoding(path)) {
    std::vector<char> pattern(m_target.begin(), m_target.end());
    const std::string suffix = ".XXXXXX";
    pattern.insert(pattern.end(), suffix.begin(), suffix.end());
    pattern.push_back('\0');
    m_fd = ::mkstemp(pattern.data());
    if (m_fd >= 0) {
        m_temp = pattern.data();
        // mkstemp creates the file for its owner only; content files are
        // read by everyone, like a file the program creates normally.
        ::fchmod(m_fd, 0644);
    }
}

SafeSave::~SafeSave() { discard(); }

void SafeSave::discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_temp.empty()) ::unlink(m_temp.c_str());
    m_temp.clear();
}

bool SafeSave::commit() {
    if (m_fd < 0 || !m_buffer) return false;
    const std::string bytes = m_buffer.str();
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t result = ::write(m_fd, bytes.data() + written, bytes.size() - written);
        if (result < 0 && errno == EINTR) continue;
        if (result <= 0) {
            discard();
            return false;
        }
        written += static_cast<std::size_t>(result);
    }
    const int fd = m_fd;
    m_fd = -1;
    const bool synced = ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        discard();
        return false;
    }
    m_temp.clear();
    return true;
}

}  // namespace ContentFileAccess
