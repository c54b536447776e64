/*
 * Looks up and runs the entries of one action structure by id through a flat slot index. The index
 * is rebuilt lazily whenever the entry list's edit counter has moved on since it was made. A range
 * of 4096 ids or more is never indexed, so lookups then fall back to the entry list's own search.
 */
#include "app/ApplicationControl/ActionStructure.h"

#include "app/ApplicationControl/ActionObject.h"

ActionStructure::ActionStructure() = default;

ActionStructure::~ActionStructure() = default;

namespace {

// A wider range is looked up level by level.
constexpr int kMaxIndexedRange = 4096;

}  // namespace

// One slot per id of the range, slot n for id lowest+n. A range of 25000 to 25799 gives 800 slots,
// with 25000 in slot 0. Ids without an entry get a null entry. The edit count is stamped so that
// slotOf can tell when the index has gone stale.
bool ActionStructure::index() const {
    const int lowest = m_entries.lowest();
    const int highest = m_entries.highest();
    // Cleared first, so that a refused, too wide range leaves no earlier index that could be taken
    // as valid.
    m_indexed = false;
    if (highest - lowest >= kMaxIndexedRange) return false;
    m_byId.assign(static_cast<std::size_t>(highest - lowest + 1), Slot{nullptr, nullptr});
    for (int each = lowest; each <= highest; ++each)
        m_byId[static_cast<std::size_t>(each - lowest)].entry = m_entries.find(each);
    m_indexBase = lowest;
    m_indexedAt = ActionEntries::edits();
    m_indexed = true;
    return true;
}

bool ActionStructure::executeId(int id) {
    if (!holds(id)) return false;
    Slot* slot = slotOf(id);
    // The range is too wide to index, so the entry list searches for the entry and runs it itself.
    if (!slot) return ActionEntries::run(m_entries.find(id), true);
    // Kept until the index is made again, which a command going away forces.
    if (!slot->command && slot->entry) slot->command = slot->entry->getBoundCommand();
    return ActionEntries::run(slot->command, true);
}

std::string ActionStructure::getHintText(int id) const {
    const ActionObject* entry = GetActionObject(id);
    return entry && !entry->isSeparator() ? entry->getHintText() : std::string();
}
