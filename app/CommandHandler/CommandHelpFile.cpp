#include "app/CommandHandler/CommandHelpFile.h"

#include "services/CrossPlatformApi.h"

#include <fstream>

namespace {

// Lines are read into a buffer of this size, the line end not counted: a
// longer line fails the read and ends the file for the reader.
constexpr std::streamsize kLineBuffer = 256;

class HelpLineReader {
public:
    explicit HelpLineReader(const std::string& path)
        : m_in(CrossPlatformApi::fileSystemEncoding(path), std::ios::binary) {}

    bool next(std::string& line) {
        if (!m_in.getline(m_buffer, kLineBuffer)) return false;
        line.assign(m_buffer, static_cast<std::size_t>(m_in.gcount() - (m_in.eof() ? 0 : 1)));
        return true;
    }

private:
    std::ifstream m_in;
    char m_buffer[kLineBuffer];
};

}  // namespace

std::string readCommandHelpSection(const std::string& helpFilePath, const std::string& commandName) {
    HelpLineReader reader(helpFilePath);
    const std::string header = "[" + commandName + "]";
    std::string line;
    bool found = false;
    while (!found && reader.next(line)) found = line == header;
    std::string section;
    while (found && reader.next(line) && line != "--") section += line + "\r\n";
    return section.empty() ? std::string(" ") : section;
}
