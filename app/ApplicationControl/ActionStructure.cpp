#include "app/ApplicationControl/ActionStructure.h"

#include "app/ApplicationControl/ActionObject.h"

ActionStructure::ActionStructure() = default;

ActionStructure::~ActionStructure() = default;

bool ActionStructure::executeId(int id) { return m_entries.execute(id, true); }

std::string ActionStructure::getHintText(int id) const {
    const ActionObject* entry = m_entries.find(id);
    return entry && !entry->isSeparator() ? entry->getHintText() : std::string();
}
