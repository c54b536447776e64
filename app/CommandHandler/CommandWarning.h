#pragma once
// The warning box of the command framework: the text with an OK button, the
// program's name as the title. Texts are Windows-1252.

#include <string>

void showCommandWarning(const std::string& text);
