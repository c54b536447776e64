#pragma once
// "CommandList": runs several commands as one. Clones of the registered
// list are made from a parameter value that names the commands to run and
// the parameters to give them:
//
//   a CONTAINER of elements, each
//   - a STRING: a registered command, run itself;
//   - a CONTAINER whose first element is a STRING naming a registered
//     command: alone, the command itself; followed by STRINGs holding
//     expressions, a clone of the command named after it with "_cloned",
//     made with the value of the one expression or an ARRAY of the values
//     of several (an expression without a value gives its own text);
//   - anything else: skipped, as are unknown names and refused clones.
//
// The expressions are evaluated once, when the list is parametrized. The
// list owns the clones it made and deletes them with itself; it owns no
// other entry. An entry deleted elsewhere reads as null: it is skipped and
// keeps the list from being executable.

#include "app/CommandHandler/Command.h"

#include <QPointer>

#include <vector>

class CommandCommandList : public Command {
public:
    // The registered prototype "CommandList".
    CommandCommandList();
    CommandCommandList(const std::string& name, const std::string& description);

    // A null command is ignored. Nothing reads the flagged entries; the
    // flag is kept for the callers that pass it.
    void addCommand(Command* command, bool flag);
    // Appends the registered command of that name, without the flag; false
    // when none is registered (nothing appended).
    bool addCommand(std::string commandName, bool flag);

    // True when every entry is there and executable; true when empty.
    bool isExecutable() const override;
    bool isClonable() const override;
    // A list named so, described "Liste von Commands", filled by its
    // parametrize; null for parameters that are not a container. A head of
    // a sub-list or an expression that is not a STRING throws DMException.
    Command* clone(std::string newName, DataType* parameters) override;
    // Appends the entries the parameters describe (see above); false, the
    // list unchanged, for parameters that are not a container. Throws
    // DMException ("Aktueller Typ ist kein STRING sondern ...") for a
    // sub-list head or expression that is not a STRING; the entries
    // appended before stay.
    bool parametrize(DataType* parameters) override;
    std::string getDescription() const override;
    // Runs every entry that is there and executable, in order; true unless
    // one of them answered false. A false answer does not stop the others.
    bool execute() override;

    std::vector<Command*> getEntries() const;

private:
    void appendSubList(const DataType& subList);

    std::vector<QPointer<Command>> m_entries;
    std::vector<QPointer<Command>> m_flaggedEntries;
    std::string m_description;
};
