#pragma once
// The entries of one level of an action structure, what submenus and
// structures share: the entries by ascending id (owned), the range of ids
// they and everything below them cover, a cursor for walking the level in
// id order, and the lookups by id and by command name.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "app/ApplicationControl/ActionObject.h"
#include "app/CommandHandler/Command.h"

class ActionList;

class ActionEntries {
public:
    ActionEntries();
    ~ActionEntries();

    ActionEntries(const ActionEntries&) = delete;
    ActionEntries& operator=(const ActionEntries&) = delete;

    // Takes the entry over under its id (an entry held under that id
    // before is deleted) and widens the range to the id. Null is ignored.
    void add(ActionObject* entry);
    // Widens the range to hold the id; -1 stands for no range yet.
    void updateRange(int id);
    int lowest() const { return m_lowest; }
    int highest() const { return m_highest; }

    // The cursor: to the lowest id, to the next one; the entry there, null
    // past the last. One walk at a time.
    void first();
    void next();
    ActionObject* current() const;
    bool empty() const { return m_entries.empty(); }

    // An id outside the range: null. An entry of exactly the id: the item,
    // or for a submenu the submenu's own header. Else the first submenu, in
    // id order, whose range holds the id answers (null included).
    ActionObject* find(int id) const;
    // Depth first in id order, the first entry bound to the command name;
    // null for an empty name.
    ActionObject* find(const std::string& commandName) const;
    // Runs the registered command of the entry, when `onlyExecutable` is
    // false or the command is executable; its answer, else false (also for
    // no entry).
    static bool run(const ActionObject* entry, bool onlyExecutable) {
        return run(entry ? entry->getBoundCommand() : nullptr, onlyExecutable);
    }
    static bool run(Command* command, bool onlyExecutable) {
        if (!command || (onlyExecutable && !command->isExecutable())) return false;
        return command->execute();
    }

    // Deletes every entry; the range stays.
    void clear();

    // Counts the changes of every level of every structure, so that what
    // was looked up before can tell whether it still holds.
    static unsigned long edits() { return s_edits; }
    // A command an entry was bound to is gone: what was looked up before,
    // the command included, no longer holds.
    static void noteCommandGone() { ++s_edits; }

private:
    struct Entry {
        int id;
        // The entry when it is a submenu, else null.
        ActionList* list;
        std::unique_ptr<ActionObject> object;
    };

    // The entry of exactly the id, or null.
    const Entry* exact(int id) const;

    // Sorted by id; ids are looked up on every menu opening and status-bar
    // hint, so they lie side by side in memory.
    std::vector<Entry> m_entries;
    std::size_t m_cursor = 0;
    static unsigned long s_edits;
    int m_lowest = -1;
    int m_highest = -1;
};
