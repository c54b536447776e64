#pragma once
// The base of everything that follows the state of commands (the toolbars
// keep their buttons' enabled and checked states in step through it).
//
// The relation is set up from the command's side (Command::attach) and may
// be ended from either: Command::detach or the command's destruction, or
// removeFromObservedCommands or the observer's destruction. Both lists stay
// consistent, so neither side ever holds a pointer to a destroyed partner.

#include <QObject>

#include <string>
#include <vector>

class Command;

class CommandStateObserver : public QObject {
public:
    CommandStateObserver();
    // Detaches from every observed command.
    ~CommandStateObserver() override;

    // Called by Command::attach; the same command may stand twice.
    void addObservedCommand(Command* command);
    // Removes every occurrence; called by Command::detach and by a command
    // that is destroyed.
    void removeObservedCommand(Command* command);
    void removeFromObservedCommands();
    const std::vector<Command*>& getObservedCommands() const { return m_observedCommands; }

    // Called by Command::notifyStateChanged of every command the observer
    // is attached to.
    virtual void notifyCommandStateChanged(const std::string& commandName) = 0;

private:
    std::vector<Command*> m_observedCommands;
};
