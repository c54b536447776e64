/*
 * Records the call stack when a fault exception is built and renders it for crash reports. The
 * constructor captures up to kMaxFrames return addresses, turns them into symbolic lines and
 * demangles each through demangledFrame; describe then cuts that list to kReportedFrames lines.
 */
#include "app/Core/MacSystemException.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace {
constexpr int kMaxFrames = 1024;
}

MacSystemException::MacSystemException(const char* message) : m_message(message ? message : "oops") {
    std::vector<void*> addresses(kMaxFrames);
    const int count = backtrace(addresses.data(), kMaxFrames);
    const std::unique_ptr<char*, decltype(&std::free)> lines(backtrace_symbols(addresses.data(), count), &std::free);
    // When the system cannot produce symbolic lines, the call stack stays empty and describe shows
    // only the message.
    if (!lines) return;
    m_callStack.reserve(count);
    for (int i = 0; i < count; ++i) m_callStack.push_back(demangledFrame(lines.get()[i]));
}

MacSystemException::~MacSystemException() = default;

std::string MacSystemException::describe() const {
    std::string text = m_message + "\n";
    for (std::size_t i = 0; i < m_callStack.size() && i < kReportedFrames; ++i) text += "    " + m_callStack[i] + "\n";
    return text;
}

std::string MacSystemException::demangledFrame(const std::string& line) {
    const std::string::size_type open = line.find('(');
    if (open == std::string::npos) return line;
    const std::string::size_type end = line.find_first_of("+)", open + 1);
    // A frame without a symbol, such as "(+0x1a)" or "()", is kept as it is.
    if (end == std::string::npos || end == open + 1) return line;
    const std::string symbol = line.substr(open + 1, end - open - 1);
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status), &std::free);
    if (status != 0 || !name) return line;
    // Example: "app(_ZN3FooC1Ev+0x12) [0x4005]" becomes "app(Foo::Foo()+0x12) [0x4005]"; a plain C
    // name such as "main" does not demangle, so its line comes back unchanged.
    return line.substr(0, open + 1) + name.get() + line.substr(end);
}
