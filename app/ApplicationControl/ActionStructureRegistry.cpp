#include "app/ApplicationControl/ActionStructureRegistry.h"

#include "app/ApplicationControl/ActionObject.h"
#include "app/ApplicationControl/ActionStructure.h"

ActionStructureRegistry* ActionStructureRegistry::theInstance() {
    static ActionStructureRegistry sStructureRegistry;
    return &sStructureRegistry;
}

ActionStructureRegistry::ActionStructureRegistry() = default;

ActionStructureRegistry::~ActionStructureRegistry() { clear(); }

void ActionStructureRegistry::add(ActionStructure* structure, const char* name) {
    if (!structure || !name) return;
    remove(name);
    m_structures[name].reset(structure);
}

void ActionStructureRegistry::remove(const char* name) {
    if (name) m_structures.erase(name);
}

ActionStructure* ActionStructureRegistry::get(const char* name) const {
    if (!name) return nullptr;
    const auto found = m_structures.find(name);
    return found == m_structures.end() ? nullptr : found->second.get();
}

bool ActionStructureRegistry::executeID(int id) const {
    for (const auto& structure : m_structures)
        if (structure.second->executeId(id)) return true;
    return false;
}

ActionObject* ActionStructureRegistry::getActionObject(int id) const {
    for (const auto& structure : m_structures)
        if (ActionObject* entry = structure.second->GetActionObject(id)) return entry;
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

void ActionStructureRegistry::clear() { m_structures.clear(); }
