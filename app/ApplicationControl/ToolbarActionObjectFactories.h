#pragma once
// The two structures that are compiled in rather than defined by the tax
// content: the dialog toolbar's ("DialogBarStructure") and the main
// toolbar's ("MainToolbarStructure"). They give the commands of those
// toolbars fixed action ids, so a button is bound to an id and a click
// comes back through the structure registry. Both are flat, and their
// entries carry only an id and a command name: caption, state, visibility
// and executability are the command's.

#include "app/ApplicationControl/ActionObjectFactory.h"

#include <string>

class DialogBarActionObjectFactory : public ActionObjectFactory {
public:
    static DialogBarActionObjectFactory* theInstance();

    // Builds the structure from the default base and registers it,
    // replacing the one registered before.
    void createActionStructures();
    // The path is ignored. A first id of 0 or more replaces the default
    // base 26600. Calculator is base + 1; the five navigation moves have
    // their popup ids 26100 to 26105 ("NavHistoryForward" first); then
    // "SpouseChange" twice (base + 2 and + 3, a lookup by name finding the
    // first), the selection, what's-this, tiling, take-over guide and ready
    // mark commands up to base + 10.
    ActionStructure* CreateStructure(const std::string& path, int firstId) override;
};

class MainToolbarActionObjectFactory : public ActionObjectFactory {
public:
    static MainToolbarActionObjectFactory* theInstance();

    void createActionStructures();
    // The path is ignored. Seventeen commands at base + 0 to + 16, the base
    // 26000 unless a first id of 0 or more is given.
    ActionStructure* CreateStructure(const std::string& path, int firstId) override;
};

extern const char* const DIALOGBAR_STRUCTURE;
extern const char* const MAINTOOLBAR_STRUCTURE;
