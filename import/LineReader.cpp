/*
 * Reads the file in 64 KiB blocks and copies each line into a buffer of maxLength + 2 bytes.
 * next() searches the block for a line feed and refills it when a line runs past its end. It then
 * drops one trailing carriage return and ends the line with a zero.
 */
#include "import/LineReader.h"

#include "services/CrossPlatformApi.h"

#include <cstring>

LineReader::LineReader(const std::string& path, std::size_t maxLength)
    : m_file(std::fopen(CrossPlatformApi::fileSystemEncoding(path).c_str(), "rb")),
      m_maxLength(maxLength),
      m_block(1 << 16),
      m_line(maxLength + 2) {}

LineReader::~LineReader() {
    if (m_file) std::fclose(m_file);
}

bool LineReader::fill() {
    m_position = 0;
    m_filled = std::fread(m_block.data(), 1, m_block.size(), m_file);
    // A read of nothing is the end of the file unless ferror reports an error; failed() lets the
    // caller tell the two apart.
    if (m_filled == 0 && std::ferror(m_file)) m_failed = true;
    return m_filled > 0;
}

LineReader::Result LineReader::next() {
    if (!m_file) return End;
    // Room for the text, a carriage return that is dropped, and the zero.
    const std::size_t room = m_maxLength + 1;
    std::size_t length = 0;
    bool sawAnything = false;
    for (;;) {
        if (m_position == m_filled && !fill()) {
            // A last line without a line feed is still returned; only a read that finds no bytes
            // at all gives End.
            if (!sawAnything) return End;
            break;
        }
        sawAnything = true;
        const char* start = m_block.data() + m_position;
        const std::size_t available = m_filled - m_position;
        const void* feed = std::memchr(start, '\n', available);
        const std::size_t take = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - start) : available;
        if (length + take > room) return TooLong;
        std::memcpy(m_line.data() + length, start, take);
        length += take;
        m_position += take;
        if (feed) {
            // Steps past the line feed so the next call starts after it.
            ++m_position;
            break;
        }
    }
    if (length > 0 && m_line[length - 1] == '\r') --length;
    // The room allows one extra byte for a carriage return: with maxLength 10, "abcdefghij\r"
    // passes, but an 11-letter line without one is TooLong here.
    if (length > m_maxLength) return TooLong;
    m_line[length] = '\0';
    return Line;
}
