/*
 * Passes isExecutable and execute on to the command registered under m_target, looked up afresh on
 * each call, so a registration or removal after construction takes effect at once.
 */
#include "app/Navigation/ForwardingCommand.h"

#include "app/CommandHandler/CommandRegistry.h"

CommandForwardByName::CommandForwardByName(const std::string& name, const std::string& plugInName,
                                           const std::string& target)
    : Command(name, plugInName), m_target(target) {}

bool CommandForwardByName::isExecutable() const {
    const Command* target = CommandRegistry::theInstance()->getCommand(m_target);
    return target && target->isExecutable();
}

bool CommandForwardByName::execute() {
    Command* target = CommandRegistry::theInstance()->getCommand(m_target);
    return target ? target->execute() : false;
}
