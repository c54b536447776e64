/*
 * Hands each navigation line to the program's trace under its own group.
 */
#include "app/Navigation/NavigationTrace.h"

#include "base/Trace.h"

void traceNavigation(const std::string& line) { cTrace::theInstance().trace(line.c_str(), kNavigationTraceGroup); }
