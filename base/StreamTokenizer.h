#pragma once
// Walks the lines of an input stream and splits each into fields at a set
// of delimiter characters, one field per step, in the manner of an iterator:
//
//     cStreamTokenizer tok(in, ",");
//     while (!tok.AtEnd()) { use(tok.GetToken()); ++tok; }
//
// The field that ends the last line of a stream without a line feed arrives
// together with the end of the stream and is therefore not seen by such a
// loop; callers splitting a single text append one delimiter to it first.

#include <cstddef>
#include <istream>
#include <string>

class cStreamTokenizer {
public:
    static const char NO_DELIMITER = '\0';

    cStreamTokenizer(std::istream& stream, const std::string& delimiters);
    virtual ~cStreamTokenizer();

    cStreamTokenizer(const cStreamTokenizer&) = delete;
    cStreamTokenizer& operator=(const cStreamTokenizer&) = delete;

    // Advances to the next field.
    cStreamTokenizer& operator++();

    const std::string& GetToken() const { return m_token; }
    // The stream has ended and its last line is used up, or the stream
    // failed; the current field is not valid then.
    bool AtEnd() const { return (m_endOfStream && m_endOfLine) || m_error; }
    bool AtEndOfLine() const { return m_endOfLine || m_error; }

private:
    void ReadLineIfNeeded();
    void Tok();
    void RemoveDelimiter();
    bool StreamError();

    std::istream& m_stream;
    std::string m_delimiters;
    std::string m_line;
    std::size_t m_position = 0;
    long m_linesRead = 0;
    std::string m_token;
    char m_delimiter = NO_DELIMITER;
    bool m_endOfLine = false;
    bool m_endOfStream = false;
    bool m_error = false;
};
