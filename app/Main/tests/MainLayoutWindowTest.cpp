// The main window on the demo installation: how it is built, its commands
// and frames, closing, dropped files, the toolbar's context menu.

#include "app/Main/MainLayoutWindow.h"

#include "ApplicationTestSupport.h"
#include "app/ApplicationControl/Accel.h"
#include "app/ApplicationControl/CommandShowMenu.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/CommandHandler/App/InteraktiveDatenuebernahmeCommands.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"
#include "app/CommandHandler/CommandStandIn.h"
#include "app/Main/MainStatusBar.h"
#include "app/WindowLayout/LayoutStrategyManager.h"
#include "app/WindowLayout/NavigationFrame.h"
#include "app/WindowLayout/TaxFrame.h"
#include "app/WindowLayout/WidgetManager.h"
#include "datamodel/values/DataType.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"
#include "testkit/RecordingResponder.h"
#include "testkit/SchemaBuilder.h"
#include "testkit/TempDir.h"

#include <gtest/gtest.h>

#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QTest>
#include <QUrl>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using N = testkit::SchemaNode;

// The demo's schema and built-in commands, and a main window on them that
// a test may close (then the program's shutdown has run).
class MainLayoutWindowTest : public testing::Test {
protected:
    // Order matters here. The demo installation and schema must be in place before
    // ScopedBuiltInCommands is built, because the built-in commands read the schema's switches.
    // The optional member starts empty and is only filled here, after the schema is loaded.
    MainLayoutWindowTest() {
        maintest::useDemoInstallation();
        maintest::loadDemoSchema();
        builtIns.emplace();
    }
    // The window goes first, while the built-in commands still exist. Deferred deletes are then
    // flushed so that any objects scheduled for deleteLater are gone before the next test starts.
    ~MainLayoutWindowTest() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Builds a new window and keeps it in window, so a test may close it early with window.reset()
    // and the destructor finds nothing left.
    MainLayoutWindow& open() {
        window.reset(new MainLayoutWindow);
        return *window;
    }

    JVX_Application& app = maintest::application();
    // After the schema: the commands read its switches.
    std::optional<maintest::ScopedBuiltInCommands> builtIns;
    testkit::RecordingResponder responder;
    std::unique_ptr<MainLayoutWindow> window;
};

TEST_F(MainLayoutWindowTest, ItIsTheApplicationsTitledMainWidget) {
    MainLayoutWindow& main = open();
    EXPECT_EQ(main.objectName(), "JVX_Mainframe_17");
    EXPECT_EQ(main.windowTitle(), "Steuer-Demo 2026");
    EXPECT_FALSE(main.windowIcon().isNull()) << "the mode's small picture";
    EXPECT_EQ(QApplicationAccess::getMainWidget(), &main);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(main.acceptDrops());
    EXPECT_NE(main.getStatusBar(), nullptr);
    EXPECT_EQ(main.statusBar(), main.getStatusBar());
    // Destroying the window clears the application's main widget again.
    window.reset();
    EXPECT_EQ(QApplicationAccess::getMainWidget(), nullptr);
}

TEST_F(MainLayoutWindowTest, WithoutASavedPlaceItOpensCentredAtMost1400By1000) {
    // A window closed before saved its place.
    cConfiguration::theInstance()->Write("MainWindowPos", "MinMax", -2);
    // The expected cap is the available area less 40 pixels in each direction, at most 1400 by
    // 1000. For example, a 1920 by 1040 area caps at 1400 by 1000, and a 1280 by 720 area at 1240
    // by 680.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    MainLayoutWindow& main = open();
    const QRect frame = main.frameGeometry();
    // Unless its minimum size needs more (a small screen's whole width).
    EXPECT_LE(main.width(), std::max(std::min(1400, available.width() - 40), main.minimumWidth()));
    EXPECT_LE(main.height(), std::max(std::min(1000, available.height() - 40), main.minimumHeight()));
    // Centring is checked with 3 pixels of slack. The horizontal check runs only when the minimum
    // width is below the reduced available width, since otherwise the minimum decides the width.
    EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 3);
    if (main.minimumWidth() < available.width() - 40) {
        EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 3);
    }
}

TEST(MainWindowSizeTest, AtLeast790AverageCharactersAnd490PixelsWhereTheScreenHasThem) {
    // Called only to make sure the application exists before the static size calculation runs.
    maintest::application();
    // The second argument selects a dialog font setting. Setting 1 widens the result, while 0 and
    // 2 give the same size, and the height stays at 490 on a large screen.
    const QSize wide = MainLayoutWindow::minimumWindowSize(QSize(4000, 2000), 0);
    EXPECT_EQ(wide.height(), 490);
    EXPECT_GT(wide.width(), 300);
    EXPECT_GT(MainLayoutWindow::minimumWindowSize(QSize(4000, 2000), 1).width(), wide.width())
        << "the larger dialog font needs more room";
    EXPECT_EQ(MainLayoutWindow::minimumWindowSize(QSize(4000, 2000), 2), wide) << "only 1 zooms";
    // A screen smaller than both minimums gives back the screen size itself.
    EXPECT_EQ(MainLayoutWindow::minimumWindowSize(QSize(200, 400), 0), QSize(200, 400)) << "a small screen caps both";
}

TEST_F(MainLayoutWindowTest, ItRegistersItsCommandsAndTakesItsLayoutGroupAlong) {
    const struct {
        const char* name;
        const char* className;
        const char* group;
    } expected[] = {
        {"PickTarbit", "CommandPickTarbit", "Layout"},
        {"ShowTarbit", "CommandShowTarbit", "Layout"},
        {"ShowTarbitPage", "CommandShowTarbitPage", "Layout"},
        {"ToggleTarbit", "CommandToggleTarbit", "Layout"},
        {"CloseTarbit", "CommandCloseTarbit", "Layout"},
        {"ToggleFullScreen", "CommandToggleFullScreen", "Layout"},
        {"StartConvertGuide", "CommandStartConvertGuide", "Layout"},
        {"ShowConvertGuide", "CommandShowConvertGuide", "Layout"},
        {"CloseConvertGuide", "CommandCloseConvertGuide", "Layout"},
        {"ShowNewsBrowser", "CommandShowNewsBrowser", "App"},
        {"UpdateNewsTicker", "CommandUpdateNewsTicker", "App"},
        {"ToggleNewsTicker", "CommandToggleNewsTicker", "App"},
        {"ApplyDefaultArrangement", "CommandApplyDefaultArrangement", "Layout"},
        {"Layout_ConvertTree", "CommandSetLayout", "Layout"},
        {"LayoutNavLeft", "CommandLayoutNavLeft", "Layout"},
        {"LayoutNavRight", "CommandLayoutNavRight", "Layout"},
        {"LayoutToggleNavLeftRight", "CommandLayoutToggleNavLeftRight", "Layout"},
        {"LayoutToggleNavFlip", "CommandLayoutNavFlip", "Layout"},
        {"ShowMainMenu", "CommandShowMenu", "App"},
        {"ShowDatenuebernahmeMenu", "CommandShowMenu", "App"},
        {"ChangeStyle", "CommandChangeStyle", "App"},
        {"ChangeFileDialog", "CommandChangeFileDialog", "Support"},
        {"ChangeUpdateService", "CommandChangeUpdateService", "Support"},
        {"ShowUpdateManagerLink", "CommandShowUpdateManagerLink", "Support"},
    };
    open();
    CommandRegistry& registry = *CommandRegistry::theInstance();
    for (const auto& command : expected) {
        const Command* registered = registry.getCommand(command.name);
        ASSERT_NE(registered, nullptr) << command.name;
        EXPECT_EQ(registered->getPlugInName(), command.group) << command.name;
        if (std::string(command.className) == "CommandShowMenu") continue;
        const auto* standIn = dynamic_cast<const CommandStandIn*>(registered);
        ASSERT_NE(standIn, nullptr) << command.name;
        EXPECT_EQ(standIn->getClassName(), command.className) << command.name;
    }
    // The main menu command shows the MainMenu structure and can run; the take-over command shows
    // UebernahmeMenu.
    const auto* mainMenu = dynamic_cast<const CommandShowMenu*>(registry.getCommand("ShowMainMenu"));
    ASSERT_NE(mainMenu, nullptr);
    EXPECT_EQ(mainMenu->getStructureName(), "MainMenu");
    EXPECT_TRUE(mainMenu->isExecutable());
    const auto* takeOverMenu = dynamic_cast<const CommandShowMenu*>(registry.getCommand("ShowDatenuebernahmeMenu"));
    ASSERT_NE(takeOverMenu, nullptr);
    EXPECT_EQ(takeOverMenu->getStructureName(), "UebernahmeMenu");

    // Once the window is gone only the Layout group has left the registry; the App and Support
    // commands stay registered.
    window.reset();
    for (const auto& command : expected)
        EXPECT_EQ(registry.getCommand(command.name) != nullptr, std::string(command.group) != "Layout") << command.name;
}

TEST_F(MainLayoutWindowTest, ItRegistersItsFramesAndLayoutsAndTakesThemAlong) {
    open();
    WidgetManager& frames = *WidgetManager::theInstance();
    EXPECT_EQ(frames.getWidgetList(), (std::vector<std::string>{"HelpFrame", "NavFrame", "SpaceRect", "TaxFrame"}))
        << "the frames of later parts are left out";
    EXPECT_NE(qobject_cast<TaxFrame*>(frames.getWidget("TaxFrame")), nullptr);
    EXPECT_NE(qobject_cast<NavigationFrame*>(frames.getWidget("NavFrame")), nullptr);
    EXPECT_EQ(frames.getWidget("SpaceRect")->width(), 10);
    LayoutStrategyManager& layouts = *LayoutStrategyManager::theInstance();
    // Five layouts in registration order, with Layout_NavRight active in this setup.
    EXPECT_EQ(layouts.getLayoutStrategyList(),
              (std::vector<std::string>{"Layout_NavRight", "Layout_NavLeft", "Layout_NavFlip", "Layout_GuideOnly",
                                        "Layout_ConvertTree"}));
    EXPECT_EQ(layouts.getActiveLayoutStrategyName(), "Layout_NavRight");
    EXPECT_TRUE(frames.getWidget("TaxFrame")->isVisibleTo(window.get()));

    // Closing removes the frames and the layouts and writes the navigator's state on the way:
    // three NR_MainSection entries and NavMode 1, while 0 selects the left side in the next test.
    window.reset();
    EXPECT_EQ(frames.getWidget("TaxFrame"), nullptr) << "the frames go with the window";
    EXPECT_EQ(layouts.getActiveLayoutStrategy(), nullptr);
    EXPECT_FALSE(layouts.hasLayoutStrategy("Layout_NavRight"));
    EXPECT_EQ(cConfiguration::theInstance()->GetInt("NR_MainSection", "Count", 0), 3) << "sizes saved on the way";
    EXPECT_EQ(cConfiguration::theInstance()->GetInt("ViewManager", "NavMode", -1), 1);
}

TEST_F(MainLayoutWindowTest, ASavedLeftSidePutsTheNavigatorLeft) {
    ASSERT_TRUE(cConfiguration::theInstance()->Write("ViewManager", "NavMode", 0));
    open();
    EXPECT_EQ(LayoutStrategyManager::theInstance()->getActiveLayoutStrategyName(), "Layout_NavLeft");
    window.reset();
    // Writes 1 back so that the left placement does not carry over to later tests through the
    // saved settings.
    ASSERT_TRUE(cConfiguration::theInstance()->Write("ViewManager", "NavMode", 1));
}

// Refuses the application's close.
class Veto : public SystemEventObserver {
public:
    // Stays registered for its whole lifetime, so every close attempt in that span is refused
    // through canCloseApp.
    Veto() { SystemEvents::theInstance()->registerObserver(this); }
    ~Veto() override { SystemEvents::theInstance()->unregisterObserver(this); }
    bool canCloseApp() override { return false; }
};

TEST_F(MainLayoutWindowTest, AnObserversVetoKeepsItOpenAndRunsNoShutdown) {
    MainLayoutWindow& main = open();
    Veto veto;
    // Idle processing is switched on to show that a refused close leaves it on; it is switched off
    // again at the end.
    app.setIdleEnabled(true);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(app.isIdleEnabled());
    EXPECT_NE(CommandRegistry::theInstance()->getCommand("ShowMainMenu"), nullptr);
    EXPECT_TRUE(responder.requests().empty());
    app.setIdleEnabled(false);
}

TEST_F(MainLayoutWindowTest, AnUnfinishedTakeOverAsksWhetherToEndAnyway) {
    MainLayoutWindow& main = open();
    // setConvertModeActive(true) puts the take-over into the unfinished state that canClose asks
    // about.
    auto* takeOver = new CommandInteraktiveDatenuebernahme;
    CommandRegistry::theInstance()->addCommand(takeOver);
    takeOver->setConvertModeActive(true);
    // The responder answers the next question with this label. Declining keeps the window open,
    // and the question's text is compared in the w1252 form.
    responder.answerWith("Nein");
    EXPECT_FALSE(main.canClose());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text,
              w1252("Die Datenübernahme ist noch nicht abgeschlossen.\nProgramm dennoch beenden?"));
    // Agreeing allows the close, and only one more question comes, none about the open case.
    responder.answerWith("Ja");
    EXPECT_TRUE(main.canClose());
    EXPECT_EQ(responder.requests().size(), 2u) << "the case is not asked about";
    // Reset so that the take-over mode does not outlast the test.
    takeOver->setConvertModeActive(false);
}

// Makes, when cloned, a command under the new name that writes its name and
// file into a log when it runs: the file opening a drop asks for.
class OpenLogger : public Command {
public:
    // The command registered as FileOpen has no file. clone() takes the parameter's string as the
    // file, so a clone logs its own name followed by that file.
    OpenLogger(const std::string& name, std::vector<std::string>& log, std::string file = std::string())
        : Command(name, "App"), m_log(log), m_file(std::move(file)) {}
    bool isExecutable() const override { return true; }
    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override {
        return new OpenLogger(newName, m_log, parameters ? parameters->getString() : std::string());
    }
    bool execute() override {
        m_log.push_back(getName() + " " + m_file);
        return true;
    }

private:
    std::vector<std::string>& m_log;
    std::string m_file;
};

// The event keeps a pointer to data, so data must outlive the returned event; the caller keeps
// both in the same scope.
QDropEvent dropOf(const QList<QUrl>& urls, QMimeData& data) {
    data.setUrls(urls);
    return QDropEvent(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
}

TEST_F(MainLayoutWindowTest, OneDroppedFileIsOpenedThroughTheCommandQueue) {
    MainLayoutWindow& main = open();
    std::vector<std::string> log;
    CommandRegistry::theInstance()->addCommand(new OpenLogger("FileOpen", log));
    testkit::TempDir folder;
    const std::string euro = folder.write("Quittung €.stf", "");
    // The command queue is where a drop must put its work; the size checks below rely on it being
    // empty at the start.
    auto& queue = dynamic_cast<CommandCommandQueue&>(*CommandRegistry::theInstance()->getCommand("CommandQueue"));

    // A drop reaches the window it entered.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(euro.c_str()))});
    // The enter event is sent by hand first, and it must be accepted, as a drop normally follows
    // an accepted enter.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // Two queued items and an empty log mean the drop only queued work. The opening runs later
    // from the event loop as a clone named openDropFile of the logging FileOpen, with the file as
    // its parameter, and the queue is empty afterwards.
    EXPECT_EQ(queue.size(), 2u) << "the opening and its clean-up";
    EXPECT_TRUE(log.empty()) << "not inside the drop";
    EXPECT_TRUE(maintest::processEventsUntil([&] { return !log.empty(); }));
    // The logged path is the file name in the program's internal encoding, not the UTF-8 form the
    // test wrote.
    EXPECT_EQ(log, (std::vector<std::string>{"openDropFile " + CrossPlatformApi::internalEncoding(euro)}));
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(MainLayoutWindowTest, DropsNamingNoSingleFileTheProgramCanHoldAreRefused) {
    MainLayoutWindow& main = open();
    testkit::TempDir folder;
    const QString first = QString::fromUtf8(folder.write("a.stf", "").c_str());
    const QString second = QString::fromUtf8(folder.write("b.stf", "").c_str());
    const QString greek = QString::fromUtf8(folder.write("Δ.stf", "").c_str());
    // Refused cases: two files at once, a name with a Greek letter, a file that does not exist, a
    // web address and an empty list.
    const QList<QList<QUrl>> refused = {
        {QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)},
        {QUrl::fromLocalFile(greek)},
        {QUrl::fromLocalFile(QString::fromUtf8(folder.file("fehlt.stf").c_str()))},
        {QUrl("https://www.example.org/fall.stf")},
        {},
    };
    auto& queue = dynamic_cast<CommandCommandQueue&>(*CommandRegistry::theInstance()->getCommand("CommandQueue"));
    for (const QList<QUrl>& urls : refused) {
        QMimeData data;
        QDropEvent drop = dropOf(urls, data);
        // For each case the name lookup yields nothing and the opening fails, so nothing is
        // queued.
        EXPECT_EQ(main.getValidFilename(&drop), "");
        EXPECT_FALSE(main.openDroppedFile(&drop));
    }
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(MainLayoutWindowTest, TheContentsMenuBarAndShortcuts) {
    // The key names of the schema loaded now.
    QTAcceleratorFactory::theInstance()->initVirtKeyMap();
    MainLayoutWindow& main = open();
    QStringList menus;
    for (const QAction* menu : main.menuBar()->actions()) menus << menu->text();
    EXPECT_EQ(menus, (QStringList{"&Datei", "&Bearbeiten", "&Navigation", "&Hilfe"}));
    EXPECT_TRUE(main.menuBar()->isVisible());
    QTAcceleratorFactory& shortcuts = *QTAcceleratorFactory::theInstance();
    // Each accelerator set has the window as its Qt parent, so it is destroyed with the window.
    for (const char* set : {"MainAccelerators", "DebugAccelerators", "MainMenu"}) {
        ASSERT_NE(shortcuts.getAccelerators(set), nullptr) << set;
        EXPECT_EQ(shortcuts.getAccelerators(set)->parent(), &main) << set;
    }
    EXPECT_TRUE(responder.requests().empty()) << "every command the menus clone is there";

    // Built again (the menu observer does so), there is still one bar.
    EXPECT_TRUE(main.buildMenu());
    EXPECT_EQ(main.findChildren<QMenuBar*>().size(), 1);

    std::vector<std::string> ran;
    maintest::registerLogging("FileSave", ran);
    const Accel* accelerators = shortcuts.getAccelerators("MainAccelerators");
    // Only the Ctrl+S shortcuts known to the MainAccelerators set (an id above 0) are fired, so
    // the save command is expected to run exactly once.
    for (QShortcut* shortcut : main.findChildren<QShortcut*>())
        if (accelerators->idOf(shortcut) > 0 && shortcut->key() == QKeySequence(Qt::CTRL + Qt::Key_S))
            emit shortcut->activated();
    EXPECT_EQ(ran, (std::vector<std::string>{"FileSave"})) << "Strg+S runs the save command";
}

TEST_F(MainLayoutWindowTest, KeysPressedInTheWindowRunTheContentsShortcutCommands) {
    QTAcceleratorFactory::theInstance()->initVirtKeyMap();
    MainLayoutWindow& main = open();
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* command;
    } keys[] = {
        {Qt::Key_N, Qt::ControlModifier, "FileNew"},       {Qt::Key_O, Qt::ControlModifier, "FileOpen"},
        {Qt::Key_S, Qt::ControlModifier, "FileSave"},      {Qt::Key_P, Qt::ControlModifier, "FilePrint"},
        {Qt::Key_Left, Qt::AltModifier, "NavHistoryBack"}, {Qt::Key_Right, Qt::AltModifier, "NavHistoryForward"},
        {Qt::Key_Down, Qt::AltModifier, "NavNextNode"},
    };
    std::vector<std::string> ran;
    for (const auto& key : keys) maintest::registerLogging(key.command, ran);
    // Key clicks only trigger window shortcuts while the window is active, so the test waits for
    // activation first.
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    // The file keys stand in the program-wide set and in the file menu's
    // entries: two shortcuts of one key, each press runs the command once.
    for (const auto& key : keys) {
        ran.clear();
        QTest::keyClick(&main, static_cast<Qt::Key>(key.key), key.modifiers);
        EXPECT_EQ(ran, (std::vector<std::string>{key.command})) << key.command;
    }
    ran.clear();
    // Two presses in a row each run the save command once.
    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ran, (std::vector<std::string>{"FileSave", "FileSave"})) << "pressed again";
}

TEST_F(MainLayoutWindowTest, TheHelpMenusEntrySwitchesToTheTakeOverMenuAndItsFirstEntryBack) {
    QTAcceleratorFactory::theInstance()->initVirtKeyMap();
    MainLayoutWindow& main = open();
    QTAcceleratorFactory& shortcuts = *QTAcceleratorFactory::theInstance();
    // The entry of a menu of the bar with the caption, brought up to date
    // as on opening.
    const auto entry = [&main](int menu, const QString& caption) -> QAction* {
        QMenu* opened = main.menuBar()->actions().value(menu)->menu();
        if (!opened) return nullptr;
        emit opened->aboutToShow();
        for (QAction* action : opened->actions())
            if (action->text() == caption) return action;
        return nullptr;
    };
    const auto menuTitles = [&main] {
        QStringList titles;
        for (const QAction* menu : main.menuBar()->actions()) titles << menu->text();
        return titles;
    };

    // Index 3 is the fourth menu of the bar, the one labelled &Hilfe in the list above.
    QAction* takeOver = entry(3, Encoding::toQString(w1252("Menü der Daten&übernahme")));
    ASSERT_NE(takeOver, nullptr);
    ASSERT_TRUE(takeOver->isEnabled());
    takeOver->trigger();
    // Flushing deferred deletes removes the old bar, so exactly one bar remains, and the MainMenu
    // shortcut set gives way to the UebernahmeMenu set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menuTitles(), QStringList{Encoding::toQString(w1252("&Datenübernahme"))});
    EXPECT_EQ(main.findChildren<QMenuBar*>().size(), 1);
    EXPECT_EQ(shortcuts.getAccelerators("MainMenu"), nullptr);
    EXPECT_NE(shortcuts.getAccelerators("UebernahmeMenu"), nullptr);

    // Index 0 is now the bar's only menu. Its back entry restores the four main menus and the
    // MainMenu shortcut set, and removes the take-over set.
    QAction* back = entry(0, Encoding::toQString(w1252("&Zurück zum Hauptmenü")));
    ASSERT_NE(back, nullptr);
    ASSERT_TRUE(back->isEnabled());
    back->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(menuTitles(), (QStringList{"&Datei", "&Bearbeiten", "&Navigation", "&Hilfe"}));
    EXPECT_NE(shortcuts.getAccelerators("MainMenu"), nullptr);
    EXPECT_EQ(shortcuts.getAccelerators("UebernahmeMenu"), nullptr);
    EXPECT_TRUE(responder.requests().empty());
}

TEST_F(MainLayoutWindowTest, TheContextMenuRunsItsEntriesThroughTheirIds) {
    MainLayoutWindow& main = open();
    std::vector<std::string> ran;
    maintest::registerLogging("ShowHideSpeedbar", ran);
    // The caller owns the menu createPopupMenu returns, so the test holds it in a unique_ptr.
    std::unique_ptr<QMenu> menu(main.createPopupMenu());
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    QAction* toolbar = menu->actions().at(0);
    EXPECT_EQ(toolbar->text(), "Symbolleiste");
    // The entry carries its command's id, and triggering it runs the command found by that id,
    // here the logging ShowHideSpeedbar registered above.
    EXPECT_EQ(IdMenu::idAt(menu.get(), 0).id, 26014) << "the main toolbar's id of the command";
    toolbar->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"ShowHideSpeedbar"}));
}

TEST_F(MainLayoutWindowTest, NoContextMenuWhileTheToolbarsAreOff) {
    MainLayoutWindow& main = open();
    std::unique_ptr<QMenu> menu(main.createPopupMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "MainLayoutWindowContextMenu");
    main.enableToolbars(false);
    // With toolbars switched off the window offers no context menu at all and returns null.
    EXPECT_EQ(main.createPopupMenu(), nullptr);
    // Switched back on so the toolbar state set here does not reach later tests.
    main.enableToolbars(true);
}

TEST_F(MainLayoutWindowTest, TheToolbarComesBackAsItWasBeforeTheToolbarsWentOff) {
    MainLayoutWindow& main = open();
    MainToolbarFactoryUI& toolbar = *MainToolbarFactoryUI::theInstance();
    toolbar.showToolbar(true);
    // Switching toolbars off hides a visible toolbar, and switching them on shows it again.
    main.enableToolbars(false);
    EXPECT_FALSE(toolbar.isToolbarVisible());
    main.enableToolbars(true);
    EXPECT_TRUE(toolbar.isToolbarVisible());

    toolbar.showToolbar(false);
    main.enableToolbars(false);
    main.enableToolbars(true);
    EXPECT_FALSE(toolbar.isToolbarVisible()) << "a hidden toolbar stays hidden";
    // Left visible for the tests that follow.
    toolbar.showToolbar(true);
}

TEST_F(MainLayoutWindowTest, StatusTipsNeverReachTheStatusBar) {
    MainLayoutWindow& main = open();
    QStatusTipEvent tip(QStringLiteral("Speichert den Steuerfall"));
    // Both a status tip event and a timed text are swallowed, so the bar's message stays empty.
    QApplication::sendEvent(&main, &tip);
    EXPECT_EQ(main.statusBar()->currentMessage(), "");
    main.setStatusBarText(QStringLiteral("zeitweise"), 3000);
    EXPECT_EQ(main.statusBar()->currentMessage(), "");
}

TEST_F(MainLayoutWindowTest, ThePasswordStateReachesTheStatusBar) {
    MainLayoutWindow& main = open();
    QLabel* lock = main.getStatusBar()->passwordLabel();
    ASSERT_NE(lock, nullptr) << "the demo shows the password state";
    // The tooltip changes once setPasswordActive(true) is called, and the label then shows a
    // pixmap.
    EXPECT_EQ(lock->toolTip(), "Passwortschutz aktivieren...");
    main.setPasswordActive(true);
    EXPECT_EQ(lock->toolTip(), "Passwortschutz aktiviert!");
    EXPECT_FALSE(lock->pixmap(Qt::ReturnByValue).isNull());
}

}  // namespace
