#pragma once
// "FileSaveAsCopy": writes a copy of the case to a file chosen in the save
// dialog, which the expression's file name presets; the case keeps its own
// name and stays current.

#include "app/commands/ExpressionFileCommand.h"

class CommandFileSaveAsCopy : public ExpressionFileCommand {
    Q_OBJECT

public:
    explicit CommandFileSaveAsCopy(const std::string& name = "FileSaveAsCopy");
    std::string getDescription() const override;
    // False when the expression yields no STRING, the dialog is cancelled or
    // the copy fails.
    bool execute() override;

    static const char* const cCaption;

protected:
    ExpressionFileCommand* makeEmpty(const std::string& name) const override;
};
