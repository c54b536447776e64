#include "app/ApplicationControl/ActionEntries.h"

#include "app/ApplicationControl/ActionList.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"

ActionEntries::ActionEntries() : m_cursor(m_entries.end()) {}

ActionEntries::~ActionEntries() = default;

void ActionEntries::add(ActionObject* entry) {
    if (!entry) return;
    const int id = entry->getId();
    m_entries[id].reset(entry);
    updateRange(id);
}

void ActionEntries::updateRange(int id) {
    if (m_lowest < 0 || id < m_lowest) m_lowest = id;
    if (m_highest < 0 || id > m_highest) m_highest = id;
}

void ActionEntries::first() { m_cursor = m_entries.begin(); }

void ActionEntries::next() {
    if (m_cursor != m_entries.end()) ++m_cursor;
}

ActionObject* ActionEntries::current() const { return m_cursor == m_entries.end() ? nullptr : m_cursor->second.get(); }

ActionObject* ActionEntries::find(int id) const {
    if (id < m_lowest || id > m_highest) return nullptr;
    const auto exact = m_entries.find(id);
    if (exact != m_entries.end()) {
        ActionObject* entry = exact->second.get();
        return entry->isList() ? static_cast<ActionList*>(entry)->GetActionObject(id) : entry;
    }
    for (const auto& held : m_entries) {
        if (!held.second->isList()) continue;
        auto* list = static_cast<ActionList*>(held.second.get());
        int lowest = -1;
        int highest = -1;
        list->getRange(lowest, highest);
        if (id >= lowest && id <= highest) return list->GetActionObject(id);
    }
    return nullptr;
}

ActionObject* ActionEntries::find(const std::string& commandName) const {
    if (commandName.empty()) return nullptr;
    for (const auto& held : m_entries) {
        ActionObject* entry = held.second.get();
        if (entry->isList()) {
            if (ActionObject* found = static_cast<ActionList*>(entry)->GetActionObject(commandName)) return found;
        } else if (entry->getCommandName() == commandName) {
            return entry;
        }
    }
    return nullptr;
}

bool ActionEntries::execute(int id, bool onlyExecutable) const {
    const ActionObject* entry = find(id);
    Command* command = entry ? CommandRegistry::theInstance()->getCommand(entry->getCommandName()) : nullptr;
    if (!command || (onlyExecutable && !command->isExecutable())) return false;
    return command->execute();
}

void ActionEntries::clear() {
    m_entries.clear();
    m_cursor = m_entries.end();
}
