// Keyboard shortcuts made from action structures: key names from the
// content, sets per structure, and shortcuts that run their entries'
// commands through the main window.

#include "ContentFixture.h"

#include "app/ApplicationControl/Accel.h"
#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionList.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/CommandShowMenu.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "datamodel/model/NDX.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

namespace menutest {
namespace {

// The German key names of the demo content.
N keyDefs() {
    // PGUP has the same text "Strg" as CTRL, so "Strg" alone shows which definition wins; ESC has
    // an empty text, so "Esc" parses to nothing.
    return N::record("KeyDefs", {N::string("CTRL", quoted("Strg")), N::string("SHIFT", quoted("Umschalt")),
                                 N::string("ALT", quoted("Alt")), N::string("ESC", quoted("")),
                                 N::string("LEFT", quoted("Links")), N::string("PGUP", quoted("Strg"))});
}

// The string node in which an entry carries its shortcut text; its value is quoted like every
// other string value here.
N key(const std::string& text) { return N::string("AccKey", quoted(text)); }

// An entry whose separator question fails, as a damaged entry might.
class BrokenItem : public ActionItem {
public:
    explicit BrokenItem(int id) : ActionItem(id) {}
    // Throws from isSeparator, which the accelerator walk asks of each entry, so a test can see
    // the walk stop partway.
    bool isSeparator() const override { throw std::runtime_error("kaputt"); }
};

// The window is a fixture member, so it outlives the factories and sets made inside a test body
// and can serve as their parent widget.
class AcceleratorTest : public ContentFixture {
protected:
    // Loads the main menu with the German key names and the accelerators.
    void loadContent(const std::vector<N>& menus, const std::vector<N>& accelerators = {}) {
        // The key names go in as a child of the main menu, whose path is
        // "/.System.Program.Menu.MainMenu.KeyDefs".
        loadMenus({mainMenu(menus, {keyDefs()})}, {N::record("Accelerators", accelerators)});
        DmActionObjectFactory factory;
        // Both the menu structure and the accelerator structures must be in the registry before a
        // QTAcceleratorFactory can build sets from them by name.
        factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
        factory.createAcceleratorStructures();
    }
    // The keys of a set, by id.
    static std::map<int, QKeySequence> keysOf(const QWidget& owner, const Accel* set) {
        // Walks every QShortcut under the owner, including those of other sets, and keeps only the
        // ones the set knows; idOf answers -1 for the rest.
        std::map<int, QKeySequence> keys;
        for (const QShortcut* shortcut : owner.findChildren<QShortcut*>())
            if (set->idOf(shortcut) != -1) keys[set->idOf(shortcut)] = shortcut->key();
        return keys;
    }

    ToolbarMainWindow window;
};

TEST_F(AcceleratorTest, KeyNamesFromTheContent) {
    loadContent({});
    // Built after loadContent, because the factory reads the key names when it is constructed (see
    // the next test).
    const QTAcceleratorFactory factory;
    // The rows trace the parser. Only the content's texts count as modifiers, so "CTRL" (a node
    // name, not its text) fails. Spaces around parts are dropped. A lower-case letter still maps
    // to its key, while "f5" fails. "Esc" fails because ESC's text is empty. "Ende" is no name the
    // parser knows. A trailing "+" is accepted, but a lone "+" is not.
    const struct {
        const char* text;
        int code;
    } cases[] = {
        {"Strg+S", Qt::CTRL + Qt::Key_S},
        {"CTRL+S", 0},
        {" Strg + S ", Qt::CTRL + Qt::Key_S},
        {"Strg+s", Qt::CTRL + Qt::Key_S},
        {"s", Qt::Key_S},
        {"F5", Qt::Key_F5},
        {"f5", 0},
        {"Umschalt+Alt+F12", Qt::SHIFT + Qt::ALT + Qt::Key_F12},
        {"Alt+Links", Qt::ALT + Qt::Key_Left},
        {"Strg+7", Qt::CTRL + Qt::Key_7},
        {"+", 0},
        {"", 0},
        {"Esc", 0},
        {"Strg+Ende", 0},
        {"Strg+S+", Qt::CTRL + Qt::Key_S},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(factory.createAccelerator(c.text), c.code);
    }
    EXPECT_EQ(factory.getVirtKeyCaption("CTRL"), "Strg");
    EXPECT_EQ(factory.getVirtKeyCaption("ESC"), "");
    EXPECT_EQ(factory.getVirtKeyCaption("INS"), "");
    // CTRL is defined before PGUP, and "Strg" alone gives Qt::CTRL.
    EXPECT_EQ(factory.createAccelerator("Strg"), Qt::CTRL) << "a name used twice keeps its first key";
}

TEST_F(AcceleratorTest, TheKeyNamesAreReadWhenTheFactoryIsMade) {
    loadContent({});
    // The name is changed in the data only after "before" exists. "before" keeps answering with
    // the old name, while "after" reads the new one.
    const QTAcceleratorFactory before;
    ASSERT_TRUE(cDataManagement::theInstance()->Set(NDX("/.System.Program.Menu.MainMenu.KeyDefs.CTRL"),
                                                     std::string("Ctrl")));
    EXPECT_EQ(before.createAccelerator("Strg+S"), Qt::CTRL + Qt::Key_S);
    EXPECT_EQ(before.createAccelerator("Ctrl+S"), 0);
    const QTAcceleratorFactory after;
    EXPECT_EQ(after.createAccelerator("Ctrl+S"), Qt::CTRL + Qt::Key_S);
}

TEST_F(AcceleratorTest, ASetPerStructureWithTheLastDefinitionOfAKey) {
    // Ids run in declaration order from 25000: Datei 25000, Neu 25001, Strich 25002, Mehr 25003,
    // Auf 25004, Auch 25005, Kaputt 25006. The separator's Strg+T and Kaputt's unparsable "f5"
    // make no shortcut, as the expected map shows.
    loadContent({submenu("Datei", "&Datei",
                         {entry("Neu", "&Neu", "FileNew", {key("Strg+N")}), entry("Strich", "-", "", {key("Strg+T")}),
                          submenu("Mehr", "&Mehr", {entry("Auf", "&Oeffnen", "FileOpen", {key("Strg+O")})},
                                  {key("Strg+M")}),
                          entry("Auch", "&Auch neu", "FileNew2", {key("Strg+N")}), entry("Kaputt", "x", "", {key("f5")})},
                         {key("Strg+D")})},
                {entry("Erstes", "", "FileSave", {key("Strg+S")}), entry("Zweites", "", "FilePrint", {key("Strg+P")})});
    QTAcceleratorFactory factory;
    // Gives the factory the widget that its sets hang under; the parent check below rests on this
    // call.
    factory.initialize(&window);
    ASSERT_TRUE(factory.createAccelerators("MainMenu"));
    const Accel* set = factory.getAccelerators("MainMenu");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->parent(), &window);
    // Not the keys of the submenus' headers (25000, 25003), which sit in
    // lists below the structure's top-level list; of two entries with one
    // key the later keeps it.
    const std::map<int, QKeySequence> expected = {{25004, QKeySequence(Qt::CTRL + Qt::Key_O)},
                                                  {25005, QKeySequence(Qt::CTRL + Qt::Key_N)}};
    EXPECT_EQ(keysOf(window, set), expected);
    // The first entry of a top-level list counts like the others.
    ASSERT_TRUE(factory.createAccelerators("MainAccelerators"));
    EXPECT_EQ(keysOf(window, factory.getAccelerators("MainAccelerators")),
              (std::map<int, QKeySequence>{{24000, QKeySequence(Qt::CTRL + Qt::Key_S)},
                                           {24001, QKeySequence(Qt::CTRL + Qt::Key_P)}}));
    // Removed here, so that deleting MainMenu at the end leaves the window with no shortcuts at
    // all.
    ASSERT_TRUE(factory.deleteAccelerators("MainAccelerators"));

    ASSERT_TRUE(factory.createAccelerators("MainMenu")) << "made before: stays as it is";
    EXPECT_EQ(factory.getAccelerators("MainMenu"), set);
    EXPECT_EQ(keysOf(window, set).size(), 2u);
    // No structure is registered under that name, so nothing is made.
    EXPECT_FALSE(factory.createAccelerators("Fehlt"));
    // Deleting a name that was never created, or the empty name, answers false.
    EXPECT_FALSE(factory.deleteAccelerators("NieGemacht"));
    EXPECT_FALSE(factory.deleteAccelerators(""));

    ASSERT_TRUE(factory.deleteAccelerators("MainMenu"));
    EXPECT_EQ(factory.getAccelerators("MainMenu"), nullptr);
    EXPECT_TRUE(window.findChildren<QShortcut*>().isEmpty());
}

TEST_F(AcceleratorTest, ShortcutsBySetAndId) {
    Accel set(&window);
    EXPECT_EQ(set.insertItem(QKeySequence("Ctrl+A"), -2), -2);
    EXPECT_EQ(set.insertItem(QKeySequence("Ctrl+B"), -3), -3);
    // Explicit ids are kept as given; with -1 the set picks an id itself, and after -2 and -3 that
    // id is -4.
    EXPECT_EQ(set.insertItem(QKeySequence("Ctrl+C"), -1), -4);
    EXPECT_EQ(set.findKey(QKeySequence("Ctrl+B")), -3);
    EXPECT_EQ(set.findKey(QKeySequence("Ctrl+Z")), -1);
    // After the removal, Ctrl+B is no longer found and the count drops from 3 to 2.
    set.removeItem(-3);
    EXPECT_EQ(set.findKey(QKeySequence("Ctrl+B")), -1);
    EXPECT_EQ(set.count(), 2u);

    QTAcceleratorFactory factory;
    factory.initialize(&window);
    Accel* added = factory.newAccelerators("Eigene");
    // "A", "B" and "C" would each parse like "s", so the empty set at the check below comes from
    // the ids and the null set, not from the key texts.
    factory.addAcceleratorKey(added, "A", 0);
    factory.addAcceleratorKey(added, "B", -7);
    factory.addAcceleratorKey(nullptr, "C", 7);
    EXPECT_EQ(added->count(), 0u) << "ids of 0 or less and null sets are ignored";
    // A name already in use gives no new set, and neither does the empty name; the first "Eigene"
    // set stays.
    EXPECT_EQ(factory.newAccelerators("Eigene"), nullptr);
    EXPECT_EQ(factory.newAccelerators(""), nullptr);
}

TEST_F(AcceleratorTest, ASetWhoseParentIsNoWidgetMakesNothing) {
    QObject notAWidget;
    // Created without a parent and then reparented to a plain QObject, so the set has no widget to
    // put shortcuts on.
    auto* set = new Accel(nullptr);
    set->setParent(&notAWidget);
    EXPECT_EQ(set->insertItem(QKeySequence("Ctrl+A"), 5), -1);
    EXPECT_EQ(set->count(), 0u);
    EXPECT_EQ(set->findKey(QKeySequence("Ctrl+A")), -1);
}

TEST_F(AcceleratorTest, AFailureInsideAStructureKeepsTheShortcutsMadeBefore) {
    loadContent({});
    // A top-level list 100, then the entries 101, 102 (which throws) and 103; registered as
    // "Kaputt" so that createAccelerators can find it, and owned by the registry from then on.
    auto* structure = new ActionStructure;
    auto* list = new ActionList(100);
    list->AddActionObject(new ActionItem(100));
    structure->AddActionObject(list);
    auto* first = new ActionItem(101);
    structure->AddActionObject(first);
    structure->AddActionObject(new BrokenItem(102));
    structure->AddActionObject(new ActionItem(103));
    ActionStructureRegistry::theInstance()->add(structure, "Kaputt");

    QTAcceleratorFactory factory;
    factory.initialize(&window);
    // The first entry's key through the walk's own entry point.
    Accel* set = factory.newAccelerators("Vorher");
    // These entries have no nodes and so no key texts, so the walk adds nothing of its own. It
    // fails at 102, and the set keeps only the key added here.
    factory.addAcceleratorKey(set, "Strg+A", 101);
    EXPECT_FALSE(factory.addKeysFromActionStructure(set, structure));
    EXPECT_EQ(set->count(), 1u);
    EXPECT_TRUE(factory.createAccelerators("Kaputt")) << "the walk ends, the set stays";
    EXPECT_NE(factory.getAccelerators("Kaputt"), nullptr);
    // A null structure or a null entry fails at once.
    EXPECT_FALSE(factory.addKeysFromActionStructure(set, nullptr));
    EXPECT_FALSE(factory.extractKeysFromActionObject(set, nullptr));
}

TEST_F(AcceleratorTest, ATriggeredShortcutRunsItsEntrysCommand) {
    TestCommand* save = registerCommand("FileSave");
    TestCommand* open = registerCommand("FileOpen");
    loadContent({submenu("Datei", "&Datei", {entry("Auf", "&Oeffnen", "FileOpen", {key("Strg+O")})})},
                {entry("Sichern", "", "FileSave", {key("Strg+S")}), entry("Auf", "", "FileOpen", {key("Strg+O")})});
    QTAcceleratorFactory factory;
    factory.initialize(&window);
    ASSERT_TRUE(factory.createAccelerators("MainAccelerators"));
    ASSERT_TRUE(factory.createAccelerators("MainMenu"));
    // Window shortcuts fire only while their window is active, so the keys are sent only after
    // activation.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(save->runs, 1);
    // Two sets hold Strg+O: the key is ambiguous, and still runs.
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(open->runs, 1);

    factory.setEnabled(false);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(save->runs, 1) << "every set is silent";
    EXPECT_EQ(open->runs, 1);
    factory.setEnabled(true);
    // The signal stands in for an ambiguous key press on each shortcut. The one Strg+S shortcut
    // adds one save run (1 to 2). Strg+O has a shortcut in each set, so it adds two open runs (1
    // to 3). This shows the ambiguous signal is also wired to the command.
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) emit shortcut->activatedAmbiguously();
    EXPECT_EQ(save->runs, 2);
    EXPECT_EQ(open->runs, 3);
}

TEST_F(AcceleratorTest, ShowingAnotherMenuSwapsTheShortcutSets) {
    // The data record is "DatenuebernahmeMenu", but its set is looked up below as
    // "UebernahmeMenu", the name the structure is registered under.
    loadMenus({mainMenu({submenu("Datei", "&Datei", {entry("Neu", "&Neu", "FileNew", {key("Strg+N")})})}, {keyDefs()}),
               N::record("DatenuebernahmeMenu",
                         {submenu("Uebernahme", "&Uebernahme", {entry("Weiter", "&Weiter", "IDU_Weiter", {key("Strg+W")})})})});
    DmActionObjectFactory structures;
    structures.createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
    structures.createMenuStructure(DmActionObjectFactory::MENUTYPE_DATENUEBERNAHME, CMBASE_DATENUEBERNAHME_MENU.id,
                                   CMBASE_MRU.id);
    // The show-menu commands work on the program's singleton factory, so that instance is the one
    // given the window and the key names here.
    QTAcceleratorFactory& shortcuts = *QTAcceleratorFactory::theInstance();
    shortcuts.initialize(&window);
    shortcuts.initVirtKeyMap();
    // Registers the menu commands under the fixture's group, acting on this window.
    registerMenuCommands(*CommandRegistry::theInstance(), kGroup, &window);
    CommandRegistry& commands = *CommandRegistry::theInstance();

    ASSERT_TRUE(commands.getCommand("ShowMainMenu")->execute());
    ASSERT_NE(shortcuts.getAccelerators("MainMenu"), nullptr);
    EXPECT_EQ(keysOf(window, shortcuts.getAccelerators("MainMenu")),
              (std::map<int, QKeySequence>{{25001, QKeySequence(Qt::CTRL + Qt::Key_N)}}));

    // Showing the other menu deletes the main menu's set and builds the new one's. As with the
    // main menu (header 25000, Neu 25001), the header takes the base id and Weiter the next,
    // 25801.
    ASSERT_TRUE(commands.getCommand("ShowDatenuebernahmeMenu")->execute());
    EXPECT_EQ(shortcuts.getAccelerators("MainMenu"), nullptr);
    ASSERT_NE(shortcuts.getAccelerators("UebernahmeMenu"), nullptr);
    EXPECT_EQ(keysOf(window, shortcuts.getAccelerators("UebernahmeMenu")),
              (std::map<int, QKeySequence>{{25801, QKeySequence(Qt::CTRL + Qt::Key_W)}}));
    EXPECT_EQ(window.findChildren<QShortcut*>().size(), 1);
    EXPECT_EQ(QTMenuFactoryUI::theInstance()->getMenuName(), "UebernahmeMenu");
}

}  // namespace
}  // namespace menutest
