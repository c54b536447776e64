#pragma once
// "FileSaveAsBackup": writes a copy of the case, without asking anything,
// to the file the expression yields, creating its folders. Since tax data
// may shape that name, only an absolute name without a ".." component is
// written.

#include "app/commands/ExpressionFileCommand.h"

class CommandFileSaveAsBackup : public ExpressionFileCommand {
    Q_OBJECT

public:
    explicit CommandFileSaveAsBackup(const std::string& name = "FileSaveAsBackup");
    std::string getDescription() const override;
    bool execute() override;

    // The name, symbols expanded, when it is absolute and climbs no folder;
    // empty otherwise.
    static std::string confinedFileName(const std::string& fileName);

protected:
    ExpressionFileCommand* makeEmpty(const std::string& name) const override;
};
