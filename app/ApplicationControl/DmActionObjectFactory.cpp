/*
 * Turns menu and shortcut trees of the data model into ActionStructure objects of ActionList and
 * ActionItem entries with consecutive ids, and registers them by name in ActionStructureRegistry.
 * createMenuStructure and createAcceleratorStructures only pick a path and a first id.
 * CreateStructure resolves the path, sets up the root list and hands the node to
 * BuildActionStructure, which recurses through submenus while m_nextId carries the running id into
 * the structure's range. ExpandStructure appends a list to a finished structure, counting on above
 * its highest id. Data-model errors end as null or false instead of leaving these methods.
 */
#include "app/ApplicationControl/DmActionObjectFactory.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionList.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/Core/DMConst.h"
#include "app/Core/DataManagement.h"
#include "datamodel/model/NDX.h"
#include "datamodel/model/Node.h"
#include "datamodel/values/DMException.h"

#include <exception>
#include <memory>

const char* const MENU_MAIN = "MainMenu";
const char* const MENU_DATENUEBERNAHME = "UebernahmeMenu";
const char* const TOOLBAR_MAIN = "MainToolbar";
const char* const ACCELERATORS_MAIN = "MainAccelerators";
const char* const ACCELERATORS_DEBUG = "DebugAccelerators";

const char* const DMPATH_MAIN_MENU = "/.System.Program.Menu.MainMenu.SubMenu";
const char* const DMPATH_DATENUEBERNAHME_MENU = "/.System.Program.Menu.DatenuebernahmeMenu";
const char* const DMPATH_MAIN_TOOLBAR = "/.System.Program.Menu.ToolBar.SubMenu.Elster";
const char* const DMPATH_ACCELERATORS = "/.System.Program.Accelerators";
const char* const DMPATH_DEBUG_MENU = "/.System.Program.Menu.DebugMenu";

namespace {

// An empty path returns null before the data model is asked. A DMException or other standard
// exception from the lookup also ends in null, so callers need only a null check.
Node* resolve(const std::string& path) {
    if (path.empty()) return nullptr;
    try {
        return cDataManagement::theInstance()->GetNode(NDX(path));
    } catch (const DMException&) {
        return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

DmActionObjectFactory::DmActionObjectFactory() = default;

const char* DmActionObjectFactory::structureName(MenuTypes type) {
    switch (type) {
        case MENUTYPE_DATENUEBERNAHME: return MENU_DATENUEBERNAHME;
        case MENUTYPE_TOOLBAR: return TOOLBAR_MAIN;
        case MENUTYPE_MAIN: break;
    }
    // Reached for MENUTYPE_MAIN and for any value outside the enum, as the switch has no default;
    // path() below works the same way.
    return MENU_MAIN;
}

const char* DmActionObjectFactory::path(MenuTypes type) {
    switch (type) {
        case MENUTYPE_DATENUEBERNAHME: return DMPATH_DATENUEBERNAHME_MENU;
        case MENUTYPE_TOOLBAR: return DMPATH_MAIN_TOOLBAR;
        case MENUTYPE_MAIN: break;
    }
    return DMPATH_MAIN_MENU;
}

void DmActionObjectFactory::createMenuStructure(MenuTypes type, int firstId, int) {
    if (ActionStructure* structure = CreateStructure(path(type), firstId))
        ActionStructureRegistry::theInstance()->add(structure, structureName(type));
}

void DmActionObjectFactory::createAcceleratorStructures() {
    ActionStructureRegistry& registry = *ActionStructureRegistry::theInstance();
    if (ActionStructure* structure = CreateStructure(DMPATH_ACCELERATORS, CMBASE_ACCELERATORS.id))
        registry.add(structure, ACCELERATORS_MAIN);
    int debugFirstId = CMBASE_ACCELERATORS.id;
    // The lookup goes by name, so a main set registered by an earlier call still sets the debug
    // start when this call's build failed.
    if (const ActionStructure* main = registry.get(ACCELERATORS_MAIN)) {
        int lowest = -1;
        // getRange writes both ends into its arguments, and only the highest is used. A main range
        // ending at 130 starts the debug set at 131.
        main->getRange(lowest, debugFirstId);
        ++debugFirstId;
    }
    if (ActionStructure* structure = CreateStructure(DMPATH_DEBUG_MENU, debugFirstId))
        registry.add(structure, ACCELERATORS_DEBUG);
}

ActionStructure* DmActionObjectFactory::CreateStructure(const std::string& path, int firstId) {
    if (path.empty()) return nullptr;
    // Reset on every call, so a structure never continues another one's count.
    m_nextId = firstId;
    Node* node = resolve(path);
    if (!node) return nullptr;
    try {
        auto structure = std::make_unique<ActionStructure>();
        // The root list takes firstId, and so does the first entry built into it, because
        // BuildActionStructure raises the id only before the second sibling.
        auto* root = new ActionList(m_nextId);
        structure->AddActionObject(root);
        // Only a failure at the top level gets here, since nested results are ignored; the
        // unique_ptr then deletes the structure.
        if (!BuildActionStructure(root, node, m_nextId)) return nullptr;
        structure->UpdateRange(m_nextId);
        return structure.release();
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool DmActionObjectFactory::ExpandStructure(ActionStructure* structure, const std::string& path) {
    if (!structure || path.empty()) return false;
    Node* node = resolve(path);
    if (!node) return false;
    int lowest = -1;
    int highest = -1;
    structure->getRange(lowest, highest);
    // A structure ranging from 100 to 140 gets the new list at 141.
    m_nextId = highest + 1;
    try {
        // Held by a unique_ptr until its build succeeds, so a failing build deletes the list and
        // leaves the structure as it was.
        auto list = std::make_unique<ActionList>(m_nextId);
        if (!BuildActionStructure(list.get(), node, m_nextId)) return false;
        structure->AddActionObject(list.release());
        structure->UpdateRange(m_nextId);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool DmActionObjectFactory::HasSubMenu(Node* node) const {
    if (!node) return false;
    try {
        // Only a DMException counts as no submenu here; other exceptions pass on to the caller.
        return node->getNode(NDX(cDMConst::menuSubMenu)) != nullptr;
    } catch (const DMException&) {
        return false;
    }
}

bool DmActionObjectFactory::BuildActionStructure(ActionList* list, Node* node, int& nextId) {
    if (!list || !node) return false;
    try {
        // A node with its own SubMenu child becomes one submenu in the list, instead of having its
        // children read as entries.
        if (HasSubMenu(node)) {
            auto* header = new ActionItem(nextId, node);
            auto* submenu = new ActionList(nextId);
            list->AddActionObject(submenu);
            submenu->AddActionObject(header);
            ++nextId;
            // The nested result is ignored, so a failing submenu does not fail its parent. nextId
            // comes back as the last id used inside.
            BuildActionStructure(submenu, node->getNode(NDX(cDMConst::menuSubMenu)), nextId);
            list->UpdateRange(nextId);
            return true;
        }
        const int count = node->count();
        // Trace from nextId 10 with a leaf, a submenu of two leaves and a leaf: 10 for the leaf,
        // 11 for the submenu and its header, 12 and 13 inside it, 14 for the last leaf, and nextId
        // ends at 14.
        for (int number = 1; number <= count; ++number) {
            // Raising the id before each entry but the first leaves nextId at the last id used,
            // which is what the callers pass to UpdateRange.
            if (number > 1) ++nextId;
            Node* entry = node->getNodeNum(static_cast<std::uint16_t>(number));
            if (HasSubMenu(entry))
                BuildActionStructure(list, entry, nextId);
            else
                list->AddActionObject(new ActionItem(nextId, entry));
        }
        return true;
    } catch (const DMException&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}
