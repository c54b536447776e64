// Prints its arguments, one per line, so tests can see exactly what a
// started program received. With PRINTARGS_OUTPUT set the lines go to that
// file instead, written under another name and renamed at the end, so a
// reader never sees half of them.

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    const char* target = std::getenv("PRINTARGS_OUTPUT");
    const std::string partial = target ? std::string(target) + ".part" : std::string();
    FILE* out = target ? std::fopen(partial.c_str(), "wb") : stdout;
    if (!out) return 2;
    for (int i = 1; i < argc; ++i) std::fprintf(out, "%s\n", argv[i]);
    if (!target) return std::fflush(out) == 0 ? 0 : 1;
    if (std::fclose(out) != 0) return 1;
    return std::rename(partial.c_str(), target) == 0 ? 0 : 1;
}
