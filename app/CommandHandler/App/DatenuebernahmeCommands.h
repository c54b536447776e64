#pragma once
// The data take-over commands of the group "App": "CallImportScript" runs
// a compiled take-over script (".cnb", named relative to the program
// folder) on the open case, its clones fix the script and then a
// parameter; "DatenuebernahmeAssi" opens and closes the assistant that
// explains the take-over; "IDU_Starten" takes an earlier year's case over
// into a new case with "ddf/Alles.cnb" and makes it current.
//
// Script names come from the content, the command registry and help
// links: a name that is absolute, has a ".." part or leads out of the
// program folder is refused as an unreadable script. Texts are
// Windows-1252. GUI thread only.

#include "app/CommandHandler/Command.h"
#include "datamodel/values/DataType.h"

#include <string>

class CommandInteraktiveDatenuebernahme;

// The script of the full take-over, relative to the program folder.
extern const char* const cConvertScript;
// Where a successful take-over proposes the new case's file.
extern const char* const cszConvertNewFileNamePath;

class CommandCallImportScript : public Command {
public:
    // The base command: no script, not executable.
    CommandCallImportScript();
    CommandCallImportScript(const std::string& name, const std::string& scriptName);

    bool isExecutable() const override { return !m_running && !m_scriptName.empty(); }
    int getState() const override { return m_running ? 0 : 1; }
    bool isClonable() const override { return true; }
    std::string getDescription() const override;
    std::string getParameters() const override;
    // The script parameter in script notation; "" without one.
    std::string getParameterValues() const override;
    // Without a script the value's text becomes the script, else the value
    // the script parameter. False for no value; else whether there is a
    // script now.
    bool parametrize(DataType* value) override;
    Command* clone(std::string name, DataType* value) override;
    // The script's answer; an error text of the script shows in a warning
    // box.
    bool execute() override;

    const std::string& getScriptName() const { return m_scriptName; }
    const DataType& getScriptParameter() const { return m_scriptParameter; }
    // The script's file below the program folder; empty for a name that
    // would leave it.
    static std::string scriptPath(const std::string& scriptName);

private:
    bool m_running = false;
    std::string m_scriptName;
    DataType m_scriptParameter;
};

class CommandDatenuebernahmeAssi : public Command {
public:
    CommandDatenuebernahmeAssi();

    bool isExecutable() const override { return true; }
    // 0 while its assistant is open.
    int getState() const override;
    std::string getDescription() const override;
    // Opens the assistant, or closes the one it opened; true.
    bool execute() override;

    void ShowConvertAssi();
    void CloseConvertAssi();

private:
    int m_assistentId = -1;
};

class CommandIDU_Starten : public Command {
public:
    // The interactive take-over is not owned.
    explicit CommandIDU_Starten(CommandInteraktiveDatenuebernahme* idu);
    CommandIDU_Starten(const std::string& name, CommandInteraktiveDatenuebernahme* idu);

    bool isExecutable() const override;
    int getState() const override;
    bool isClonable() const override { return true; }
    std::string getDescription() const override;
    std::string getParameters() const override;
    // Only a STRING: the earlier year's file.
    bool parametrize(DataType* value) override;
    Command* clone(std::string name, DataType* value) override;
    // False when the user keeps the current case or the take-over failed
    // (the proposed name then empty); true with the new case current.
    bool execute() override;

    const std::string& getFileName() const { return m_fileName; }

private:
    std::string m_fileName;
    CommandInteraktiveDatenuebernahme* m_idu;
};
