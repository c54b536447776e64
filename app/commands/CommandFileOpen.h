#pragma once
// "FileOpen": opens the named tax file, or the one chosen in the open
// dialog when no name is given; the current case is offered for saving
// before any dialog. Clones take the file name (a STRING).

#include "app/CommandHandler/Command.h"

class CommandFileOpen : public Command {
    Q_OBJECT

public:
    explicit CommandFileOpen(const std::string& name = "FileOpen");
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override;
    bool parametrize(DataType* parameters) override;
    std::string getDescription() const override;
    std::string getParameters() const override;
    bool execute() override;

    const std::string& getFileName() const { return m_fileName; }

private:
    std::string m_fileName;
};
