#pragma once
// "FileDialog": a file dialog the data model describes (operation, title,
// filter, default suffix and start folder below the definition node),
// writing the chosen file into the target node. Only clones run: they take
// a container of the two node paths (definition, target).

#include "app/CommandHandler/Command.h"

class CommandFileDialog : public Command {
    Q_OBJECT

public:
    explicit CommandFileDialog(const std::string& name = "FileDialog");
    bool isExecutable() const override { return !m_busy && !m_definitionPath.empty() && !m_targetPath.empty(); }
    bool isClonable() const override { return true; }
    int getState() const override { return m_busy ? 0 : 1; }
    Command* clone(std::string newName, DataType* parameters) override;
    bool parametrize(DataType* parameters) override;
    std::string getDescription() const override;
    std::string getParameters() const override;
    // True when a file was chosen and written into the target node.
    bool execute() override;

private:
    std::string m_definitionPath;
    std::string m_targetPath;
    bool m_busy = false;
};
