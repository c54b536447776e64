#include "app/Main/CrashSignals.h"

#include "app/Core/MacSystemException.h"

#include <unistd.h>

#include <cstdio>
#include <exception>

const char* const cszCrashText =
    "Es ist ein kritischer Fehler aufgetreten.\nDas Programm muss beendet werden.\nBitte wenden sie sich an die "
    "Zyvenhaus.";

std::string crashReport(const MacSystemException& fault) {
    return std::string(cszCrashText) + "\n" + fault.describe();
}

namespace {

// A crash exception that found no way out: the same report as the crash
// box, where nobody can be asked any more.
[[noreturn]] void terminateAfterCrash() {
    if (const std::exception_ptr pending = std::current_exception()) {
        try {
            std::rethrow_exception(pending);
        } catch (const MacSystemException& fault) {
            const std::string report = crashReport(fault);
            std::fwrite(report.data(), 1, report.size(), stderr);
            std::fflush(stderr);
            _exit(1);
        } catch (...) {
        }
    }
    std::abort();
}

void install(int signal, void (*handler)(int, siginfo_t*, void*)) {
    struct sigaction action {};
    action.sa_sigaction = handler;
    sigemptyset(&action.sa_mask);
    // The handler leaves by throwing, so the kernel never unblocks the
    // signal as it would on return: it must not be blocked in the first
    // place, or the next fault would end the process unreported.
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void signalHandler_SIGSEGV(int, siginfo_t*, void*) { throw MacSystemException("AccessViolation"); }

void signalHandler_SIGBUS(int, siginfo_t*, void*) { throw MacSystemException("AccessViolation"); }

void signalHandler_SIGFPE(int, siginfo_t* info, void*) {
    const bool divisionByZero = info && (info->si_code == FPE_INTDIV || info->si_code == FPE_FLTDIV);
    throw MacSystemException(divisionByZero ? "Divide by 0 exception" : "FloatingPoint Exception");
}

void installCrashSignalHandlers() {
    install(SIGSEGV, signalHandler_SIGSEGV);
    install(SIGBUS, signalHandler_SIGBUS);
    install(SIGFPE, signalHandler_SIGFPE);
    std::set_terminate(terminateAfterCrash);
}
