/*
 * When executed, deletes each listed command that still exists, is not itself and is not the
 * registry's object, then deletes itself. It must therefore be made with new and never be touched
 * after execute returns.
 */
#include "app/CommandHandler/CommandDeleteCommands.h"

#include "app/CommandHandler/CommandRegistry.h"
#include "services/Encoding.h"

CommandDeleteCommands::CommandDeleteCommands() : Command("DeleteCommands", "App") {}

void CommandDeleteCommands::addCommand(Command* command) { m_commands.append(QPointer<Command>(command)); }

bool CommandDeleteCommands::isExecutable() const { return true; }

std::string CommandDeleteCommands::getDescription() const {
    static const std::string description = w1252("Löscht angegebene Commands");
    return description;
}

bool CommandDeleteCommands::execute() {
    const CommandRegistry* registry = CommandRegistry::theInstance();
    // A repeat reads as null once its first listing has deleted it.
    for (const QPointer<Command>& listed : m_commands) {
        Command* command = listed.data();
        if (command && command != this && !registry->holds(command)) delete command;
    }
    m_commands.clear();
    // After this line no member may be read; only the constant result is returned.
    delete this;
    return true;
}
