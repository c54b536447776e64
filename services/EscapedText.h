#pragma once
// The escaped form in which text values appear in script texts and printed
// value lists: carriage return, line feed and backslash written as
// backslash r, backslash n and two backslashes.

#include <string>

// Escaped form to text, up to the first zero byte. Backslash r, t, n give
// CR, TAB, LF; backslash and any other byte give that byte; a backslash as
// the very last byte stays a backslash.
std::string txt2c(const std::string& escaped);
// Text to escaped form; TAB stays as it is. A null text gives "".
std::string c2txt(const char* text);
