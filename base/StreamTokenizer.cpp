#include "base/StreamTokenizer.h"

#include <sstream>

cStreamTokenizer::cStreamTokenizer(std::istream& stream, const std::string& delimiters)
    : m_stream(stream), m_delimiters(delimiters) {
    m_endOfLine = m_endOfStream = m_stream.eof();
    m_error = !m_stream.good();
    ++*this;
}

cStreamTokenizer::~cStreamTokenizer() = default;

cStreamTokenizer& cStreamTokenizer::operator++() {
    ReadLineIfNeeded();
    Tok();
    RemoveDelimiter();
    return *this;
}

void cStreamTokenizer::ReadLineIfNeeded() {
    if ((m_endOfStream && m_endOfLine) || m_error || m_delimiter != NO_DELIMITER)
        return;
    // Extract up to the line feed without taking it, whatever the line's
    // length. Extracting nothing (an empty line, or nothing left) marks the
    // stream failed, exactly like a get into a fixed buffer would.
    std::stringbuf line;
    m_stream.get(line, '\n');
    m_line = line.str();
    ++m_linesRead;
    m_position = 0;
    m_endOfLine = false;
    m_endOfStream = m_stream.eof();
    if (!StreamError()) {
        m_stream.get();
        StreamError();
    }
}

void cStreamTokenizer::Tok() {
    if (m_position >= m_line.size()) {
        m_token.clear();
        m_endOfLine = true;
        return;
    }
    std::size_t end = m_line.find_first_of(m_delimiters, m_position);
    if (end == std::string::npos) end = m_line.size();
    m_token.assign(m_line, m_position, end - m_position);
    m_position = end;
    if (m_position == m_line.size()) m_endOfLine = true;
}

void cStreamTokenizer::RemoveDelimiter() {
    if (m_position < m_line.size()) {
        m_delimiter = m_line[m_position];
        ++m_position;
    } else {
        m_delimiter = NO_DELIMITER;
    }
}

bool cStreamTokenizer::StreamError() {
    if (m_endOfStream) return m_error;
    if (m_stream.eof())
        m_endOfStream = true;
    else if (m_stream.fail() || m_stream.bad())
        m_error = true;
    return m_error;
}
