/*
 * An always executable command whose execute does nothing and answers true, with a fixed German
 * description.
 */
#include "app/CommandHandler/CommandDefaultAppIdle.h"

CommandDefaultAppIdle::CommandDefaultAppIdle() : Command("DefaultAppIdle", "App") {}

bool CommandDefaultAppIdle::isExecutable() const { return true; }

std::string CommandDefaultAppIdle::getDescription() const { return "Leerlauf-Command: Tut nichts"; }

bool CommandDefaultAppIdle::execute() { return true; }
