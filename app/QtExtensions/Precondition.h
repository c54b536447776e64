#pragma once
// Preconditions of the widget library. A violated one is a programming
// error, not a state the program can go on from: it is reported as
// "<file>:<line>: failed assertion `<condition>'" on standard error and the
// program stops, in release builds too.

#define JVX_PRECONDITION(condition)                                       \
    ((condition) ? static_cast<void>(0)                                   \
                 : ::QtExtensions::failedPrecondition(__FILE__, __LINE__, #condition))

namespace QtExtensions {

// Reports and aborts; `file` is shortened to the part from the library's
// folder on ("QtExtensions/ClickEmitter.cpp").
[[noreturn]] void failedPrecondition(const char* file, unsigned line, const char* condition);

}  // namespace QtExtensions
