#pragma once
// "SetPassword": asks for the case's new password, entered twice; an
// empty one removes the protection. The status bar's indicator follows.
// Reports success also when the user cancels.

#include "app/CommandHandler/Command.h"

class CommandSetPassword : public Command {
    Q_OBJECT

public:
    CommandSetPassword();
    bool isExecutable() const override { return true; }
    int getState() const override { return 1; }
    std::string getDescription() const override;
    bool execute() override;
};
