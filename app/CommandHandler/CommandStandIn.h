#pragma once
// Holds the place of a built-in command whose subsystem the program does
// not have yet: registered under the command's name and group with the
// arguments its own class will be made with, so menus, toolbars, the
// content's command clones and links find the name. It is never
// executable; run anyway, it does nothing, says so in the trace and answers
// false. Its clones hold the place of the clone under the new name.

#include "app/CommandHandler/Command.h"

#include <string>
#include <vector>

class CommandStandIn : public Command {
public:
    // className: the class the command will be; arguments: what that class
    // is made with, as text (for a program to start, the program first).
    CommandStandIn(const std::string& name, const std::string& plugInName, const std::string& className,
                   std::vector<std::string> arguments = {});

    bool isExecutable() const override;
    bool isClonable() const override;
    Command* clone(std::string newName, DataType* parameters) override;
    // Keeps any value it is given (only its script text); false for none.
    bool parametrize(DataType* parameters) override;
    std::string getDescription() const override;
    bool execute() override;

    const std::string& getClassName() const { return m_className; }
    const std::vector<std::string>& getArguments() const { return m_arguments; }

private:
    std::string m_className;
    std::vector<std::string> m_arguments;
};
