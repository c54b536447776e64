#pragma once
// Every action structure of the program by name: the menus, the toolbar
// structures and the shortcut sets. The builders register them under fixed
// names, the Qt builders fetch them by name, and whatever receives a bare
// action id (the main window's id handler, popups, status-bar hints) asks
// here for the entry, its hint or its command.
//
// Walks over all structures go in byte order of their names ("DebugAccelerators",
// "DialogBarStructure", "MainAccelerators", "MainMenu", "MainToolbar",
// "MainToolbarStructure", "UebernahmeMenu"): an id two structures cover,
// or a command several hold, is answered by the first. The registry owns
// the structures. GUI thread only.

#include <map>
#include <memory>
#include <string>
#include <vector>

class ActionObject;
class ActionStructure;

class ActionStructureRegistry {
public:
    // The program's registry, made on first use and destroyed at program
    // exit with every structure in it. Every toolbar click and shortcut
    // asks for it.
    static ActionStructureRegistry* theInstance() {
        static ActionStructureRegistry sStructureRegistry;
        return &sStructureRegistry;
    }

    ActionStructureRegistry();
    virtual ~ActionStructureRegistry();

    ActionStructureRegistry(const ActionStructureRegistry&) = delete;
    ActionStructureRegistry& operator=(const ActionStructureRegistry&) = delete;

    // Takes the structure over under the name, deleting one registered
    // under it before. A null structure is ignored (the one registered
    // stays).
    void add(ActionStructure* structure, const char* name);
    // Deletes the structure of the name; nothing for an unknown name.
    void remove(const char* name);
    ActionStructure* get(const char* name) const;

    // Offers the id to each structure; true as soon as one ran a command.
    bool executeID(int id) const;
    ActionObject* getActionObject(int id) const;
    // The first non-empty hint.
    std::string getHintText(int id) const;
    // The id of the first entry bound to the command; 0 when none is (also
    // for an empty name).
    int getIDofCommand(const std::string& commandName) const;
    void clear();

private:
    void listInOrder();

    std::map<std::string, std::unique_ptr<ActionStructure>> m_structures;
    // The structures in name order, for the walks that every id takes.
    std::vector<ActionStructure*> m_inOrder;
};
