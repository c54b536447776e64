#pragma once
// The navigation model's lines in the program's trace.

#include <string>

// The trace group of the navigation model.
constexpr int kNavigationTraceGroup = 8;

void traceNavigation(const std::string& line);
