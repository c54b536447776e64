#pragma once
// The commands the dialog engine brings: the tax handbook, the clipboard
// edits, default values, refreshing and checking the dialog, the developer's
// screenshots, state dump and source display. Those whose work is the
// engine's own run it; the others wait for the windows and views that do
// their work and are not executable until then.

#include <string>
#include <vector>

class Command;
class DialogSystem;

namespace DialogCommands {

// The source command belongs to the application's group.
extern const char* const kShowAdlSource;

// The engine's commands in the order they are registered; the caller
// registers them.
std::vector<Command*> create(DialogSystem* engine);

// Whether the command is one of the engine's and works on this engine.
bool isOwnedBy(const Command* command, const DialogSystem* engine);

}  // namespace DialogCommands
