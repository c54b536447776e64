#pragma once
// The one place where the main program's commands live and are found by
// name. The application registers its built-in commands and the clones the
// content defines; the dialog engine, the navigation, the window layout and
// other subsystems register theirs under their own group ("plug-in") names
// and remove them group by group when they end.
//
// The registry owns every registered command and deletes it when it is
// replaced, removed, or when the registry ends. Names are compared byte for
// byte; where an order shows (the list of names, deleting a group or
// everything) it is byte order ("Z" before "a").

#include <string>
#include <unordered_map>
#include <vector>

class Command;

class CommandRegistry {
public:
    // The process's registry, made on the first call and destroyed at the
    // end of the process.
    static CommandRegistry* theInstance();

    // A registry that holds "NOOP" (group "App") and nothing else.
    CommandRegistry();
    // Deletes every command still registered, in name order.
    virtual ~CommandRegistry();

    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    // Takes the command over under its name. A null command or one without
    // a name is refused with a warning box (false; the caller keeps its
    // object). A command registered under the name already is deleted and
    // replaced (its observers learn it through removeObservedCommand).
    bool addCommand(Command* command);
    // Null for an empty or unknown name.
    Command* getCommand(const std::string& name) const;
    // Whether exactly this object is registered.
    bool holds(const Command* command) const;
    // Deletes the command; false for an empty or unknown name.
    bool removeCommand(const std::string& name);
    // Deletes every command of the group, in name order; false only for an
    // empty group name (nothing removed), true also when none matched.
    bool removeCommands(const std::string& plugInName);
    // The names of all registered commands, in byte order.
    std::vector<std::string> getCommandList() const;

    // Counts every command added or removed in any registry, so that a
    // command found before can be used again while the count stands.
    static unsigned long edits() { return s_edits; }

private:
    // The names of the commands the test picks, in byte order.
    template <typename Pick>
    std::vector<std::string> namesWhere(Pick pick) const;

    // Lookups by name are the hot path (every menu refresh, toolbar button
    // and queue post asks); the order matters only in the rare listings.
    std::unordered_map<std::string, Command*> m_commands;
    static unsigned long s_edits;
};
