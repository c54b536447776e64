#pragma once
// The root of one menu, toolbar or shortcut set: its entries and submenus
// by ascending id, and the range of ids it answers for. The structure
// registry keeps them by name.

#include "app/ApplicationControl/ActionEntries.h"

#include <cstddef>
#include <string>
#include <vector>

class ActionObject;

class ActionStructure {
public:
    ActionStructure();
    virtual ~ActionStructure();

    ActionStructure(const ActionStructure&) = delete;
    ActionStructure& operator=(const ActionStructure&) = delete;

    // Runs the registered command of the id's entry when it is executable;
    // the command's answer, else false.
    virtual bool executeId(int id);
    // Empty outside the range, for an id no entry has and for a separator.
    virtual std::string getHintText(int id) const;

    void AddActionObject(ActionObject* entry) { m_entries.add(entry); }
    void UpdateRange(int id) { m_entries.updateRange(id); }
    void getRange(int& lowest, int& highest) const {
        lowest = m_entries.lowest();
        highest = m_entries.highest();
    }
    // Whether the id lies in the range.
    bool holds(int id) const { return id >= m_entries.lowest() && id <= m_entries.highest(); }
    void First() { m_entries.first(); }
    void Next() { m_entries.next(); }
    ActionObject* GetActionObject() const { return m_entries.current(); }
    ActionObject* GetActionObject(int id) const {
        if (!holds(id)) return nullptr;
        if (const Slot* slot = slotOf(id)) return slot->entry;
        return m_entries.find(id);
    }
    ActionObject* GetActionObject(const std::string& commandName) const { return m_entries.find(commandName); }
    void ClearMap() { m_entries.clear(); }

private:
    // An id of the range with its entry and, once it ran, the entry's
    // command.
    struct Slot {
        ActionObject* entry;
        Command* command;
    };
    // The slot of an id of the range; null when the range is too wide to
    // index.
    Slot* slotOf(int id) const {
        if (!(m_indexed && m_indexedAt == ActionEntries::edits()) && !index()) return nullptr;
        return &m_byId[static_cast<std::size_t>(id - m_indexBase)];
    }
    // Indexes the range unless it is too wide; whether it did.
    bool index() const;

    // Every id of the range, made on the first lookup after any structure
    // changed or a bound command went: ids are looked up on every menu
    // opening and every toolbar click or shortcut.
    mutable std::vector<Slot> m_byId;
    mutable int m_indexBase = 0;
    mutable unsigned long m_indexedAt = 0;
    mutable bool m_indexed = false;
    ActionEntries m_entries;
};
