#pragma once
// Reads a file line by line into a buffer of bounded size. A line ends at a
// line feed; one carriage return before it is dropped, so files written on
// Windows read like the others. A line longer than the buffer ends the
// reading at once, whatever its length.

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class LineReader {
public:
    enum Result { Line, End, TooLong };

    // `path` in the program's encoding.
    LineReader(const std::string& path, std::size_t maxLength);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // Whether reading failed (a folder, a device error): then next() gave
    // End early.
    bool failed() const { return m_failed; }
    // The next line into line(), zero-terminated.
    Result next();
    char* line() { return m_line.data(); }

private:
    // Refills the block; false at the end of the file.
    bool fill();

    std::FILE* m_file = nullptr;
    std::size_t m_maxLength;
    std::vector<char> m_block;
    std::size_t m_position = 0;
    std::size_t m_filled = 0;
    bool m_failed = false;
    std::vector<char> m_line;
};
