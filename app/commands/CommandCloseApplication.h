#pragma once
// "CloseApplication": closes the main window as its close button would;
// the normal end asks about a changed case. Always reports success.

#include "app/CommandHandler/Command.h"

class CommandCloseApplication : public Command {
    Q_OBJECT

public:
    CommandCloseApplication();
    bool isExecutable() const override { return true; }
    int getState() const override { return 1; }
    std::string getDescription() const override;
    bool execute() override;
};
