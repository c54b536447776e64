#pragma once
// The commands that act on the navigator: the topic filter (shown by itself
// after a new tax file unless the user switched that off), clearing it,
// moving the keyboard focus between navigator and dialog, and the
// navigator's information bubbles.

#include "app/CommandHandler/Command.h"
#include "app/Core/ConfigurationHandle.h"
#include "app/Core/SystemEventObserver.h"

class CommandConfigureNavTree : public Command, public SystemEventObserver {
public:
    // Registers with the event bus for its lifetime.
    CommandConfigureNavTree();
    ~CommandConfigureNavTree() override;

    // The content has a topic filter and the window can show it.
    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;

    void notifyNewFileSuccess(TaxDocument* document) override;
    void notifyLoadFileSuccess(TaxDocument* document) override;
};

class CommandUnfilterNavTree : public Command {
public:
    CommandUnfilterNavTree();
    bool isExecutable() const override;
    std::string getDescription() const override;
    bool execute() override;
};

class CommandSetTreeFocus : public Command {
public:
    CommandSetTreeFocus();
    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;
};

// Never executable: menus show it as a check entry, checked (state 0)
// while the bubbles are on.
class CommandShowNavTreeBubble : public Command {
public:
    CommandShowNavTreeBubble();
    bool isExecutable() const override { return false; }
    int getState() const override;
    std::string getDescription() const override;
    bool execute() override;

private:
    cReadHandle<long> m_setting;
};
