#pragma once
// Commands for the tests of the action model: their executability, state,
// caption and answer are the test's; they count their runs. All belong to
// the group "Test", which the fixtures remove.

#include "app/ApplicationControl/CommandShowMenu.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "datamodel/values/DataType.h"

#include <string>
#include <vector>

namespace menutest {

inline const std::string kGroup = "Test";

class TestCommand : public Command {
public:
    explicit TestCommand(const std::string& name) : Command(name, kGroup) {}

    bool isExecutable() const override { return executable; }
    bool isVisible() const override { return visible; }
    int getState() const override { return state; }
    std::string getCaption() const override { return caption; }
    bool execute() override {
        ++runs;
        return answer;
    }

    bool executable = true;
    bool visible = true;
    bool answer = true;
    int state = 1;
    std::string caption;
    int runs = 0;
};

// Takes any valid value and keeps it, like the commands that open an
// address.
class ClonableCommand : public TestCommand {
public:
    using TestCommand::TestCommand;

    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override {
        return completeClone(new ClonableCommand(newName), parameters);
    }
    bool parametrize(DataType* parameters) override {
        if (!parameters || !parameters->valid()) return false;
        parameter = *parameters;
        setParameterValues(*parameters);
        return true;
    }

    DataType parameter;
};

// Registers a command of that kind; the registry owns it.
template <class Kind = TestCommand>
Kind* registerCommand(const std::string& name) {
    auto* command = new Kind(name);
    CommandRegistry::theInstance()->addCommand(command);
    return command;
}

// "ShowMainMenu" and "ShowDatenuebernahmeMenu" for the window, as the main
// window registers them.
inline void registerMenuCommands(CommandRegistry& registry, const std::string& group, QMainWindow* window) {
    registry.addCommand(new CommandShowMenu("ShowMainMenu", group, "MainMenu", 25000, true, window));
    registry.addCommand(new CommandShowMenu("ShowDatenuebernahmeMenu", group, "UebernahmeMenu", 25800, false, window));
}

// The navigation's history commands as the main window finds them: by
// name, with a step count through the slot execute(int).
class HistoryCommand : public TestCommand {
    Q_OBJECT

public:
    using TestCommand::TestCommand;
    using TestCommand::execute;

public slots:
    bool execute(int steps) {
        this->steps.push_back(steps);
        return true;
    }

public:
    std::vector<int> steps;
};

class CommandNavHistoryBack : public HistoryCommand {
    Q_OBJECT

public:
    CommandNavHistoryBack() : HistoryCommand("NavHistoryBack") {}
};

class CommandNavHistoryForward : public HistoryCommand {
    Q_OBJECT

public:
    CommandNavHistoryForward() : HistoryCommand("NavHistoryForward") {}
};

}  // namespace menutest
