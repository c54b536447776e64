// Action structures and their registry: lookups by id and by command name,
// running ids, hints, and the two compiled-in toolbar structures.

#include "ContentFixture.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionList.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"

#include <memory>

namespace menutest {
namespace {

// Tells when it is destroyed.
class WatchedStructure : public ActionStructure {
public:
    // Holds a reference to the test's flag; the flag must outlive the structure.
    explicit WatchedStructure(bool& destroyed) : m_destroyed(destroyed) {}
    ~WatchedStructure() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

// A structure: the item 100, a submenu 101 (header 101, entries 102, 103)
// and the item 104.
std::unique_ptr<ActionStructure> smallStructure() {
    auto structure = std::make_unique<ActionStructure>();
    structure->AddActionObject(new ActionItem(100, std::string("Eins")));
    auto* submenu = new ActionList(101);
    // The header carries the list's own id 101, so a lookup of 101 finds this item, not the list.
    submenu->AddActionObject(new ActionItem(101, std::string("Kopf")));
    submenu->AddActionObject(new ActionItem(102, std::string("Zwei")));
    submenu->AddActionObject(new ActionItem(103, std::string("Drei")));
    structure->AddActionObject(submenu);
    // Shares the command "Drei" with 103, so the lookup by name shows which of the two wins.
    structure->AddActionObject(new ActionItem(104, std::string("Drei")));
    return structure;
}

class ActionStructureTest : public ContentFixture {
protected:
    ActionStructureRegistry& registry = *ActionStructureRegistry::theInstance();
};

TEST_F(ActionStructureTest, LookupsByIdAndByCommandName) {
    const auto structure = smallStructure();
    int lowest = 0;
    int highest = 0;
    // The range covers every id in the structure, the submenu's included: 100 to 104.
    structure->getRange(lowest, highest);
    EXPECT_EQ(lowest, 100);
    EXPECT_EQ(highest, 104);

    const struct {
        int id;
        const char* command;
    } byId[] = {{100, "Eins"}, {101, "Kopf"}, {102, "Zwei"}, {103, "Drei"}, {104, "Drei"}};
    for (const auto& c : byId) {
        SCOPED_TRACE(c.id);
        const ActionObject* found = structure->GetActionObject(c.id);
        ASSERT_NE(found, nullptr);
        EXPECT_FALSE(found->isList()) << "a submenu's id finds its header";
        EXPECT_EQ(found->getCommandName(), c.command);
    }
    // Ids just outside the range find nothing, and neither does -1.
    for (int outside : {99, 105, -1}) EXPECT_EQ(structure->GetActionObject(outside), nullptr);

    EXPECT_EQ(structure->GetActionObject(std::string("Drei"))->getId(), 103) << "depth first, in id order";
    EXPECT_EQ(structure->GetActionObject(std::string("")), nullptr);
    // Lookup by name is case sensitive.
    EXPECT_EQ(structure->GetActionObject(std::string("drei")), nullptr);

    std::vector<int> walked;
    // First and Next walk the top level only: the submenu shows up once, as 101, and 102 and 103
    // are not visited.
    for (structure->First(); const ActionObject* entry = structure->GetActionObject(); structure->Next())
        walked.push_back(entry->getId());
    EXPECT_EQ(walked, (std::vector<int>{100, 101, 104}));
}

TEST_F(ActionStructureTest, LookupsFollowChangesBelowTheStructure) {
    const auto structure = smallStructure();
    // 105 lies outside every range; it is found only once both the submenu's range and the
    // structure's range include it.
    ASSERT_EQ(structure->GetActionObject(105), nullptr);
    structure->First();
    structure->Next();
    auto* submenu = static_cast<ActionList*>(structure->GetActionObject());
    submenu->UpdateRange(105);
    auto* added = new ActionItem(105, std::string("Neu"));
    submenu->AddActionObject(added);
    structure->UpdateRange(105);
    EXPECT_EQ(structure->GetActionObject(105), added);
    auto* replacing = new ActionItem(102, std::string("Ersatz"));
    submenu->AddActionObject(replacing);
    EXPECT_EQ(structure->GetActionObject(102), replacing) << "the entry replaced is gone";
    // ClearMap empties the list's lookup, so its entries are no longer found through the
    // structure.
    submenu->ClearMap();
    EXPECT_EQ(structure->GetActionObject(102), nullptr);
}

TEST_F(ActionStructureTest, AStructureRunsOnlyExecutableCommandsAListRunsAny) {
    TestCommand* busy = registerCommand("Zwei");
    busy->executable = false;
    TestCommand* ready = registerCommand("Eins");
    const auto structure = smallStructure();

    // "Zwei" is registered but not executable, so the structure runs nothing and answers false.
    EXPECT_FALSE(structure->executeId(102));
    EXPECT_EQ(busy->runs, 0);
    EXPECT_TRUE(structure->executeId(100));
    EXPECT_EQ(ready->runs, 1);
    ready->answer = false;
    EXPECT_FALSE(structure->executeId(100)) << "the command's answer";

    structure->First();
    structure->Next();
    auto* submenu = static_cast<ActionList*>(structure->GetActionObject());
    ASSERT_TRUE(submenu->isList());
    // The list runs "Zwei" even though it is not executable, so the executability check belongs to
    // the structure.
    EXPECT_TRUE(submenu->executeId(102));
    EXPECT_EQ(busy->runs, 1);
    EXPECT_FALSE(submenu->executeId(103)) << "no command \"Drei\"";
}

TEST_F(ActionStructureTest, AnIdRunsTheCommandRegisteredNowUnderItsName) {
    const auto structure = smallStructure();
    EXPECT_FALSE(structure->executeId(100)) << "no command \"Eins\" yet";
    TestCommand* first = registerCommand("Eins");
    EXPECT_TRUE(structure->executeId(100));
    EXPECT_TRUE(structure->executeId(100));
    EXPECT_EQ(first->runs, 2);

    // The registry deletes the command it replaces.
    TestCommand* second = registerCommand("Eins");
    EXPECT_TRUE(structure->executeId(100));
    EXPECT_EQ(second->runs, 1);
    // Drops every command of the fixture's group; the entry's bound command becomes null with it.
    CommandRegistry::theInstance()->removeCommands(kGroup);
    EXPECT_FALSE(structure->executeId(100)) << "the command removed";
    EXPECT_EQ(structure->GetActionObject(100)->getBoundCommand(), nullptr);
}

TEST_F(ActionStructureTest, TheRegistryOwnsItsStructuresByName) {
    bool firstDestroyed = false;
    bool secondDestroyed = false;
    auto* first = new WatchedStructure(firstDestroyed);
    registry.add(first, "MainMenu");
    registry.add(nullptr, "MainMenu");
    EXPECT_EQ(registry.get("MainMenu"), first) << "a null structure is ignored";
    auto* second = new WatchedStructure(secondDestroyed);
    // Adding under a name already in use deletes the structure it replaces.
    registry.add(second, "MainMenu");
    EXPECT_TRUE(firstDestroyed);
    EXPECT_EQ(registry.get("MainMenu"), second);
    // Removing an unknown name changes nothing.
    registry.remove("Unbekannt");
    registry.remove("MainMenu");
    EXPECT_TRUE(secondDestroyed);
    EXPECT_EQ(registry.get("MainMenu"), nullptr);
}

TEST_F(ActionStructureTest, IdsAndNamesResolveInNameOrder) {
    TestCommand* save = registerCommand("FileSave");
    TestCommand* stopped = registerCommand("Stopped");
    stopped->executable = false;
    auto* menu = new ActionStructure;
    menu->AddActionObject(new ActionItem(25001, std::string("FileSave")));
    menu->AddActionObject(new ActionItem(25002, std::string("Stopped")));
    auto* accelerators = new ActionStructure;
    accelerators->AddActionObject(new ActionItem(24003, std::string("FileSave")));
    registry.add(menu, "MainMenu");
    registry.add(accelerators, "MainAccelerators");
    // Adds the compiled-in main toolbar structure with ids from 26000, so FileOpen resolves to
    // 26001 and 26002 runs FileSave.
    MainToolbarActionObjectFactory::theInstance()->createActionStructures();

    EXPECT_EQ(registry.getIDofCommand("FileSave"), 24003) << "\"MainAccelerators\" comes before \"MainMenu\"";
    EXPECT_EQ(registry.getIDofCommand(""), 0);
    EXPECT_EQ(registry.getIDofCommand("Nirgends"), 0);
    EXPECT_EQ(registry.getIDofCommand("FileOpen"), 26001);

    // Each id reaches the structure that holds it: 25001 in the menu and 26002 on the toolbar both
    // run FileSave, which gives 2 runs. 25002 is not executable, and no structure holds 27000.
    EXPECT_TRUE(registry.executeID(25001));
    EXPECT_TRUE(registry.executeID(26002));
    EXPECT_EQ(save->runs, 2);
    EXPECT_FALSE(registry.executeID(25002));
    EXPECT_FALSE(registry.executeID(27000));
    EXPECT_FALSE(registry.executeID(26003)) << "\"FilePrint\" is not registered";
    EXPECT_EQ(stopped->runs, 0);
    EXPECT_EQ(registry.getActionObject(24003), accelerators->GetActionObject(24003));
    EXPECT_EQ(registry.getActionObject(27000), nullptr);
}

TEST_F(ActionStructureTest, HintsOfEntriesButNotOfSeparators) {
    loadMenus({mainMenu({submenu("Datei", "&Datei",
                                 {entry("Neu", "&Neu", "", {N::string("Hint", quoted("Legt einen Fall an"))}),
                                  entry("Strich", "-", "", {N::string("Hint", quoted("nie zu sehen"))})})})});
    DmActionObjectFactory().createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
    // Datei takes 25000, Neu 25001 and the separator 25002, whose hint is never given. 24000 gives
    // no hint either.
    EXPECT_EQ(registry.getHintText(25001), "Legt einen Fall an");
    EXPECT_EQ(registry.getHintText(25002), "");
    EXPECT_EQ(registry.getHintText(24000), "");
}

TEST_F(ActionStructureTest, TheDialogToolbarStructure) {
    DialogBarActionObjectFactory::theInstance()->createActionStructures();
    ActionStructure* structure = registry.get("DialogBarStructure");
    ASSERT_NE(structure, nullptr);
    int lowest = 0;
    int highest = 0;
    structure->getRange(lowest, highest);
    EXPECT_EQ(lowest, 26100);
    EXPECT_EQ(highest, 26610);
    // 26602 and 26603 both name SpouseChange, and the registry answers 26602.
    EXPECT_EQ(registry.getIDofCommand("SpouseChange"), 26602);
    EXPECT_EQ(structure->GetActionObject(26603)->getCommandName(), "SpouseChange");
    EXPECT_EQ(registry.getIDofCommand("Calculator"), 26601);
    EXPECT_EQ(registry.getIDofCommand("NavUnMarkCurrentNode"), 26610);

    // The navigation bar's "History vor" entry reaches its command, like
    // the other moves of its popup.
    const struct {
        int id;
        const char* command;
    } moves[] = {{26100, "NavHistoryForward"}, {26101, "NavNextNode"},    {26102, "NavChild"},
                 {26103, "NavNextSibling"},    {26104, "NavPrevSibling"}, {26105, "NavParent"}};
    for (const auto& move : moves) {
        SCOPED_TRACE(move.command);
        // Registered inside the loop, so each run proves that this id reaches this command.
        TestCommand* command = registerCommand(move.command);
        EXPECT_TRUE(registry.executeID(move.id));
        EXPECT_EQ(command->runs, 1);
    }
}

TEST_F(ActionStructureTest, TheMainToolbarStructureAndItsBase) {
    MainToolbarActionObjectFactory& factory = *MainToolbarActionObjectFactory::theInstance();
    const struct {
        int firstId;
        int lowest;
        int highest;
    } cases[] = {{-1, 26000, 26016}, {0, 0, 16}, {500, 500, 516}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstId);
        // The name plays no part in the ids.
        const std::unique_ptr<ActionStructure> structure(factory.CreateStructure("ignoriert", c.firstId));
        int lowest = 0;
        int highest = 0;
        structure->getRange(lowest, highest);
        EXPECT_EQ(lowest, c.lowest);
        EXPECT_EQ(highest, c.highest);
        EXPECT_EQ(structure->GetActionObject(c.lowest)->getCommandName(), "FileNew");
        EXPECT_EQ(structure->GetActionObject(c.lowest + 2)->getCommandName(), "FileSave");
        EXPECT_EQ(structure->GetActionObject(c.highest)->getCommandName(), "OptionsSymbolleiste");
    }
}

}  // namespace
}  // namespace menutest
