#pragma once
// Runs a piece of a test in a forked child process, for what a test cannot
// do to itself: be killed in the middle of an operation, give up root, or
// run into a file-size limit (a full disk at a chosen byte).

#include <functional>

namespace testkit {

// How the child ended.
struct ChildEnd {
    bool exited = false;  // returned or called _exit
    int exitCode = -1;    // when exited
    int signal = 0;       // when killed
};

// Runs `body` in a child; its result is the child's exit code. The child
// never returns into the test program.
ChildEnd runInChild(const std::function<int()>& body);

// Ends the calling process at once by SIGKILL, as a user's kill would.
[[noreturn]] void killSelf();

// In a child: later writes that would make a file longer than `bytes` fail
// (EFBIG) instead of ending the process, as on a disk that is full there.
void limitFileSize(unsigned long bytes);

}  // namespace testkit
