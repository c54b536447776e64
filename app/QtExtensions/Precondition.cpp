/*
 * Prints a failed precondition on standard error and aborts.
 */
#include "app/QtExtensions/Precondition.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace QtExtensions {

void failedPrecondition(const char* file, unsigned line, const char* condition) {
    // Shortened from the first occurrence of the folder name; a path without it is printed whole.
    const char* shortName = std::strstr(file, "QtExtensions/");
    std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", shortName ? shortName : file, line, condition);
    // Flushed here because abort does not flush the stdio streams.
    std::fflush(stderr);
    std::abort();
}

}  // namespace QtExtensions
