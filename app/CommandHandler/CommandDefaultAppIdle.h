#pragma once
// "DefaultAppIdle": the idle command that does nothing.

#include "app/CommandHandler/Command.h"

class CommandDefaultAppIdle : public Command {
public:
    CommandDefaultAppIdle();

    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;
};
