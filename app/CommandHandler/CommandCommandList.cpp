/*
 * Runs a list of commands as one command, holding each entry as a QPointer so that an entry
 * deleted elsewhere turns null instead of dangling. Entries come from addCommand, by pointer or by
 * registered name, or from parametrize, which walks a container value and hands each sub-list to
 * appendSubList. That method looks the head up in the registry, evaluates the remaining
 * expressions through the current CommandHost, and makes the list the Qt parent of the clone it
 * builds. execute then runs the entries in insertion order.
 */
#include "app/CommandHandler/CommandCommandList.h"

#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "datamodel/values/DMContainerRep.h"
#include "datamodel/values/DMException.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <algorithm>

namespace {

const std::string& listPlugInName() {
    static const std::string name = "App";
    return name;
}

// A failed evaluation is INVALID, whatever host evaluates.
DataType evaluate(const std::string& expression) {
    try {
        return CommandHost::current().interpret(expression);
    } catch (const DMException&) {
        return DataType();
    }
}

}  // namespace

CommandCommandList::CommandCommandList()
    : CommandCommandList("CommandList", w1252("Führt eine Liste von Commands aus.")) {}

CommandCommandList::CommandCommandList(const std::string& name, const std::string& description)
    : Command(name, listPlugInName()), m_description(description) {}

// Duplicates are kept, so the same command added twice runs twice. A flagged command goes into
// both vectors, so the flag never keeps an entry out of the run.
void CommandCommandList::addCommand(Command* command, bool flag) {
    if (!command) return;
    m_entries.emplace_back(command);
    if (flag) m_flaggedEntries.emplace_back(command);
}

bool CommandCommandList::addCommand(std::string commandName, bool) {
    Command* command = CommandRegistry::theInstance()->getCommand(commandName);
    addCommand(command, false);
    return command != nullptr;
}

bool CommandCommandList::isExecutable() const {
    return std::all_of(m_entries.begin(), m_entries.end(),
                       [](const QPointer<Command>& entry) { return entry && entry->isExecutable(); });
}

bool CommandCommandList::isClonable() const { return true; }

Command* CommandCommandList::clone(std::string newName, DataType* parameters) {
    return completeClone(new CommandCommandList(newName, "Liste von Commands"), parameters);
}

// Container elements are indexed from 1. For {"FileSave", 5, {"Zoom","2"}}, FileSave is appended,
// 5 is skipped as neither STRING nor CONTAINER, and the sub-list goes to appendSubList. The value
// is recorded only after every element was handled, and not at all when false is returned.
bool CommandCommandList::parametrize(DataType* parameters) {
    if (!parameters || parameters->getType() != DataType::CONTAINER) return false;
    const DMContainerType elements = parameters->getContainer();
    for (unsigned i = 1; i <= elements.size(); ++i) {
        const DataType& element = elements.getConstRef(i);
        if (!element.valid()) continue;
        if (element.getType() == DataType::STRING)
            addCommand(element.getString(), false);
        else if (element.getType() == DataType::CONTAINER)
            appendSubList(element);
    }
    setParameterValues(*parameters);
    return true;
}

void CommandCommandList::appendSubList(const DataType& subList) {
    const DMContainerType elements = subList.getContainer();
    Command* named = CommandRegistry::theInstance()->getCommand(elements.getConstRef(1).getString());
    if (!named) return;
    if (elements.size() == 1) {
        addCommand(named, false);
        return;
    }
    // Example: {"Zoom","2","x+1"} gives count 2, so the clone "Zoom_cloned" gets an ARRAY of the
    // two values. {"Zoom","2"} gives count 1, and the clone gets that single value itself, not a
    // one-element array.
    const unsigned count = elements.size() - 1u;
    DMContainerType values(new DMContainerArray(static_cast<std::uint16_t>(count)));
    for (unsigned i = 1; i <= count; ++i) {
        const std::string expression = elements.getConstRef(i + 1).getString();
        const DataType value = evaluate(expression);
        values.getRef(i) = value.valid() ? value : DataType(expression);
    }
    DataType parameter = count == 1 ? values.getConstRef(1) : DataType(values);
    Command* made = named->clone(named->getName() + "_cloned", &parameter);
    if (!made) return;
    // As the list's Qt child, the clone is deleted with the list; entries added by name get no
    // such parent.
    made->setParent(this);
    addCommand(made, false);
}

std::string CommandCommandList::getDescription() const { return m_description; }

bool CommandCommandList::execute() {
    bool result = true;
    // By index: an entry may append to the list while it runs.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Command* entry = m_entries[i];
        if (entry && entry->isExecutable()) {
            // The answer is taken before it is combined, so an earlier false result never
            // short-circuits the execute calls of later entries.
            const bool answer = entry->execute();
            result = result && answer;
        }
    }
    return result;
}

std::vector<Command*> CommandCommandList::getEntries() const { return {m_entries.begin(), m_entries.end()}; }
