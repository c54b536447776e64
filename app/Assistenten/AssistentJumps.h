#pragma once
// The checker assistants lead back into the input dialogs: a jump target
// text ("{/.tdlEnde}") is read against a fresh variable table and the data
// node the navigator's current topic selects, and a one-shot go-to command
// takes the user there, asking the dialog on screen whether it may be left.
// Texts are Windows-1252.

#include <string>

namespace AssistentJumps {

// False, and nothing happens, for a target that does not resolve.
bool jumpTo(const std::string& target);
// The STRING at the path, else the default.
std::string readText(const char* path, const char* defaultValue);

}  // namespace AssistentJumps
