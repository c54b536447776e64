#pragma once
// What the program does when code breaks a rule the design relies on (a
// command that is always registered is missing, the application is asked
// for before it exists): it names the rule on standard error and stops, as
// an assertion does.

#include <string>

class Command;

[[noreturn]] void stopOnProgrammingError(const char* file, int line, const char* rule);

// The registered command of that name; a missing one stops the program.
Command* requireCommand(const std::string& name);
