/*
 * Keeps one level's entries in a vector sorted by id and owning each object, plus the id range of
 * the level and of everything below it. add places an entry by binary search, or replaces the
 * entry already held under its id, and then widens the range. find(id) uses the ranges to skip
 * levels and descends one submenu at a time. find(name) recurses depth first through the submenus.
 * A static counter, shared by all levels, rises on every add, range change and clear.
 */
#include "app/ApplicationControl/ActionEntries.h"

#include "app/ApplicationControl/ActionList.h"

#include <algorithm>

namespace {

template <class Entry>
bool idBelow(const Entry& entry, int id) {
    return entry.id < id;
}

}  // namespace

// Shared by every instance, so one number tells whether any structure changed.
unsigned long ActionEntries::s_edits = 0;

ActionEntries::ActionEntries() = default;

ActionEntries::~ActionEntries() = default;

void ActionEntries::add(ActionObject* entry) {
    if (!entry) return;
    ++s_edits;
    const int id = entry->getId();
    ActionList* list = entry->isList() ? static_cast<ActionList*>(entry) : nullptr;
    // lower_bound keeps the vector sorted: a new id goes before the first larger one.
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id, idBelow<Entry>);
    if (at != m_entries.end() && at->id == id) {
        at->list = list;
        // reset deletes the object held before under the same id.
        at->object.reset(entry);
    } else {
        m_entries.insert(at, Entry{id, list, std::unique_ptr<ActionObject>(entry)});
    }
    updateRange(id);
}

void ActionEntries::updateRange(int id) {
    ++s_edits;
    // -1 means no range yet: a first add of 25003 sets both bounds to 25003, and a later 25001
    // lowers only the lowest.
    if (m_lowest < 0 || id < m_lowest) m_lowest = id;
    if (m_highest < 0 || id > m_highest) m_highest = id;
}

void ActionEntries::first() { m_cursor = 0; }

void ActionEntries::next() {
    // The cursor stops at the size, so current() answers null from then on.
    if (m_cursor < m_entries.size()) ++m_cursor;
}

ActionObject* ActionEntries::current() const {
    return m_cursor < m_entries.size() ? m_entries[m_cursor].object.get() : nullptr;
}

const ActionEntries::Entry* ActionEntries::exact(int id) const {
    if (m_entries.empty() || id < m_entries.front().id || id > m_entries.back().id) return nullptr;
    // The builders hand out consecutive ids, so the id is usually its own
    // offset from the first.
    const long offset = static_cast<long>(id) - m_entries.front().id;
    // With the first id 25000, id 25003 tries offset 3 directly; a gap in the ids makes that slot
    // hold another id, and binary search takes over.
    if (offset >= 0 && offset < static_cast<long>(m_entries.size()) && m_entries[offset].id == id)
        return &m_entries[offset];
    const auto at = std::lower_bound(m_entries.begin(), m_entries.end(), id, idBelow<Entry>);
    return at != m_entries.end() && at->id == id ? &*at : nullptr;
}

ActionObject* ActionEntries::find(int id) const {
    // Down the submenus, one level at a time.
    for (const ActionEntries* level = this;;) {
        // The level's range covers its submenus too, so an id outside it cannot be anywhere below.
        if (id < level->m_lowest || id > level->m_highest) return nullptr;
        const ActionEntries* below = nullptr;
        if (const Entry* entry = level->exact(id)) {
            if (!entry->list) return entry->object.get();
            // A submenu holds its header under its own id, so at the next level the exact match is
            // that header.
            below = &entry->list->entries();
        } else {
            // Only the first submenu in id order whose range holds the id is searched; the loop
            // never comes back to try another.
            for (const Entry& entry : level->m_entries) {
                if (!entry.list) continue;
                const ActionEntries& candidate = entry.list->entries();
                if (id >= candidate.m_lowest && id <= candidate.m_highest) {
                    below = &candidate;
                    break;
                }
            }
            if (!below) return nullptr;
        }
        level = below;
    }
}

ActionObject* ActionEntries::find(const std::string& commandName) const {
    if (commandName.empty()) return nullptr;
    for (const Entry& entry : m_entries) {
        if (entry.list) {
            // A submenu entry is never compared by name itself; its header inside the submenu is.
            if (ActionObject* found = entry.list->GetActionObject(commandName)) return found;
        } else if (entry.object->getCommandName() == commandName) {
            return entry.object.get();
        }
    }
    return nullptr;
}


void ActionEntries::clear() {
    ++s_edits;
    m_entries.clear();
    // The range bounds are left as they were.
    m_cursor = 0;
}
