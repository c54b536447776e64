#pragma once

#include "app/CommandHandler/Command.h"

#include <string>

// Runs another registered command, looked up at every call; not executable
// and answering false while that command is missing.
class CommandForwardByName : public Command {
public:
    bool isExecutable() const override;
    bool execute() override;

protected:
    CommandForwardByName(const std::string& name, const std::string& plugInName, const std::string& target);

private:
    std::string m_target;
};
