#pragma once
// An output stream buffer that writes into a string of its own and hands
// it over without a copy. Meant for plain content on its way to the cipher:
// when it grows, the block it leaves is wiped first, and what it still
// holds when destroyed is wiped too, so no stray copy of the plain bytes
// stays behind in freed memory.

#include <cstddef>
#include <streambuf>
#include <string>

class StringOutBuf : public std::streambuf {
public:
    // Room for that many bytes before the first growth.
    explicit StringOutBuf(std::size_t expectedSize = 0);
    ~StringOutBuf() override;
    StringOutBuf(const StringOutBuf&) = delete;
    StringOutBuf& operator=(const StringOutBuf&) = delete;

    // The bytes written so far; the buffer starts empty again. The string
    // keeps the spare room it had, so padding it a little needs no new block.
    std::string take();
    std::size_t size() const { return static_cast<std::size_t>(pptr() - pbase()); }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;

private:
    void grow(std::size_t needed);
    void usePutArea(std::size_t written);
    void advance(std::size_t count);

    std::string m_block;
};
