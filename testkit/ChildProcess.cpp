/*
 * Lets a test run code in a forked child and learn how it ended: by exit code or by signal. It
 * also lets the child kill itself at once or cap the size of files it writes.
 */
#include "testkit/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testkit {

ChildEnd runInChild(const std::function<int()>& body) {
    ChildEnd end;
    const pid_t child = ::fork();
    // A failed fork returns the default ChildEnd: not exited, exitCode -1, signal 0.
    if (child < 0) return end;
    if (child == 0) {
        int code = 127;
        try {
            code = body();
        } catch (...) {
            // 126 marks a body that threw; 127 stays only if body() neither returned nor threw.
            code = 126;
        }
        // No exit handlers and no buffers of the parent are run twice.
        ::_exit(code);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return end;
    if (WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

void killSelf() {
    ::kill(::getpid(), SIGKILL);
    // Reached only if the kill did not end the process.
    std::abort();
}

void limitFileSize(unsigned long bytes) {
    // Ignoring SIGXFSZ makes a write past the limit fail with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

}  // namespace testkit
