#pragma once
// "FileOpenFromDir": the open dialog started in a given folder; the
// chosen file is opened after the current case may close. Only clones run:
// they take the folder (a STRING) and keep it with "\" separators.

#include "app/CommandHandler/Command.h"

class CommandFileOpenFromDir : public Command {
    Q_OBJECT

public:
    explicit CommandFileOpenFromDir(const std::string& name = "FileOpenFromDir");
    bool isExecutable() const override { return !m_busy && !m_folder.empty(); }
    bool isClonable() const override { return true; }
    // 0 while its dialog is open.
    int getState() const override { return m_busy ? 0 : 1; }
    Command* clone(std::string newName, DataType* parameters) override;
    bool parametrize(DataType* parameters) override;
    std::string getDescription() const override;
    std::string getParameters() const override;
    // False when the folder is missing or the dialog cancelled; true once a
    // file was chosen, whether or not it opened.
    bool execute() override;

    const std::string& getFolder() const { return m_folder; }

private:
    std::string m_folder;
    bool m_busy = false;
};
