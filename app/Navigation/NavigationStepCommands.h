#pragma once
// The commands that move the active topic by one step: to the first child,
// the next dialog, the next or previous sibling, up to the parent topic,
// back and forward in the history, and up or down to the next topic the
// navigator filter accepts. Menus, keys and toolbars reach them by name.

#include "app/CommandHandler/Command.h"
#include "base/RefCounted.h"

#include <string>

class Navigation;
class cNavMan;
class cTDLNode;

// One step in the tree: the dialog on screen must let go, the tree is
// brought up to date ("RefreshNavTree"), then the target is chosen and
// reached. Answers true once it tried to go, even when Goto refused.
class CommandNavTreeStep : public Command {
public:
    bool isExecutable() const override;
    bool execute() override;

protected:
    using Target = cRef<cTDLNode> (Navigation::*)();
    // `validate`: whether the validations of the dialog being left are
    // asked.
    CommandNavTreeStep(const std::string& name, Navigation* navigation, Target target, bool validate);

    Navigation* m_navigation;

private:
    Target m_target;
    bool m_validate;
};

class CommandNavChild : public CommandNavTreeStep {
public:
    explicit CommandNavChild(Navigation* navigation);
    std::string getDescription() const override;
};

class CommandNavNextNode : public CommandNavTreeStep {
public:
    explicit CommandNavNextNode(Navigation* navigation);
    std::string getDescription() const override;
};

// Moves on even when the dialog's validations would keep the user.
class CommandNavNextSibling : public CommandNavTreeStep {
public:
    explicit CommandNavNextSibling(Navigation* navigation);
    std::string getDescription() const override;
};

class CommandNavPreviousSibling : public CommandNavTreeStep {
public:
    explicit CommandNavPreviousSibling(Navigation* navigation);
    std::string getDescription() const override;
};

// The dialog toolbar's button for leaving the topic.
class CommandNavParent : public CommandNavTreeStep {
public:
    explicit CommandNavParent(Navigation* navigation);
    std::string getDescription() const override;
    // The inactive key while there is no parent topic.
    std::string getWhatsThis() const override;
};

// A step of some entries through the history (1 unless a clone was made
// with another count). Parameters "INT AnzahlSchritte"; a container value
// keeps the count.
class CommandNavHistoryStep : public Command {
    Q_OBJECT

public:
    bool isClonable() const override { return true; }
    bool parametrize(DataType* parameters) override;
    std::string getParameters() const override;
    bool execute() override;
    // Invokable, so the main window's history popups reach it by name.
    Q_INVOKABLE virtual bool execute(int steps) = 0;

    int getStepCount() const { return m_steps; }

protected:
    CommandNavHistoryStep(const std::string& name, Navigation* navigation);

    Navigation* m_navigation;
    int m_steps = 1;
};

class CommandNavHistoryBack : public CommandNavHistoryStep {
    Q_OBJECT

public:
    explicit CommandNavHistoryBack(Navigation* navigation);
    CommandNavHistoryBack(Navigation* navigation, const std::string& name);

    bool isExecutable() const override;
    Command* clone(std::string newName, DataType* parameters) override;
    std::string getDescription() const override;
    bool execute(int steps) override;
    using CommandNavHistoryStep::execute;
};

class CommandNavHistoryForward : public CommandNavHistoryStep {
    Q_OBJECT

public:
    explicit CommandNavHistoryForward(Navigation* navigation);
    CommandNavHistoryForward(Navigation* navigation, const std::string& name);

    bool isExecutable() const override;
    Command* clone(std::string newName, DataType* parameters) override;
    std::string getDescription() const override;
    bool execute(int steps) override;
    using CommandNavHistoryStep::execute;
};

// The next topic up or down that the navigator filter accepts; when there
// is none the user is told so.
class CommandNavFilterSearch : public Command {
public:
    bool isExecutable() const override { return true; }
    bool execute() override;

protected:
    using Search = void (cNavMan::*)(unsigned short);
    CommandNavFilterSearch(const std::string& name, cNavMan* manager, Search search);

private:
    cNavMan* m_manager;
    Search m_search;
};

class CommandNavSearchUp : public CommandNavFilterSearch {
public:
    explicit CommandNavSearchUp(cNavMan* manager);
    std::string getDescription() const override;
};

class CommandNavSearchDown : public CommandNavFilterSearch {
public:
    explicit CommandNavSearchDown(cNavMan* manager);
    std::string getDescription() const override;
};
