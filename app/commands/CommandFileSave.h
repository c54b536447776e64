#pragma once
// "FileSave": saves the changed case under its name (a case without one, or
// taken over, asks for it); runs only while the case is changed.

#include "app/CommandHandler/Command.h"

class CommandFileSave : public Command {
    Q_OBJECT

public:
    CommandFileSave();
    bool isExecutable() const override;
    std::string getDescription() const override;
    // The toolbar button's help, active or inactive.
    std::string getWhatsThis() const override;
    bool execute() override;
};
