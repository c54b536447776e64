#pragma once
// Program faults become an exception. A segmentation fault, a bus error or
// a floating-point error on the thread that causes it throws a
// MacSystemException from the signal handler, which unwinds that thread's
// stack to the crash reports of the start and of the event loop. The
// program is compiled with -fnon-call-exceptions, so a faulting instruction
// unwinds like a call that throws.
//
// A fault that cannot unwind (inside a function that must not throw, or in
// code built without unwind tables) reaches the terminate handler, which
// writes the crash report to standard error and ends the process at once
// with status 1. Only the main program installs the handlers.

#include <csignal>
#include <string>

class MacSystemException;

// Three lines: "Es ist ein kritischer Fehler aufgetreten.", "Das Programm
// muss beendet werden.", "Bitte wenden sie sich an die Zyvenhaus."
extern const char* const cszCrashText;

// The crash text, a line break and the exception's description (its
// message and the first call-stack lines).
std::string crashReport(const MacSystemException& fault);

// Segmentation fault, bus error and floating-point error, in this order,
// each with the signal's cause delivered and without blocking the signal
// while its handler runs (the handler never returns); then the terminate
// handler. Installing again changes nothing.
void installCrashSignalHandlers();

// "AccessViolation".
[[noreturn]] void signalHandler_SIGSEGV(int signal, siginfo_t* info, void* context);
[[noreturn]] void signalHandler_SIGBUS(int signal, siginfo_t* info, void* context);
// "Divide by 0 exception" for an integer or floating-point division by
// zero, "FloatingPoint Exception" for every other cause.
[[noreturn]] void signalHandler_SIGFPE(int signal, siginfo_t* info, void* context);
