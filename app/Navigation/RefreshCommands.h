#pragma once
// The commands that bring the topic tree and the tax data behind it up to
// date: the tree refresh run before every step, the idle recomputation of
// the tax data, the full reload of the dialog on screen, loading another
// navigation-tree file, clearing the marks of data taken over from the
// previous year, and the two flags of the tax check.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandTimeSliced.h"

#include <string>

class Navigation;
class cNavMan;

// Records, captions, visibility and states of every topic, in one tree
// transaction, so observers hear of a change once, at the end.
class CommandRefreshNavTree : public Command {
public:
    explicit CommandRefreshNavTree(cNavMan* manager);
    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};

// Recomputes all tax data and builds the dialog on screen anew.
class CommandForceCompleteRefresh : public Command {
public:
    CommandForceCompleteRefresh();
    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;
};

// The application's idle command: recomputes the tax data that a change
// left dirty, one node at a time, in slices of 150 ms.
class CommandRefreshDM : public CommandTimeSliced {
public:
    CommandRefreshDM();
    std::string getDescription() const override;

protected:
    bool executeMacroCommand() override;
    void preExecute() override {}
    void postExecute() override {}
};

// Loads a navigation-tree file into the manager and rebuilds the tree.
// Without a file the command is disabled; its clones name the file
// (parameters "STRING ContainerName"). A file named by the content must lie
// in the program folder: a relative name without "..", or an absolute one
// below the folder.
class CommandLoadTDB : public Command {
public:
    CommandLoadTDB(const std::string& name, cNavMan& manager);
    // Made by the manager itself: the file is taken as it is.
    CommandLoadTDB(const std::string& name, cNavMan& manager, const std::string& fileName);

    bool isExecutable() const override { return m_executable; }
    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override;
    bool parametrize(DataType* parameters) override;
    std::string getParameters() const override;
    std::string getDescription() const override;
    bool execute() override;

    const std::string& getFileName() const { return m_fileName; }

private:
    cNavMan& m_manager;
    bool m_executable = false;
    std::string m_fileName;
};

// Turns every mark of data taken over from the previous year into plain
// data, in hidden and unusable branches too.
class CommandRemoveConvertFlag : public Command {
public:
    explicit CommandRemoveConvertFlag(Navigation* navigation);
    bool isExecutable() const override { return m_navigation != nullptr; }
    std::string getDescription() const override;
    bool execute() override;

private:
    Navigation* m_navigation;
};

class CommandUpdateTaxcheckData : public Command {
public:
    explicit CommandUpdateTaxcheckData(cNavMan* manager);
    bool isExecutable() const override { return m_manager != nullptr; }
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};
