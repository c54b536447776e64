/*
 * Keeps owned Command pointers in a hash map keyed by name. The singleton is built on the first
 * theInstance call, with NOOP already registered. addCommand replaces a same-named command by
 * deleting it first, removeCommand erases before deleting, and both bump the shared edit count.
 * Every listing goes through namesWhere, which returns a sorted copy of the names, so callers may
 * remove commands while looping over it.
 */
#include "app/CommandHandler/CommandRegistry.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandNOOP.h"
#include "app/CommandHandler/CommandTrace.h"
#include "app/CommandHandler/CommandWarning.h"
#include "base/UserMessage.h"

#include <algorithm>
#include <memory>

CommandRegistry* CommandRegistry::theInstance() {
    static CommandRegistry instance;
    return &instance;
}

CommandRegistry::CommandRegistry() { addCommand(new CommandNOOP); }

CommandRegistry::~CommandRegistry() {
    // The names are a copy, so removing each command during the loop leaves the loop unaffected.
    for (const std::string& name : getCommandList()) removeCommand(name);
}

bool CommandRegistry::addCommand(Command* command) {
    if (!command) {
        showCommandWarning("#ERROR in addCommand(): Kein Command Objekt");
        return false;
    }
    const std::string& name = command->getName();
    if (name.empty()) {
        showCommandWarning("#ERROR in addCommand(): Kein Command Name");
        return false;
    }
    const auto registered = m_commands.find(name);
    if (registered != m_commands.end()) {
        // Registered twice, the object would be deleted under its caller.
        if (registered->second == command) return true;
        CommandHost::current().destroyStartWindow();
        cStringMessage replaced("addCommand(): Command \"%s\" existiert schon, alte Version wird ersetzt.");
        replaced << name;
        traceCommand(replaced.GetMessage());
        // Needed before emplace: emplace does not overwrite an existing key, so without the
        // removal the new command would not be inserted and nothing would own it.
        removeCommand(name);
    }
    m_commands.emplace(name, command);
    ++s_edits;
    return true;
}

unsigned long CommandRegistry::s_edits = 0;

Command* CommandRegistry::getCommand(const std::string& name) const {
    const auto found = m_commands.find(name);
    return found == m_commands.end() ? nullptr : found->second;
}

bool CommandRegistry::holds(const Command* command) const {
    // Null is never held, and a different object registered under the same name answers false.
    return command && getCommand(command->getName()) == command;
}

bool CommandRegistry::removeCommand(const std::string& name) {
    const auto found = m_commands.find(name);
    if (found == m_commands.end()) return false;
    // Out of the registry before it is deleted, so a destructor that asks
    // the registry finds it consistent.
    const std::unique_ptr<Command> command(found->second);
    m_commands.erase(found);
    ++s_edits;
    return true;
}

bool CommandRegistry::removeCommands(const std::string& plugInName) {
    if (plugInName.empty()) return false;
    // The names are gathered first, so the map is not changed while it is being walked.
    for (const std::string& name :
         namesWhere([&plugInName](const Command& command) { return command.getPlugInName() == plugInName; }))
        removeCommand(name);
    return true;
}

std::vector<std::string> CommandRegistry::getCommandList() const {
    return namesWhere([](const Command&) { return true; });
}

template <typename Pick>
std::vector<std::string> CommandRegistry::namesWhere(Pick pick) const {
    std::vector<std::string> names;
    for (const auto& entry : m_commands)
        if (pick(*entry.second)) names.push_back(entry.first);
    // std::string's operator< compares bytes, which gives the "Z" before "a" order.
    std::sort(names.begin(), names.end());
    return names;
}
