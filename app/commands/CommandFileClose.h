#pragma once
// "FileClose": the current case gives way to a new one ("FileNew"); the
// partner edition hands back to its platform ("PMVBackToPlatform") when
// that command is there. Always reports success.

#include "app/CommandHandler/Command.h"

class CommandFileClose : public Command {
    Q_OBJECT

public:
    CommandFileClose();
    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;
};
