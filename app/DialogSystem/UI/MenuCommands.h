#pragma once
// The registered commands behind the entries of the dialogs' context
// menus: an entry is enabled only while its command can run, and a chosen
// entry runs it.

#include <QIcon>

namespace MenuCommands {

// Whether the command is registered and can run now.
bool executable(const char* name);
// Runs the command when it is registered and can run now.
void run(const char* name);
// The toolbar picture of an entry; an empty icon for a missing picture.
QIcon toolbarIcon(const char* name);

}  // namespace MenuCommands
