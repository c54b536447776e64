#pragma once
// "FileSaveByName": saves the case under a given (absolute) file name,
// optionally confirmed in the save dialog. Clones take a container of the
// name (a STRING, kept with "\" separators) and whether to show the dialog
// (a BOOL). A refused dialog leaves the case with the name it had.

#include "app/CommandHandler/Command.h"

class CommandFileSaveByName : public Command {
    Q_OBJECT

public:
    explicit CommandFileSaveByName(const std::string& name = "FileSaveByName");
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override;
    bool parametrize(DataType* parameters) override;
    std::string getDescription() const override;
    std::string getParameters() const override;
    bool execute() override;

    const std::string& getFileName() const { return m_fileName; }
    bool getShowDialog() const { return m_showDialog; }

private:
    std::string m_fileName;
    bool m_showDialog = false;
};
