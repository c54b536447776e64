#pragma once
// The commands of the navigation manager, and the jump that the command
// queue runs for an asynchronous jump. Commands whose subsystem does not
// exist yet hold their place under their names and groups and are never
// executable.

#include "app/CommandHandler/Command.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class cNavMan;
namespace GotoNavigation {
class GotoRepresentation;
}

// Goes to its jump target through the program's navigation when run.
class CommandGotoDialog : public Command {
public:
    // Takes ownership of the target.
    CommandGotoDialog(GotoNavigation::GotoRepresentation* target, bool check);
    ~CommandGotoDialog() override;

    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;

    const GotoNavigation::GotoRepresentation& getTarget() const { return *m_target; }

private:
    std::unique_ptr<GotoNavigation::GotoRepresentation> m_target;
    bool m_check;
};

// A command that asks the manager whether it may run and what it does.
class CommandNavManCall : public Command {
public:
    CommandNavManCall(const std::string& name, const std::string& plugInName, std::function<bool()> executable,
                      std::function<bool()> run);

    bool isExecutable() const override;
    bool execute() override;

private:
    std::function<bool()> m_executable;
    std::function<bool()> m_run;
};

// The manager's nineteen commands in the order they are registered.
std::vector<Command*> createNavigationCommands(cNavMan& manager, const std::string& standardFile,
                                               const std::string& alternativeFile);
