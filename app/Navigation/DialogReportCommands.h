#pragma once
// Searches over every dialog the tree can show for the open tax file: the
// open validations for the tax checker, and the developers' reports of the
// run-time errors of the dialogs' expressions and of the expressions that
// depend on editable controls. The dialog engine examines each visible and
// available node. The validations land in the data model's inspector
// table; a report lands in the program folder, and when one was written,
// the user learns where and the source editor of the settings opens it.

#include "app/CommandHandler/Command.h"

#include <functional>
#include <string>
#include <vector>

class cNavMan;
class cTDLNode;
class DialogInterface;

// Starts a program with its arguments, each passed on as one argument,
// without a shell; false when it cannot be started. Tests install a
// recorder.
class EditorLauncher {
public:
    using Launch = std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
    static bool start(const std::string& program, const std::vector<std::string>& arguments);
    // An empty launcher restores the real one.
    static void setLauncher(Launch launch);
};

class CommandDialogReport : public Command {
public:
    bool isExecutable() const override { return true; }
    // Throws xWzqMessageExc when the editor cannot be started; the report
    // stays.
    bool execute() override;

    std::string reportPath() const;

protected:
    using Examine = void (DialogInterface::*)(cTDLNode*);
    CommandDialogReport(const std::string& name, cNavMan* manager, const char* fileName, Examine examine,
                        const char* savedMessage);

private:
    cNavMan* m_manager;
    const char* m_fileName;
    Examine m_examine;
    const char* m_savedMessage;
};

// Collects the open validations of every dialog afresh into the inspector
// table: a second run gives the same table. Without the table (content
// that has no tax checker) there is nothing to collect.
class CommandSearchValidations : public Command {
public:
    explicit CommandSearchValidations(cNavMan* manager);

    bool isExecutable() const override { return true; }
    std::string getDescription() const override;
    bool execute() override;

private:
    cNavMan* m_manager;
};

class CommandSearchDialogErrors : public CommandDialogReport {
public:
    explicit CommandSearchDialogErrors(cNavMan* manager);
    std::string getDescription() const override;
};

class CommandSearchDialogDependencies : public CommandDialogReport {
public:
    explicit CommandSearchDialogDependencies(cNavMan* manager);
    std::string getDescription() const override;
};
