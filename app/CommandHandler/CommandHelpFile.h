#pragma once
// The help file of the commands: plain text in sections, each headed by a
// line that is the command name in square brackets and ended by a line
// "--". Lines end in a line feed; a carriage return before it stays part of
// the line, so a header written with CR LF matches no command.

#include <string>

// The body lines of the command's section, each followed by CR LF. Reading
// stops at a line of more than 255 characters as at the end of the file.
// A single blank when the file cannot be read or holds no such section, so
// the caller never receives an empty text. The path is Windows-1252.
std::string readCommandHelpSection(const std::string& helpFilePath, const std::string& commandName);
