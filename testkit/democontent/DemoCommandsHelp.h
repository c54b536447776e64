#pragma once
// The command help file of the demo install, "CommandsHelp.txt" in the
// application folder.

#include <string>

namespace democontent {

constexpr const char* kCommandsHelpFile = "CommandsHelp.txt";

// Writes the help file into the application folder; false when that fails.
bool writeCommandsHelp(const std::string& appFolder);

}  // namespace democontent
