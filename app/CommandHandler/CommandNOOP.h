#pragma once
// "NOOP": a command that does nothing. The registry holds it from the
// start, so the name always names a command.

#include "app/CommandHandler/Command.h"

class CommandNOOP : public Command {
public:
    CommandNOOP();

    bool isExecutable() const override;
    int getState() const override;
    std::string getDescription() const override;
    bool execute() override;
};
