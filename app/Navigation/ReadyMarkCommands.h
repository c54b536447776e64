#pragma once
// The user's ready marks on the dialog on screen: ready ("fertig"), not
// ready ("unfertig"), or none. Choosing the mark the dialog already has
// removes it. The dialog toolbar makes and registers these commands and
// shows the first two as checked while the mark is set. Without an active
// topic all three are enabled, shown checked, and do nothing (false).

#include "app/CommandHandler/Command.h"
#include "app/Navigation/TDLNodeState.h"

#include <memory>
#include <string>
#include <vector>

class cTDLNode;

class CommandNavReadyMark : public Command {
public:
    bool isExecutable() const override { return true; }
    // 0 (checked) while the command's own test fails, and without a topic.
    int getState() const override;
    bool execute() override;

protected:
    CommandNavReadyMark(const std::string& name, const std::string& group);

    // The command's test on the active topic's own mark.
    virtual bool test(cTDLNodeState::ReadyMark mark) const = 0;
    // What the command does to the topic when the test holds.
    virtual void act(cTDLNode& node, bool testHolds) = 0;
};

class CommandNavMarkCurrentNodeReady : public CommandNavReadyMark {
public:
    CommandNavMarkCurrentNodeReady();
    std::string getDescription() const override;

private:
    bool test(cTDLNodeState::ReadyMark mark) const override;
    void act(cTDLNode& node, bool notReady) override;
};

class CommandNavMarkCurrentNodeNotReady : public CommandNavReadyMark {
public:
    CommandNavMarkCurrentNodeNotReady();
    std::string getDescription() const override;

private:
    bool test(cTDLNodeState::ReadyMark mark) const override;
    void act(cTDLNode& node, bool notMarkedNotReady) override;
};

class CommandNavUnMarkCurrentNode : public CommandNavReadyMark {
public:
    CommandNavUnMarkCurrentNode();
    std::string getDescription() const override;

private:
    bool test(cTDLNodeState::ReadyMark mark) const override;
    void act(cTDLNode& node, bool marked) override;
};

// The three in the dialog toolbar's order, for whoever registers them.
std::vector<std::unique_ptr<Command>> createReadyMarkCommands();
