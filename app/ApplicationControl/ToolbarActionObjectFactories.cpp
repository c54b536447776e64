/*
 * Builds the flat action structures of the dialog bar and the main toolbar from fixed tables and
 * registers them under their names in the structure registry. Each factory is a function-local
 * singleton. createActionStructures calls CreateStructure with the default base, which records
 * that base in m_nextId. buildFixed then turns each table row into an ActionItem. A structure that
 * fails to build is not registered.
 */
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"

#include <cstddef>
#include <exception>
#include <memory>

const char* const DIALOGBAR_STRUCTURE = "DialogBarStructure";
const char* const MAINTOOLBAR_STRUCTURE = "MainToolbarStructure";

namespace {

struct FixedEntry {
    // An offset from the base, or the id itself.
    bool fromBase;
    int id;
    const char* command;
};

// Null when the structure cannot be made.
template <std::size_t N>
ActionStructure* buildFixed(const FixedEntry (&entries)[N], int base) {
    // A std::exception while building, such as a failed allocation, lets the unique_ptr delete the
    // partial structure and yields null.
    try {
        auto structure = std::make_unique<ActionStructure>();
        for (const FixedEntry& entry : entries)
            structure->AddActionObject(new ActionItem(entry.fromBase ? base + entry.id : entry.id, entry.command));
        return structure.release();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void registerAs(ActionStructure* structure, const char* name) {
    // A null structure is skipped, so a failed build leaves the structure registered before under
    // that name in place.
    if (structure) ActionStructureRegistry::theInstance()->add(structure, name);
}

}  // namespace

DialogBarActionObjectFactory* DialogBarActionObjectFactory::theInstance() {
    // The function-local static is created on the first call and is the only instance of this
    // factory.
    static DialogBarActionObjectFactory sToolbarFactory;
    return &sToolbarFactory;
}

void DialogBarActionObjectFactory::createActionStructures() {
    // The empty path and -1 select the default base.
    registerAs(CreateStructure(std::string(), -1), DIALOGBAR_STRUCTURE);
}

ActionStructure* DialogBarActionObjectFactory::CreateStructure(const std::string&, int firstId) {
    // The navigation bar's "History vor" entry carries POPUPID_VORNODE; it
    // runs the forward step like the other moves run theirs.
    static const FixedEntry entries[] = {
        {true, 1, "Calculator"},
        {false, POPUPID_VORNODE.id, "NavHistoryForward"},
        {false, POPUPID_NEXT_NODE.id, "NavNextNode"},
        {false, POPUPID_CHILD.id, "NavChild"},
        {false, POPUPID_SIBLING_DOWN.id, "NavNextSibling"},
        {false, POPUPID_SIBLING_UP.id, "NavPrevSibling"},
        {false, POPUPID_PARENT.id, "NavParent"},
        {true, 2, "SpouseChange"},
        {true, 3, "SpouseChange"},
        {true, 4, "ShowSelectDlg"},
        {true, 5, "HelpWhatsThis"},
        {true, 6, "TileNavDlg"},
        {true, 7, "CloseConvertGuide"},
        {true, 8, "NavMarkCurrentNodeReady"},
        {true, 9, "NavMarkCurrentNodeNotReady"},
        {true, 10, "NavUnMarkCurrentNode"},
    };
    // Only a negative first id falls back to CMBASE_DIALOGBAR, so 0 is a usable base; m_nextId
    // keeps whichever base was chosen.
    m_nextId = firstId >= 0 ? firstId : CMBASE_DIALOGBAR.id;
    return buildFixed(entries, m_nextId);
}

MainToolbarActionObjectFactory* MainToolbarActionObjectFactory::theInstance() {
    static MainToolbarActionObjectFactory sToolbarFactory;
    return &sToolbarFactory;
}

void MainToolbarActionObjectFactory::createActionStructures() {
    registerAs(CreateStructure(std::string(), -1), MAINTOOLBAR_STRUCTURE);
}

ActionStructure* MainToolbarActionObjectFactory::CreateStructure(const std::string&, int firstId) {
    static const FixedEntry entries[] = {
        {true, 0, "FileNew"},         {true, 1, "FileOpen"},           {true, 2, "FileSave"},
        {true, 3, "FilePrint"},       {true, 4, "ViewAnlage"},         {true, 5, "ViewFormular"},
        {true, 6, "ViewTaxForm"},     {true, 7, "ViewSetDefault"},     {true, 8, "ToggleTarbit"},
        {true, 9, "ViewOnlineInfo"},  {true, 10, "ShowTaxChecker"},    {true, 11, "ViewDatabase"},
        {true, 12, "HelpOnlineTax"},  {true, 13, "ShowLexor"},         {true, 14, "ShowHideSpeedbar"},
        {true, 15, "ShowHideSearchbar"}, {true, 16, "OptionsSymbolleiste"},
    };
    // This follows the same rule as the dialog bar: for example, a first id of 100 gives FileNew
    // 100 and OptionsSymbolleiste 116.
    m_nextId = firstId >= 0 ? firstId : CMBASE_TOOLBAR.id;
    return buildFixed(entries, m_nextId);
}
