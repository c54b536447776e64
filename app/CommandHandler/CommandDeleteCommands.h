#pragma once
// Deletes commands that nobody owns once they have run. The one-shot idiom:
// post to the command queue the command made for one run and then a new
// CommandDeleteCommands holding it; the queue runs the command when it is
// executable and drops it otherwise, and the clean-up then deletes it and
// itself. Never registered; a new one for every use.
//
// Only what is safe to delete is deleted: an entry that is gone already, a
// repeat, the clean-up command itself and any command the registry holds
// are skipped.

#include "app/CommandHandler/Command.h"

#include <QPointer>
#include <QVarLengthArray>

class CommandDeleteCommands : public Command {
public:
    CommandDeleteCommands();

    void addCommand(Command* command);

    bool isExecutable() const override;
    std::string getDescription() const override;
    // Deletes the listed commands, then itself; true.
    bool execute() override;

private:
    // As a rule one command: kept inside the object.
    QVarLengthArray<QPointer<Command>, 1> m_commands;
};
