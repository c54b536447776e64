/*
 * Keeps the observer's side of the command relation as a plain pointer list that may hold a
 * command more than once. Destruction asks each listed command to detach, and detach removes
 * entries through removeObservedCommand.
 */
#include "app/CommandHandler/CommandStateObserver.h"

#include "app/CommandHandler/Command.h"

#include <algorithm>

CommandStateObserver::CommandStateObserver() = default;

CommandStateObserver::~CommandStateObserver() {
    removeFromObservedCommands();
    m_observedCommands.clear();
}

void CommandStateObserver::addObservedCommand(Command* command) { m_observedCommands.push_back(command); }

void CommandStateObserver::removeObservedCommand(Command* command) {
    // Erase-remove drops every occurrence, so a command added twice leaves with one call.
    m_observedCommands.erase(std::remove(m_observedCommands.begin(), m_observedCommands.end(), command),
                             m_observedCommands.end());
}

void CommandStateObserver::removeFromObservedCommands() {
    // Over a copy: each detach takes the command off our own list.
    const std::vector<Command*> observed = m_observedCommands;
    for (Command* command : observed) command->detach(this);
}
