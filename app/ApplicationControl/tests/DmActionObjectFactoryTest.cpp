// Structures built from the content's menu nodes: consecutive ids, shared
// ids of submenus and their headers, the accelerator sets, and what a
// missing or odd definition leaves.

#include "ContentFixture.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionList.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"

#include <QAction>

#include <memory>
#include <utility>

namespace menutest {
namespace {

// id → (is a list, caption) of every element below a level, depth first,
// with the level's own entries first.
using Layout = std::vector<std::pair<int, std::string>>;

// A leaf adds its id and caption. A list adds its id with its range written as "[lowest-highest]",
// then every child it holds, depth first. So a submenu's header item appears as the first child
// after its list and carries the same id.
void collect(ActionObject* entry, Layout& layout) {
    if (!entry->isList()) {
        layout.emplace_back(entry->getId(), entry->getCaption());
        return;
    }
    auto* list = static_cast<ActionList*>(entry);
    int lowest = 0;
    int highest = 0;
    list->getRange(lowest, highest);
    layout.emplace_back(entry->getId(), "[" + std::to_string(lowest) + "-" + std::to_string(highest) + "]");
    // The loop moves the list's own cursor and ends when GetActionObject() returns null. Each
    // nested list moves its own cursor, so recursing does not disturb the walk of the parent.
    for (list->First(); ActionObject* child = list->GetActionObject(); list->Next()) collect(child, layout);
}

// Walks the structure's top-level entries with the same cursor loop. In these tests the top level
// is one list whose range covers every id below it, so that range is always the first layout
// entry.
Layout layoutOf(ActionStructure* structure) {
    Layout layout;
    for (structure->First(); ActionObject* entry = structure->GetActionObject(); structure->Next())
        collect(entry, layout);
    return layout;
}

// getRange fills both ends through its out-parameters. The pair is value-initialised to (0, 0)
// before the call.
std::pair<int, int> rangeOf(const ActionStructure* structure) {
    std::pair<int, int> range;
    structure->getRange(range.first, range.second);
    return range;
}

class DmActionObjectFactoryTest : public ContentFixture {
protected:
    // Builds the main menu from the content loaded at that moment, with ids counted from
    // CMBASE_MENU.id; the expectations below start at 25000. It then fetches the structure back
    // from the registry by name, so a null result means nothing is registered under "MainMenu".
    ActionStructure* buildMain() {
        factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
        return ActionStructureRegistry::theInstance()->get("MainMenu");
    }

    // One factory serves every build within a test. The structures it creates are reached through
    // ActionStructureRegistry, not through this member.
    DmActionObjectFactory factory;
};

// Trace: the root list and the first submenu both start at 25000, and the header "&Datei" takes
// that id too. Its three entries count on to 25003. "Hilfe" takes 25004 for both list and header,
// and its two entries take 25005 and 25006, where the root's range closes.
TEST_F(DmActionObjectFactoryTest, SubmenusShareTheirIdWithTheirHeaderAndEntriesCountOn) {
    loadMenus({mainMenu({submenu("Datei", "&Datei", {entry("A", "a", ""), entry("B", "b", ""), entry("C", "c", "")}),
                         submenu("Hilfe", "&Hilfe", {entry("D", "d", ""), entry("E", "e", "")})})});
    ActionStructure* structure = buildMain();
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(layoutOf(structure), (Layout{{25000, "[25000-25006]"},
                                           {25000, "[25000-25003]"},
                                           {25000, "&Datei"},
                                           {25001, "a"},
                                           {25002, "b"},
                                           {25003, "c"},
                                           {25004, "[25004-25006]"},
                                           {25004, "&Hilfe"},
                                           {25005, "d"},
                                           {25006, "e"}}));
    EXPECT_EQ(rangeOf(structure), std::make_pair(25000, 25006));

    // The content is loaded again with an extra record "Mehr" outside the main menu. The rebuilt
    // structure therefore keeps the same ids, and "Mehr" is reachable only by its path.
    loadMenus({mainMenu({submenu("Datei", "&Datei", {entry("A", "a", ""), entry("B", "b", ""), entry("C", "c", "")}),
                         submenu("Hilfe", "&Hilfe", {entry("D", "d", ""), entry("E", "e", "")})}),
               N::record("Mehr", {entry("F", "f", ""), entry("G", "g", "")})});
    structure = buildMain();
    // ExpandStructure appends the nodes at the path behind the structure's highest id. "f" gets
    // 25007 and "g" gets 25008, and the structure's range grows to 25008.
    ASSERT_TRUE(factory.ExpandStructure(structure, "/.System.Program.Menu.Mehr"));
    EXPECT_EQ(rangeOf(structure), std::make_pair(25000, 25008));
    EXPECT_EQ(structure->GetActionObject(25007)->getCaption(), "f");
    EXPECT_EQ(structure->GetActionObject(25008)->getCaption(), "g");
    // An unknown path, a null structure and an empty path each fail with false. The range checked
    // after them shows that none of the failed calls added ids.
    EXPECT_FALSE(factory.ExpandStructure(structure, "/.System.Program.Menu.Fehlt"));
    EXPECT_FALSE(factory.ExpandStructure(nullptr, "/.System.Program.Menu.Mehr"));
    EXPECT_FALSE(factory.ExpandStructure(structure, ""));
    EXPECT_EQ(rangeOf(structure), std::make_pair(25000, 25008));
}

// The empty submenu holds only its header at 25000, with range [25000-25000]. Yet the next submenu
// starts at 25002, so an id is still used up for the empty one and 25001 appears nowhere.
TEST_F(DmActionObjectFactoryTest, AnEmptySubmenuIsItsHeaderAloneAndSkipsAnId) {
    loadMenus({mainMenu({submenu("Leer", "&Leer", {}), submenu("Voll", "&Voll", {entry("A", "a", "")})})});
    EXPECT_EQ(layoutOf(buildMain()), (Layout{{25000, "[25000-25003]"},
                                             {25000, "[25000-25000]"},
                                             {25000, "&Leer"},
                                             {25002, "[25002-25003]"},
                                             {25002, "&Voll"},
                                             {25003, "a"}}));
}

// For this menu type the definition's own SubMenu becomes the single list under the root, so root
// and submenu share the start id 25800 and the range up to 25802. The header text comes from the
// definition's Caption. The structure is registered as "UebernahmeMenu", not under the node's
// name.
TEST_F(DmActionObjectFactoryTest, ADefinitionWithItsOwnSubmenuIsOneSubmenuBelowTheRoot) {
    loadMenus({N::record("DatenuebernahmeMenu",
                         {N::string("Caption", quoted(w1252("&Übernahme"))),
                          N::record("SubMenu", {entry("A", "a", ""), entry("B", "b", "")})})});
    factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_DATENUEBERNAHME, CMBASE_DATENUEBERNAHME_MENU.id,
                                CMBASE_MRU.id);
    ActionStructure* structure = ActionStructureRegistry::theInstance()->get("UebernahmeMenu");
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(layoutOf(structure), (Layout{{25800, "[25800-25802]"},
                                           {25800, "[25800-25802]"},
                                           {25800, w1252("&Übernahme")},
                                           {25801, "a"},
                                           {25802, "b"}}));
}

// Each accelerator set takes the ids right after the set before it. The two main accelerators get
// 24000 and 24001, so the debug set starts at 24002. Without an "Accelerators" node no main set is
// registered, and the debug set starts at 24000 itself.
TEST_F(DmActionObjectFactoryTest, AcceleratorSetsFollowEachOther) {
    const N accelerators = N::record("Accelerators", {entry("Neu", "", "FileNew", {N::string("AccKey", quoted("Strg+N"))}),
                                                      entry("Auf", "", "FileOpen", {N::string("AccKey", quoted("Strg+O"))})});
    const N debug = N::record("DebugMenu", {entry("X", "", "Crash", {N::string("AccKey", quoted("Strg+X"))})});
    const struct {
        const char* what;
        std::vector<N> program;
        int debugFirst;
    } cases[] = {
        {"both", {accelerators, N::record("Menu", {debug})}, 24002},
        {"no main set", {N::record("Menu", {debug})}, 24000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the registry keeps the main set from the first case from being found in the
        // second, where its absence is what is checked.
        ActionStructureRegistry::theInstance()->clear();
        loadProgram(c.program);
        factory.createAcceleratorStructures();
        const ActionStructure* main = ActionStructureRegistry::theInstance()->get("MainAccelerators");
        const ActionStructure* debugSet = ActionStructureRegistry::theInstance()->get("DebugAccelerators");
        ASSERT_NE(debugSet, nullptr);
        EXPECT_EQ(rangeOf(debugSet).first, c.debugFirst);
        // A first debug id of 24000 marks the case without a main set.
        if (c.debugFirst == 24000) {
            EXPECT_EQ(main, nullptr);
            continue;
        }
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(rangeOf(main), std::make_pair(24000, 24001));
        // getIDofCommand maps a command name to its registered id. FileOpen is the second main
        // accelerator, so it gets 24001.
        EXPECT_EQ(ActionStructureRegistry::theInstance()->getIDofCommand("FileOpen"), 24001);
    }
}

// Building with content that has no main menu leaves the registry alone, so the earlier structure
// pointer comes back. CreateStructure answers null for an empty or unresolved path. A toolbar
// build without a ToolBar node registers nothing.
TEST_F(DmActionObjectFactoryTest, APathThatDoesNotResolveKeepsTheStructureRegisteredBefore) {
    loadMenus({mainMenu({submenu("Datei", "&Datei", {entry("A", "a", "")})})});
    ActionStructure* before = buildMain();
    ASSERT_NE(before, nullptr);
    loadMenus({N::record("Anderes", {})});
    EXPECT_EQ(buildMain(), before);
    EXPECT_EQ(factory.CreateStructure("", 25000), nullptr);
    EXPECT_EQ(factory.CreateStructure("/.System.Program.Menu.Fehlt", 25000), nullptr);
    factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_TOOLBAR, CMBASE_DMTOOLBAR.id, CMBASE_MRU.id);
    EXPECT_EQ(ActionStructureRegistry::theInstance()->get("MainToolbar"), nullptr);
}

// Trace of ids: the root and the "Datei" header take 25000, the empty record 25001, the entry
// whose CommandName is an integer 25002, and "gut" 25003. "Blatt", a record holding only a Caption
// next to the submenu, takes 25004 as a plain item. Every odd definition still takes an id, so the
// range ends at 25004.
TEST_F(DmActionObjectFactoryTest, OddDefinitionsGivePartialStructures) {
    loadMenus({mainMenu({submenu("Datei", "&Datei",
                                 {N::record("Leer", {}), entry("Zahl", "", "", {N::integer("CommandName", "7")}),
                                  entry("Gut", "gut", "")}),
                         N::record("Blatt", {N::string("Caption", quoted(w1252("kein Menü")))})})});
    ActionStructure* structure = buildMain();
    ASSERT_NE(structure, nullptr);
    EXPECT_EQ(rangeOf(structure), std::make_pair(25000, 25004));
    const auto* empty = dynamic_cast<ActionItem*>(structure->GetActionObject(25001));
    ASSERT_NE(empty, nullptr);
    ASSERT_NE(empty->getAction(), nullptr);
    // An item whose definition names no command still gets an action, and that action carries its
    // own id negated (-25001) as data.
    EXPECT_EQ(empty->getAction()->data().toInt(), -25001) << "no command yet";
    // An integer CommandName leaves the item without any action at all, unlike the empty record.
    EXPECT_EQ(dynamic_cast<ActionItem*>(structure->GetActionObject(25002))->getAction(), nullptr);
    EXPECT_EQ(structure->GetActionObject(25003)->getCaption(), "gut");
    EXPECT_EQ(structure->GetActionObject(25004)->getCaption(), w1252("kein Menü"));
}

}  // namespace
}  // namespace menutest
