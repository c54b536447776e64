#pragma once
// The exception a program fault (segmentation fault, bus error,
// floating-point error) is turned into: a short text and the call stack of
// the moment it was made, one symbolic line per frame, innermost first.
// Thrown by value and caught by reference, beside std::exception, wherever
// a failing read or editor call must not end the program.

#include <cstddef>
#include <string>
#include <vector>

class MacSystemException {
public:
    // A null message reads "oops".
    explicit MacSystemException(const char* message);
    virtual ~MacSystemException();

    const std::string& getMessage() const { return m_message; }
    const std::vector<std::string>& getCallStack() const { return m_callStack; }

    // How many call-stack lines a report shows.
    static constexpr std::size_t kReportedFrames = 7;
    // What every crash report shows below its own text: the message and a
    // line break, then the first kReportedFrames call-stack lines, each as
    // four blanks, the line and a line break.
    std::string describe() const;

    // A line of the system's symbolic stack ("image(symbol+offset) [address]")
    // with its symbol demangled; the line unchanged when the symbol does not
    // demangle.
    static std::string demangledFrame(const std::string& line);

private:
    std::string m_message;
    std::vector<std::string> m_callStack;
};
