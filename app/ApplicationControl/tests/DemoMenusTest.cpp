// The menus and shortcuts of the demo content, built as the main window
// builds them.

#include "ContentFixture.h"

#include "app/ApplicationControl/Accel.h"
#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/ApplicationControl/QTMenuFactoryUI.h"
#include "app/ApplicationControl/SearchBarWidget.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"
#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "testkit/democontent/DemoContentNames.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <cstdlib>
#include <map>
#include <vector>

namespace menutest {
namespace {

// Before each test, loads the demo schema from the "ddf" folder under the directory named by
// JVX_TEST_BIN_DIR. It then builds the main, take-over and toolbar menu structures and the
// accelerator structures, the way the main window does. The base fixture's destructor clears all
// of them again.
class DemoMenusTest : public ContentFixture {
protected:
    // The commands are registered before the structures are built. The main menu test expects
    // "GeheZuSonderausgaben" to exist as a ClonableCommand clone that carries a dialog name as its
    // parameter.
    void SetUp() override {
        // The commands the demo's entries clone.
        registerCommand<ClonableCommand>("Datenuebernahme");
        registerCommand<ClonableCommand>("CommandList");
        registerCommand<ClonableCommand>("GotoDialog");
        // Without the variable, the fatal assertion ends SetUp, and gtest then skips the test body
        // instead of loading a missing schema.
        const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
        ASSERT_NE(binaries, nullptr);
        const std::string schema = std::string(binaries) + "/ddf/" + democontent::kSchemaFile;
        cDataManagement::theInstance()->Init(schema.c_str());

        // Each menu type gets its own base id and shares the MRU id. The dialog bar and main
        // toolbar structures come from singleton factories, so they land in the same registry the
        // tests query.
        DmActionObjectFactory factory;
        factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id, CMBASE_MRU.id);
        factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_DATENUEBERNAHME, CMBASE_DATENUEBERNAHME_MENU.id,
                                    CMBASE_MRU.id);
        factory.createMenuStructure(DmActionObjectFactory::MENUTYPE_TOOLBAR, CMBASE_DMTOOLBAR.id, CMBASE_MRU.id);
        factory.createAcceleratorStructures();
        DialogBarActionObjectFactory::theInstance()->createActionStructures();
        MainToolbarActionObjectFactory::theInstance()->createActionStructures();
    }

    // Gives one string per action, with separators as "-". The action text includes the shortcut
    // after a tab, e.g. "&Speichern\tStrg+S".
    static QStringList texts(const QWidget* widget) {
        QStringList result;
        for (const QAction* action : widget->actions())
            result << (action->isSeparator() ? "-" : action->text());
        return result;
    }
    // Gives the entries of the menu opened by the bar's top-level action at index menu, e.g. 0 for
    // "&Datei".
    static QStringList texts(const QMenuBar* bar, int menu) { return texts(bar->actions().at(menu)->menu()); }

    // Both are members, so each test gets a fresh window. createUI puts the menu bar into that
    // window.
    ToolbarMainWindow window;
    QTMenuFactoryUI menus;
};

TEST_F(DemoMenusTest, TheMainMenuInTheBar) {
    ASSERT_TRUE(menus.createUI(&window, "MainMenu", CMBASE_MENU.id, true));
    const QMenuBar* bar = menus.getMenuBar();
    EXPECT_EQ(texts(bar).size(), 4);
    EXPECT_EQ(bar->actions().at(0)->text(), "&Datei");
    EXPECT_EQ(bar->actions().at(3)->text(), "&Hilfe");
    const QStringList file = texts(bar, 0);
    ASSERT_EQ(file.size(), 12);
    EXPECT_EQ(file.at(2), "&Speichern\tStrg+S");
    EXPECT_EQ(file.at(6), "-");
    EXPECT_EQ(file.at(11), "&Beenden\tCtrl+Q");
    // The last "Datei" entry must carry QuitRole as well as its text.
    EXPECT_EQ(bar->actions().at(0)->menu()->actions().at(11)->menuRole(), QAction::QuitRole);
    EXPECT_EQ(texts(bar, 1).at(6), "&Optionen...\tCtrl+,");
    const QMenu* navigation = bar->actions().at(2)->menu();
    ASSERT_EQ(navigation->actions().size(), 6);
    EXPECT_EQ(navigation->actions().at(4)->text(), "&Gehe zu Sonderausgaben");
    // dynamic_cast yields null both when the command is missing and when it is not a
    // ClonableCommand, so the one assertion covers both cases.
    const auto* sonderausgaben = dynamic_cast<ClonableCommand*>(
        CommandRegistry::theInstance()->getCommand("GeheZuSonderausgaben"));
    ASSERT_NE(sonderausgaben, nullptr) << "a clone of the dialog jump";
    EXPECT_EQ(sonderausgaben->parameter.getString(), democontent::kDialogSonderausgabenName);
    ASSERT_NE(navigation->actions().at(5)->menu(), nullptr);
    EXPECT_EQ(navigation->actions().at(5)->menu()->actions().size(), 3);
    EXPECT_EQ(texts(bar, 3).size(), 3);
    EXPECT_NE(qobject_cast<SearchBarWidget*>(bar->cornerWidget(Qt::TopRightCorner)), nullptr);
    EXPECT_NE(CommandRegistry::theInstance()->getCommand("ZeigeUebernahmeMenue"), nullptr)
        << "the help menu's list of commands is registered";
    // The recording responder saw no message box while the menus were built.
    EXPECT_TRUE(boxes().empty());

    // This structure is built by MainToolbarActionObjectFactory in SetUp. Its objects are looked
    // up by the ids the test expects.
    const ActionStructure* filing = ActionStructureRegistry::theInstance()->get("MainToolbar");
    ASSERT_NE(filing, nullptr);
    EXPECT_EQ(filing->GetActionObject(30000)->getCaption(), "Versenden");
    EXPECT_EQ(filing->GetActionObject(30000)->getIconName(), "elster");
    EXPECT_EQ(filing->GetActionObject(30002)->getCommandName(), "ElsterGetBescheid");
    EXPECT_EQ(filing->GetActionObject(30003)->getCommandName(), "ElsterOpenSteuerfallArchive");

    // Building again with the take-over menu's base id replaces what getMenuBar reports: one
    // top-level menu with two entries.
    ASSERT_TRUE(menus.createUI(&window, "UebernahmeMenu", CMBASE_DATENUEBERNAHME_MENU.id, false));
    EXPECT_EQ(menus.getMenuBar()->actions().size(), 1);
    EXPECT_EQ(texts(menus.getMenuBar(), 0).size(), 2);
}

TEST_F(DemoMenusTest, TheShortcutsOfTheContent) {
    // This is a local factory, separate from the singleton the fixture clears. initialize must
    // come first, because the shortcuts are created as children of the window.
    QTAcceleratorFactory shortcuts;
    shortcuts.initialize(&window);
    ASSERT_TRUE(shortcuts.createAccelerators("MainAccelerators"));
    ASSERT_TRUE(shortcuts.createAccelerators("DebugAccelerators"));
    std::map<int, QKeySequence> keys;
    const Accel* set = shortcuts.getAccelerators("MainAccelerators");
    QShortcut* saving = nullptr;
    const Accel* debug = shortcuts.getAccelerators("DebugAccelerators");
    std::vector<QKeySequence> debugKeys;
    // Shortcuts of the debug set are kept in the order findChildren gives them. Every other
    // shortcut is keyed by its id in the main set. A shortcut missing from both sets would appear
    // under key -1 and break the map comparison.
    for (QShortcut* shortcut : window.findChildren<QShortcut*>()) {
        if (debug->idOf(shortcut) != -1) {
            debugKeys.push_back(shortcut->key());
            continue;
        }
        keys[set->idOf(shortcut)] = shortcut->key();
        if (set->idOf(shortcut) == 24002) saving = shortcut;
    }
    const std::map<int, QKeySequence> expected = {
        {24000, QKeySequence(Qt::CTRL + Qt::Key_N)},    {24001, QKeySequence(Qt::CTRL + Qt::Key_O)},
        {24002, QKeySequence(Qt::CTRL + Qt::Key_S)},    {24003, QKeySequence(Qt::CTRL + Qt::Key_P)},
        {24004, QKeySequence(Qt::ALT + Qt::Key_Left)},  {24005, QKeySequence(Qt::ALT + Qt::Key_Right)},
        {24006, QKeySequence(Qt::ALT + Qt::Key_Down)}};
    EXPECT_EQ(keys, expected);
    // The developers' set: the command caller, the command export and the
    // navigation tree as XML.
    EXPECT_EQ(debug->count(), 3u);
    // The vector comparison depends on findChildren's order, not only on which keys exist.
    EXPECT_EQ(debugKeys, (std::vector<QKeySequence>{QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_K),
                                                    QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_E),
                                                    QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_X)}));
    EXPECT_EQ(ActionStructureRegistry::theInstance()->getIDofCommand("GenerateNavtreeXML"), 24009);
    EXPECT_EQ(ActionStructureRegistry::theInstance()->getIDofCommand("FileSave"), 24002);

    // The command is registered only after the shortcuts exist. So the run count shows that the
    // shortcut finds its command by name when it fires.
    TestCommand* save = registerCommand("FileSave");
    ASSERT_NE(saving, nullptr);
    // Emitting activated stands in for the key press.
    emit saving->activated();
    EXPECT_EQ(save->runs, 1);
}

}  // namespace
}  // namespace menutest
