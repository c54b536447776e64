/*
 * An always executable command with state 1 whose execute does nothing and answers true.
 */
#include "app/CommandHandler/CommandNOOP.h"

CommandNOOP::CommandNOOP() : Command("NOOP", "App") {}

bool CommandNOOP::isExecutable() const { return true; }

int CommandNOOP::getState() const { return 1; }

std::string CommandNOOP::getDescription() const { return "Leer-Command: Keine Funktion"; }

bool CommandNOOP::execute() { return true; }
