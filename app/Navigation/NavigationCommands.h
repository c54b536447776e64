#pragma once
// The commands of the navigation manager. Commands whose subsystem does not
// exist yet hold their place under their names and groups and are never
// executable.

#include "app/CommandHandler/Command.h"

#include <string>
#include <vector>

class cNavMan;

// The manager's nineteen commands in the order they are registered.
std::vector<Command*> createNavigationCommands(cNavMan& manager, const std::string& standardFile,
                                               const std::string& alternativeFile);
