#pragma once
// Texts several file commands share.

#include <string>

namespace FileCommandTexts {

// The group of the application's own commands.
constexpr const char* cGroup = "App";

// "[[FileNames.FileName]] öffnen" or "... speichern" with the tags
// replaced: the title of the open and save dialogs.
std::string openCaption();
std::string saveCaption();

// The text with every "/" replaced by "\".
std::string backslashed(std::string text);

}  // namespace FileCommandTexts
