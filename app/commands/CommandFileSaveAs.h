#pragma once
// "FileSaveAs": saves the case under a name asked for in the save dialog.

#include "app/CommandHandler/Command.h"

class CommandFileSaveAs : public Command {
    Q_OBJECT

public:
    CommandFileSaveAs();
    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;
};
