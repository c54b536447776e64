#pragma once
// The overview moves through the topics as through a book: one node back or
// forward, up out of the topic, and back to the last dialog shown. Back and
// forward take the neighbour afresh at every call and answer true even when
// the move is refused; up and back forward to the step commands by name, so
// they follow the navigation's life.

#include "app/CommandHandler/Command.h"
#include "app/Navigation/ForwardingCommand.h"

class cNavMan;

class CommandOverviewBack : public Command {
public:
    // The manager outlives the command (the application removes its
    // commands first).
    explicit CommandOverviewBack(cNavMan* manager);

    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};

class CommandOverviewNext : public Command {
public:
    explicit CommandOverviewNext(cNavMan* manager);

    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};

class CommandOverviewExit : public CommandForwardByName {
public:
    CommandOverviewExit();
    std::string getDescription() const override;
};

class CommandOverviewLastWin : public CommandForwardByName {
public:
    CommandOverviewLastWin();
    std::string getDescription() const override;
};
