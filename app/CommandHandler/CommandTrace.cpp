/*
 * Sends command framework lines to the program trace under its own group.
 */
#include "app/CommandHandler/CommandTrace.h"

#include "base/Trace.h"

void traceCommand(const std::string& line) { cTrace::theInstance().trace(line.c_str(), kCommandTraceGroup); }
