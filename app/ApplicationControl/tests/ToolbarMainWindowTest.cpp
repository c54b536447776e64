// The main window base: ids of toolbars, popups and shortcuts reach their
// commands, hints reach the status bar, and the arrangement of docks and
// toolbars is kept in the settings.

#include "ContentFixture.h"

#include "app/ApplicationControl/Accel.h"
#include "app/ApplicationControl/ActionItem.h"
#include "app/ApplicationControl/ActionStructure.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/ToolbarMainWindow.h"
#include "app/Core/Configuration.h"
#include "app/QtExtensions/BaseStyle.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolBar>

#include <memory>
#include <utility>

namespace menutest {
namespace {

// Writes down what it is asked to show in the status bar.
class RecordingWindow : public ToolbarMainWindow {
public:
    // Text and timeout pairs in the order the window passed them.
    std::vector<std::pair<QString, int>> shown;

protected:
    // Records the text instead of showing it in a status bar.
    void setApplicationStatusText(const QString& text, int timeoutMs) override { shown.emplace_back(text, timeoutMs); }
};

// A window with the program's two toolbars, as the program places them.
std::unique_ptr<ToolbarMainWindow> windowWithToolbars(const std::string& section = "DefaultDockSettings") {
    // The section must be set before loadDockSettings so that section's stored arrangement is the
    // one read.
    auto window = std::make_unique<ToolbarMainWindow>();
    window->setDockSettingsSection(section);
    for (const char* name : {"MainToolBar", "DialogToolBar"}) {
        auto* toolbar = new QToolBar(name, window.get());
        // QMainWindow saves and restores toolbars by object name, so each needs its own.
        toolbar->setObjectName(name);
        window->addToolBar(Qt::TopToolBarArea, toolbar);
    }
    // As the program does once its toolbars are there.
    window->loadDockSettings();
    return window;
}

Qt::ToolBarArea areaOf(const QMainWindow& window, const char* toolbar) {
    // Finds the toolbar by object name among the window's children.
    return window.toolBarArea(window.findChild<QToolBar*>(toolbar));
}

class ToolbarMainWindowTest : public ContentFixture {
protected:
    // A structure holding entries bound to the commands, by id.
    static void registerStructure(const char* name, const std::vector<std::pair<int, std::string>>& entries) {
        // Each entry binds an id to a command name; the registry keeps the structure under the
        // given name, which the window searches when an id arrives.
        auto* structure = new ActionStructure;
        for (const auto& entry : entries) structure->AddActionObject(new ActionItem(entry.first, entry.second));
        ActionStructureRegistry::theInstance()->add(structure, name);
    }

    RecordingWindow window;
};

TEST_F(ToolbarMainWindowTest, TheWindowAsBuilt) {
    // A fresh window has the default what's-this text, is customizable, uses the default dock
    // section, holds an empty horizontal layout without spacing or margins, and shares one style.
    EXPECT_EQ(window.whatsThis(), "KeineInformation");
    EXPECT_TRUE(window.isCustomizable());
    EXPECT_EQ(window.getDockSettingsSection(), "DefaultDockSettings");
    auto* layout = qobject_cast<QHBoxLayout*>(window.centralWidget()->layout());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->count(), 0);
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(window.style(), BaseStyle::sharedMacStyle());
    const ToolbarMainWindow another;
    EXPECT_EQ(another.style(), window.style()) << "one style serves every window";
}

TEST_F(ToolbarMainWindowTest, HistoryIdsStepThroughTheHistory) {
    auto* back = new CommandNavHistoryBack;
    auto* forward = new CommandNavHistoryForward;
    CommandRegistry::theInstance()->addCommand(back);
    CommandRegistry::theInstance()->addCommand(forward);
    TestCommand* other = registerCommand("Anderes");
    // A shortcut set whose ids lie in the history-back block.
    registerStructure("DebugAccelerators", {{26455, "Anderes"}});

    // History ids step by their distance from their block's start: 26451 goes one step back, 26455
    // five, and 26403 three steps forward.
    window.evToolCommand(26451);
    window.evToolCommand(26403);
    // 26455 is also bound to Anderes by the shortcut set, but the history command takes it.
    window.evToolCommand(26455);
    EXPECT_EQ(back->steps, (std::vector<int>{1, 5}));
    EXPECT_EQ(forward->steps, (std::vector<int>{3}));
    EXPECT_EQ(other->runs, 0) << "the history command, not the structure's";
    EXPECT_EQ(back->runs + forward->runs, 0) << "the step count, not the plain run";
}

TEST_F(ToolbarMainWindowTest, HistoryIdsGoToTheStructuresWithoutTheNavigationsCommands) {
    TestCommand* plainBack = registerCommand("NavHistoryBack");
    // With only a plain command of that name, the id is looked up in the structure and runs that
    // command once.
    registerStructure("DialogBarStructure", {{26451, "NavHistoryBack"}});
    window.evToolCommand(26451);
    EXPECT_EQ(plainBack->runs, 1) << "a command of another class is not the history";
}

TEST_F(ToolbarMainWindowTest, TheToolbarSettingsIdAndAllOthers) {
    TestCommand* other = registerCommand("Anderes");
    registerStructure("MainToolbarStructure", {{26125, "Anderes"}, {26002, "Anderes"}});
    // 26125 belongs to the toolbar settings command: it never reaches the structure's command, and
    // does nothing while OptionsSymbolleiste is missing.
    window.evToolCommand(26125);
    EXPECT_EQ(other->runs, 0) << "26125 is the toolbar settings, whoever else has it";
    TestCommand* options = registerCommand("OptionsSymbolleiste");
    window.evToolCommand(26125);
    EXPECT_EQ(options->runs, 1);
    // Other ids are looked up in the structures.
    window.evToolCommand(26002);
    EXPECT_EQ(other->runs, 1);
    // An id no structure holds runs nothing.
    window.evToolCommand(31000);
    EXPECT_EQ(other->runs + options->runs, 2);
}

TEST_F(ToolbarMainWindowTest, AShortcutWithoutIdSendsItsOwn) {
    auto* back = new CommandNavHistoryBack;
    CommandRegistry::theInstance()->addCommand(back);
    // Inserting a key sequence creates a QShortcut child of the window.
    auto* set = new Accel(&window);
    set->insertItem(QKeySequence("Alt+Left"), 26452);
    QShortcut* shortcut = window.findChild<QShortcut*>();
    ASSERT_NE(shortcut, nullptr);
    // The slot without an argument takes the id from the shortcut that sent the signal, here
    // 26452, which is two steps back.
    ASSERT_TRUE(QObject::connect(shortcut, SIGNAL(activated()), &window, SLOT(evToolCommand())));
    emit shortcut->activated();
    EXPECT_EQ(back->steps, (std::vector<int>{2}));
}

TEST_F(ToolbarMainWindowTest, HintsGoToTheStatusBar) {
    // The Neu entry carries a hint; Leer has none.
    loadMenus({N::record("Test", {entry("Neu", "&Neu", "", {N::string("Hint", quoted("Ein neuer Fall"))}),
                                  entry("Leer", "&Leer", "")})});
    ActionStructureRegistry::theInstance()->add(
        DmActionObjectFactory().CreateStructure("/.System.Program.Menu.Test", 25000), "MainMenu");
    window.showStatusText(25000);
    window.showStatusText(25001);
    window.clearStatusText();
    // The hint, then an empty text both for the entry without a hint and for clearing, each with
    // timeout -1.
    EXPECT_EQ(window.shown, (std::vector<std::pair<QString, int>>{{"Ein neuer Fall", -1}, {"", -1}, {"", -1}}));
}

TEST_F(ToolbarMainWindowTest, TheArrangementSurvivesTheWindow) {
    cConfiguration& settings = *cConfiguration::theInstance();
    QByteArray saved;
    {
        // The window is destroyed at the end of this block, which writes its arrangement.
        const auto first = windowWithToolbars();
        EXPECT_EQ(areaOf(*first, "DialogToolBar"), Qt::TopToolBarArea) << "nothing stored: where the program put it";
        first->addToolBar(Qt::LeftToolBarArea, first->findChild<QToolBar*>("DialogToolBar"));
        // The hex form of the saved state is what the settings are expected to hold.
        saved = first->saveState(0).toHex();
    }
    EXPECT_EQ(settings.GetString("DefaultDockSettings", "Harbor", ""), saved.toStdString()) << "written when it goes";

    const auto second = windowWithToolbars();
    // A new window with the same section restores the stored arrangement.
    EXPECT_EQ(areaOf(*second, "DialogToolBar"), Qt::LeftToolBarArea);
    EXPECT_EQ(areaOf(*second, "MainToolBar"), Qt::TopToolBarArea);

    // Another section holds its own arrangement; switching restores it at
    // once, and an unusable text changes nothing.
    const auto third = windowWithToolbars("AndereDocks");
    EXPECT_EQ(areaOf(*third, "DialogToolBar"), Qt::TopToolBarArea);
    third->addToolBar(Qt::RightToolBarArea, third->findChild<QToolBar*>("DialogToolBar"));
    // Text that is not hex, hex that holds no saved state, an odd number of digits and an empty
    // text each leave the toolbars where they are.
    for (const char* unusable : {"kein Hex", "deadbeef", "abc", ""}) {
        SCOPED_TRACE(unusable);
        ASSERT_TRUE(settings.Write("Kaputt", "Harbor", unusable));
        third->setDockSettingsSection("Kaputt");
        EXPECT_EQ(areaOf(*third, "DialogToolBar"), Qt::RightToolBarArea);
    }
    // Switching back applies that section's stored arrangement at once, without a new window.
    third->setDockSettingsSection("DefaultDockSettings");
    EXPECT_EQ(areaOf(*third, "DialogToolBar"), Qt::LeftToolBarArea);
}

}  // namespace
}  // namespace menutest
