#include "app/ApplicationControl/ActionStructure.h"

#include "app/ApplicationControl/ActionObject.h"

ActionStructure::ActionStructure() = default;

ActionStructure::~ActionStructure() = default;

namespace {

// A wider range is looked up level by level.
constexpr int kMaxIndexedRange = 4096;

}  // namespace

ActionObject* ActionStructure::lookUp(int id) const {
    const int lowest = m_entries.lowest();
    const int highest = m_entries.highest();
    m_indexed = false;
    if (highest - lowest >= kMaxIndexedRange) return m_entries.find(id);
    m_byId.assign(static_cast<std::size_t>(highest - lowest + 1), nullptr);
    for (int each = lowest; each <= highest; ++each) m_byId[static_cast<std::size_t>(each - lowest)] = m_entries.find(each);
    m_indexBase = lowest;
    m_indexedAt = ActionEntries::edits();
    m_indexed = true;
    return m_byId[static_cast<std::size_t>(id - lowest)];
}

bool ActionStructure::executeId(int id) { return ActionEntries::run(GetActionObject(id), true); }

std::string ActionStructure::getHintText(int id) const {
    const ActionObject* entry = GetActionObject(id);
    return entry && !entry->isSeparator() ? entry->getHintText() : std::string();
}
