#pragma once
// "FileNew": a new, empty tax case after the current one may close.

#include "app/CommandHandler/Command.h"

class CommandFileNew : public Command {
    Q_OBJECT

public:
    CommandFileNew();
    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;
};
