#pragma once
// The developers' commands that open the command caller window: each run
// of "ShowCommandCallerDlg" opens a further, non-modal window over the main
// window. "ShowTestCallerDlg" stands beside it, always executable, and does
// nothing.

#include "app/CommandHandler/Command.h"

class CommandShowCallerDlg : public Command {
public:
    CommandShowCallerDlg();
    bool isExecutable() const override;
    std::string getDescription() const override;
    // Opens a new window; true.
    bool execute() override;
};

class CommandShowTestCallerDlg : public Command {
public:
    CommandShowTestCallerDlg();
    bool isExecutable() const override;
    std::string getDescription() const override;
    // Does nothing; false.
    bool execute() override;
};
