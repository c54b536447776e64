#pragma once
// "ExportCommands": writes every registered command with its names, texts
// and parameters into "<BASEDIR>/AllCommmands.csv", one line per command in
// name order, seven quoted fields separated by ";", and tells the user
// where the list went or that it could not be written. Developers read the
// list, so quotes and semicolons inside a field stay as they are; a line
// break becomes "|" so a command keeps to one line. Texts are
// Windows-1252.

#include "app/CommandHandler/Command.h"

#include <string>

class CommandExportCommands : public Command {
public:
    CommandExportCommands();

    bool isExecutable() const override;
    std::string getDescription() const override;
    // Writes the list and reports it; false after every run, so nothing
    // takes the export for a step that changed the case.
    bool execute() override;

    // The list's path with the directory symbol expanded; empty when the
    // symbol is not defined.
    static std::string exportPath();
    // The line of one command, line feed included.
    static std::string exportLine(const Command& command);
    // Writes the list of all registered commands over the file; the old
    // file stays when any step fails.
    static bool exportTo(const std::string& path);
};
