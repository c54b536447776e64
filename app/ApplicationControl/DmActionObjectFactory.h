#pragma once
// Builds the menus and shortcut sets the tax content defines below
// "/.System.Program" into action structures with consecutive ids and
// registers them under their fixed names.
//
// A menu node's children (in the order of their numbers) are entries; an
// entry with a child "SubMenu" is a submenu whose header the entry's own
// keys describe and whose entries are the children of its "SubMenu". The
// node at the path is read the same way: with a "SubMenu" of its own it is
// one submenu below the root list.
//
// The structure is a root list with the first id; a submenu and its
// header share an id, its first entry takes the next, and after a submenu
// the next sibling continues one above the last id used inside it (a
// submenu without entries so skips one id). Nothing keeps a structure
// inside its block.

#include "app/ApplicationControl/ActionObjectFactory.h"

#include <string>

class ActionList;
class Node;

class DmActionObjectFactory : public ActionObjectFactory {
public:
    enum MenuTypes { MENUTYPE_MAIN = 0, MENUTYPE_DATENUEBERNAHME = 1, MENUTYPE_TOOLBAR = 2 };

    DmActionObjectFactory();

    // Builds the type's structure from its path and registers it under the
    // type's name. The id limit is accepted and not used. A path that does
    // not resolve registers nothing: a structure registered before stays.
    void createMenuStructure(MenuTypes type, int firstId, int idLimit);
    // "MainAccelerators" from 24000 on, then "DebugAccelerators" right
    // behind it (from 24000 on when the first was not built).
    void createAcceleratorStructures();

    // Null for an empty path, one that does not resolve, or a build that
    // failed at the top.
    ActionStructure* CreateStructure(const std::string& path, int firstId) override;
    // Adds the node at the path as a further list behind the structure's
    // highest id; false when nothing was added.
    bool ExpandStructure(ActionStructure* structure, const std::string& path);
    // Adds the entries of a node to a list, counting on from nextId (which
    // ends at the last id used). False for a null node or when the data
    // model failed; a submenu that fails ends early and the build goes on
    // with its next sibling.
    bool BuildActionStructure(ActionList* list, Node* node, int& nextId);
    bool HasSubMenu(Node* node) const;

    // The structure names and the content's paths of the menu types and
    // the shortcut sets.
    static const char* structureName(MenuTypes type);
    static const char* path(MenuTypes type);
};

// The names under which the structures are registered.
extern const char* const MENU_MAIN;
extern const char* const MENU_DATENUEBERNAHME;
extern const char* const TOOLBAR_MAIN;
extern const char* const ACCELERATORS_MAIN;
extern const char* const ACCELERATORS_DEBUG;

// The content's paths.
extern const char* const DMPATH_MAIN_MENU;
extern const char* const DMPATH_DATENUEBERNAHME_MENU;
extern const char* const DMPATH_MAIN_TOOLBAR;
extern const char* const DMPATH_ACCELERATORS;
extern const char* const DMPATH_DEBUG_MENU;
