/*
 * Keeps the owned structures in a name-ordered map, plus a plain pointer list in the same order
 * that is rebuilt after every add or remove. Questions about an id or a command name are answered
 * by asking each structure in turn.
 */
#include "app/ApplicationControl/ActionStructureRegistry.h"

#include "app/ApplicationControl/ActionObject.h"
#include "app/ApplicationControl/ActionStructure.h"

ActionStructureRegistry::ActionStructureRegistry() = default;

ActionStructureRegistry::~ActionStructureRegistry() { clear(); }

void ActionStructureRegistry::add(ActionStructure* structure, const char* name) {
    // Returning before the map lookup keeps a null structure from ever being stored, because the
    // walks below dereference every held structure.
    if (!structure || !name) return;
    // For a new name this makes an empty slot.
    std::unique_ptr<ActionStructure>& held = m_structures[name];
    // Registering the held structure again must not reset it, because resetting would delete it.
    if (held.get() == structure) return;
    held.reset(structure);
    listInOrder();
}

void ActionStructureRegistry::remove(const char* name) {
    if (!name) return;
    // Erasing deletes the structure; an unknown name erases nothing, but the list is still
    // rebuilt.
    m_structures.erase(name);
    listInOrder();
}

void ActionStructureRegistry::listInOrder() {
    m_inOrder.clear();
    for (const auto& structure : m_structures) m_inOrder.push_back(structure.second.get());
}

ActionStructure* ActionStructureRegistry::get(const char* name) const {
    if (!name) return nullptr;
    const auto found = m_structures.find(name);
    return found == m_structures.end() ? nullptr : found->second.get();
}

bool ActionStructureRegistry::executeID(int id) const {
    for (ActionStructure* structure : m_inOrder)
        if (structure->holds(id) && structure->executeId(id)) return true;
    return false;
}

ActionObject* ActionStructureRegistry::getActionObject(int id) const {
    for (const ActionStructure* structure : m_inOrder)
        if (ActionObject* entry = structure->GetActionObject(id)) return entry;
    return nullptr;
}

std::string ActionStructureRegistry::getHintText(int id) const {
    for (const auto& structure : m_structures) {
        std::string hint = structure.second->getHintText(id);
        if (!hint.empty()) return hint;
    }
    return std::string();
}

int ActionStructureRegistry::getIDofCommand(const std::string& commandName) const {
    for (const auto& structure : m_structures)
        if (const ActionObject* entry = structure.second->GetActionObject(commandName)) return entry->getId();
    return 0;
}

// The pointer list is cleared first, so it never points at a deleted structure.
void ActionStructureRegistry::clear() {
    m_inOrder.clear();
    m_structures.clear();
}
