/*
 * Reports a broken design rule with its file and line on standard error, then aborts;
 * requireCommand stops this way when the registry has no command of the given name.
 */
#include "app/Main/ProgrammingError.h"

#include "app/CommandHandler/CommandRegistry.h"

#include <cstdio>
#include <cstdlib>

void stopOnProgrammingError(const char* file, int line, const char* rule) {
    std::fprintf(stderr, "%s:%d: failed assertion `%s'\n", file, line, rule);
    std::fflush(stderr);
    std::abort();
}

Command* requireCommand(const std::string& name) {
    if (Command* command = CommandRegistry::theInstance()->getCommand(name)) return command;
    const std::string rule = "the command \"" + name + "\" is registered";
    stopOnProgrammingError(__FILE__, __LINE__, rule.c_str());
}
