#pragma once
// The application's own commands: the fixed table the program registers at
// start-up, in its fixed order, all in the group "App" (which the program's
// shutdown removes again). Menus, toolbars, accelerators, help links,
// scripts and the command queue know these names.
//
// Commands of subsystems the program does not have yet are registered as
// CommandStandIn with the name, group and arguments of their own class.

#include <string>
#include <vector>

class CommandRegistry;

// The group of every built-in command.
extern const char* const kBuiltInCommandGroup;

// Registers the table; "OptionsHilfeSteuerlich" only with the options page
// of the reference-work links. The names in registration order.
std::vector<std::string> registerBuiltInCommands(CommandRegistry& registry, bool referenceWorkOptions);
