#pragma once
// A submenu of an action structure. It holds its own header entry (the
// submenu's caption, visibility and QAction) under its own id, followed by
// its entries; its range covers every id below it.

#include "app/ApplicationControl/ActionEntries.h"
#include "app/ApplicationControl/ActionObject.h"

#include <string>

class ActionList : public ActionObject {
public:
    explicit ActionList(int id);
    ~ActionList() override;

    bool isList() const override { return true; }
    // Runs the command of the id's entry whether or not it is executable.
    virtual bool executeId(int id);

    // Takes the entry over under its id and widens the range.
    void AddActionObject(ActionObject* entry) { m_entries.add(entry); }
    void UpdateRange(int id) { m_entries.updateRange(id); }
    void getRange(int& lowest, int& highest) const {
        lowest = m_entries.lowest();
        highest = m_entries.highest();
    }
    void First() { m_entries.first(); }
    void Next() { m_entries.next(); }
    // The entry at the cursor; null past the last.
    ActionObject* GetActionObject() const { return m_entries.current(); }
    ActionObject* GetActionObject(int id) const { return m_entries.find(id); }
    ActionObject* GetActionObject(const std::string& commandName) const { return m_entries.find(commandName); }
    void ClearMap() { m_entries.clear(); }
    const ActionEntries& entries() const { return m_entries; }

private:
    ActionEntries m_entries;
};
