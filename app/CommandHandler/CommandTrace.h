#pragma once
// The command framework's lines in the program's trace.

#include <string>

// The trace group of the command framework.
constexpr int kCommandTraceGroup = 9;

void traceCommand(const std::string& line);
