#pragma once
// A command: a named operation of the main program that says whether it can
// run now, what state it is in, what it is called and what it expects, and
// that runs on request. Menus, toolbars, accelerators, the content's
// hyperlinks and the navigation find commands by name in the registry and
// never know their classes.
//
// State values: 1 is the normal state, 0 the "on" state (a window the
// command toggles is shown, a job it started still runs); menus and toolbars
// show 0 as checked and enable an entry exactly when isExecutable() holds.
//
// A registered command belongs to the registry. Every other command (a
// clone made for one run, the members of a command list) belongs to whoever
// made it. Texts are Windows-1252; names compare byte for byte.

#include <QObject>

#include <string>
#include <vector>

class CommandStateObserver;
class DataType;

class Command : public QObject {
    Q_OBJECT

public:
    // Stands for an absent description, parameter signature or parameter
    // value.
    static const std::string NO_PARAM_VALUES;

    // A command without a name cannot be registered.
    Command();
    Command(const std::string& name, const std::string& plugInName);
    // Tells every attached observer to forget the command.
    ~Command() override;

    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    virtual bool isExecutable() const = 0;
    virtual bool isClonable() const;
    // Whether a menu entry bound to the command shows when the entry itself
    // says nothing about its visibility.
    virtual bool isVisible() const;
    virtual int getState() const;
    // A new, unregistered command of the same kind under the new name, made
    // with the parameters; null when the command makes no clones or refuses
    // the parameters. The caller owns the clone.
    virtual Command* clone(std::string newName, DataType* parameters);
    // Takes the parameters over; false, and nothing changed, for a value of
    // the wrong kind or shape.
    virtual bool parametrize(DataType* parameters);
    // Name, group, executability and clonability, a rule, then the
    // command's section of the help file; lines end in CR LF.
    virtual std::string help();
    virtual std::string getDescription() const;
    // Empty unless the menu caption changes with the state (undo and redo
    // name their step).
    virtual std::string getCaption() const;
    // The parameter signature, such as "STRING DateiName".
    virtual std::string getParameters() const;
    // The script text of the parameters a clone was made with.
    virtual std::string getParameterValues() const;
    virtual std::string getWhatsThis() const;
    virtual void setWhatsThis(const std::string& key);

public slots:
    // Runs the command; true when it has finished. The one slot of the
    // class, so a menu entry's action can be connected to it directly.
    virtual bool execute() = 0;

public:
    // The first step of notifyStateChanged, for commands that react to
    // their own state change.
    virtual void onNotifyStateChanged();

    const std::string& getName() const { return m_name; }
    const std::string& getPlugInName() const { return m_plugInName; }
    // For a clone, the name of the command it was cloned from; else empty.
    const std::string& getBaseCommandName() const { return m_baseCommandName; }

    // The observer relation is set up from the command's side; the same
    // observer may be attached twice and is then told twice.
    void attach(CommandStateObserver* observer);
    // Removes every occurrence of the observer.
    void detach(CommandStateObserver* observer);
    // Called by whoever changes what the state, executability or caption
    // depend on. An observer must not attach to or detach from this command
    // while it is being told.
    void notifyStateChanged();
    // Tells every attached observer to forget the command; the command's
    // own list is left as it is.
    void removeFromObservers();
    const std::vector<CommandStateObserver*>& getObservers() const { return m_observers; }

    // The command's section of "CommandsHelp.txt" in the application
    // folder; a single blank when there is none.
    std::string readHelpFromFile() const;

protected:
    // What every parametrize keeps of a value it accepted: its script text.
    void setParameterValues(const DataType& parameters);
    // The cloning convention: the fresh command takes the parameters; on
    // success it remembers this command as its base and is handed to the
    // caller, otherwise it is deleted and the result is null. Exceptions of
    // parametrize pass on, the fresh command deleted.
    Command* completeClone(Command* fresh, DataType* parameters) const;

private:
    std::string m_name;
    std::string m_baseCommandName;
    std::string m_plugInName;
    std::string m_parameterValues;
    std::string m_whatsThis;
    std::vector<CommandStateObserver*> m_observers;
};
