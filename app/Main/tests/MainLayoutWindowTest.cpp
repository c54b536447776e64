// The main window on the demo installation: how it is built, its commands
// and frames, closing, dropped files, the toolbar's context menu.

#include "app/Main/MainLayoutWindow.h"

#include "ApplicationTestSupport.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"
#include "app/CommandHandler/CommandStandIn.h"
#include "app/Main/MainStatusBar.h"
#include "app/Main/standins/MainWindowParts.h"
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
#include <QMimeData>
#include <QScreen>
#include <QStatusTipEvent>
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
    MainLayoutWindowTest() {
        maintest::useDemoInstallation();
        maintest::loadDemoSchema();
        builtIns.emplace();
    }
    ~MainLayoutWindowTest() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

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
    window.reset();
    EXPECT_EQ(QApplicationAccess::getMainWidget(), nullptr);
}

TEST_F(MainLayoutWindowTest, WithoutASavedPlaceItOpensCentredAtMost1400By1000) {
    // A window closed before saved its place.
    cConfiguration::theInstance()->Write("MainWindowPos", "MinMax", -2);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    MainLayoutWindow& main = open();
    const QRect frame = main.frameGeometry();
    // Unless its minimum size needs more (a small screen's whole width).
    EXPECT_LE(main.width(), std::max(std::min(1400, available.width() - 40), main.minimumWidth()));
    EXPECT_LE(main.height(), std::max(std::min(1000, available.height() - 40), main.minimumHeight()));
    EXPECT_LE(std::abs(frame.center().y() - available.center().y()), 3);
    if (main.minimumWidth() < available.width() - 40) {
        EXPECT_LE(std::abs(frame.center().x() - available.center().x()), 3);
    }
}

TEST(MainWindowSizeTest, AtLeast790AverageCharactersAnd490PixelsWhereTheScreenHasThem) {
    maintest::application();
    const QSize wide = MainLayoutWindow::minimumWindowSize(QSize(4000, 2000), 0);
    EXPECT_EQ(wide.height(), 490);
    EXPECT_GT(wide.width(), 300);
    EXPECT_GT(MainLayoutWindow::minimumWindowSize(QSize(4000, 2000), 1).width(), wide.width())
        << "the larger dialog font needs more room";
    EXPECT_EQ(MainLayoutWindow::minimumWindowSize(QSize(4000, 2000), 2), wide) << "only 1 zooms";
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
        const auto* standIn = dynamic_cast<const CommandStandIn*>(registry.getCommand(command.name));
        ASSERT_NE(standIn, nullptr) << command.name;
        EXPECT_EQ(standIn->getClassName(), command.className) << command.name;
        EXPECT_EQ(standIn->getPlugInName(), command.group) << command.name;
    }
    const auto* mainMenu = dynamic_cast<const CommandStandIn*>(registry.getCommand("ShowMainMenu"));
    EXPECT_EQ(mainMenu->getArguments(), (std::vector<std::string>{"MainMenu", "25000", "true"}));

    window.reset();
    for (const auto& command : expected)
        EXPECT_EQ(registry.getCommand(command.name) != nullptr, std::string(command.group) != "Layout") << command.name;
}

TEST_F(MainLayoutWindowTest, TheOptionalFramesOnlyWithTheirFeatures) {
    open();
    WidgetManager& frames = *WidgetManager::theInstance();
    for (const char* name : {"SpaceRect", "TaxFrame", "NavFrame", "HelpFrame", "GuideFrame", "TarbitFrame",
                             "FlipButtonFrame", "InteraktiveDatenuebernahmeFrame"})
        EXPECT_NE(frames.getWidget(name), nullptr) << name;
    EXPECT_EQ(frames.getWidget("SearchFrame"), nullptr);
    EXPECT_EQ(frames.getWidget("ConvertGuideFrame"), nullptr);
    EXPECT_EQ(frames.getWidget("SpaceRect")->width(), 10);
    window.reset();
    EXPECT_EQ(frames.getWidget("TaxFrame"), nullptr) << "the frames go with the window";

    testkit::TempDir folder;
    testkit::SchemaBuilder schema;
    schema.root().add(N::record(
        "System", {N::record("Program", {N::record("AppModules", {N::boolean("SuFiIntegratedEnabled", "~T"),
                                                                  N::boolean("ConvertGuideEnabled", "~T")})})}));
    ASSERT_TRUE(schema.write(folder.file("features.ddb")));
    cDataManagement::theInstance()->Init(folder.file("features.ddb").c_str());
    open();
    EXPECT_NE(frames.getWidget("SearchFrame"), nullptr);
    EXPECT_NE(frames.getWidget("ConvertGuideFrame"), nullptr);
}

// Refuses the application's close.
class Veto : public SystemEventObserver {
public:
    Veto() { SystemEvents::theInstance()->registerObserver(this); }
    ~Veto() override { SystemEvents::theInstance()->unregisterObserver(this); }
    bool canCloseApp() override { return false; }
};

TEST_F(MainLayoutWindowTest, AnObserversVetoKeepsItOpenAndRunsNoShutdown) {
    MainLayoutWindow& main = open();
    Veto veto;
    app.setIdleEnabled(true);
    EXPECT_FALSE(main.close());
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(app.isIdleEnabled());
    EXPECT_NE(CommandRegistry::theInstance()->getCommand("ShowMainMenu"), nullptr);
    EXPECT_TRUE(responder.requests().empty());
    app.setIdleEnabled(false);
}

// The data take-over in its interactive mode.
class TakeOverRunning : public Command {
public:
    TakeOverRunning() : Command("InteraktiveDatenuebernahme", "App") {}
    bool isExecutable() const override { return true; }
    int getState() const override { return 0; }
    bool execute() override { return true; }
};

TEST_F(MainLayoutWindowTest, AnUnfinishedTakeOverAsksWhetherToEndAnyway) {
    MainLayoutWindow& main = open();
    CommandRegistry::theInstance()->addCommand(new TakeOverRunning);
    responder.answerWith("Nein");
    EXPECT_FALSE(main.canClose());
    ASSERT_EQ(responder.requests().size(), 1u);
    EXPECT_EQ(responder.requests()[0].text,
              w1252("Die Datenübernahme ist noch nicht abgeschlossen.\nProgramm dennoch beenden?"));
    responder.answerWith("Ja");
    EXPECT_TRUE(main.canClose());
    EXPECT_EQ(responder.requests().size(), 2u) << "the case is not asked about";
}

// Makes, when cloned, a command under the new name that writes its name and
// file into a log when it runs: the file opening a drop asks for.
class OpenLogger : public Command {
public:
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
    auto& queue = dynamic_cast<CommandCommandQueue&>(*CommandRegistry::theInstance()->getCommand("CommandQueue"));

    // A drop reaches the window it entered.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromUtf8(euro.c_str()))});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&main, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(queue.size(), 2u) << "the opening and its clean-up";
    EXPECT_TRUE(log.empty()) << "not inside the drop";
    EXPECT_TRUE(maintest::processEventsUntil([&] { return !log.empty(); }));
    EXPECT_EQ(log, (std::vector<std::string>{"openDropFile " + CrossPlatformApi::internalEncoding(euro)}));
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(MainLayoutWindowTest, DropsNamingNoSingleFileTheProgramCanHoldAreRefused) {
    MainLayoutWindow& main = open();
    testkit::TempDir folder;
    const QString first = QString::fromUtf8(folder.write("a.stf", "").c_str());
    const QString second = QString::fromUtf8(folder.write("b.stf", "").c_str());
    const QString greek = QString::fromUtf8(folder.write("Δ.stf", "").c_str());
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
        EXPECT_EQ(main.getValidFilename(&drop), "");
        EXPECT_FALSE(main.openDroppedFile(&drop));
    }
    EXPECT_EQ(queue.size(), 0u);
}

TEST_F(MainLayoutWindowTest, NoContextMenuWhileTheToolbarsAreOff) {
    MainLayoutWindow& main = open();
    std::unique_ptr<QMenu> menu(main.createPopupMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->objectName(), "MainLayoutWindowContextMenu");
    main.enableToolbars(false);
    EXPECT_EQ(main.createPopupMenu(), nullptr);
    main.enableToolbars(true);
}

TEST_F(MainLayoutWindowTest, TheToolbarComesBackAsItWasBeforeTheToolbarsWentOff) {
    MainLayoutWindow& main = open();
    MainToolbarFactoryUI& toolbar = *MainToolbarFactoryUI::theInstance();
    toolbar.showToolbar(true);
    main.enableToolbars(false);
    EXPECT_FALSE(toolbar.isToolbarVisible());
    main.enableToolbars(true);
    EXPECT_TRUE(toolbar.isToolbarVisible());

    toolbar.showToolbar(false);
    main.enableToolbars(false);
    main.enableToolbars(true);
    EXPECT_FALSE(toolbar.isToolbarVisible()) << "a hidden toolbar stays hidden";
    toolbar.showToolbar(true);
}

TEST_F(MainLayoutWindowTest, StatusTipsNeverReachTheStatusBar) {
    MainLayoutWindow& main = open();
    QStatusTipEvent tip(QStringLiteral("Speichert den Steuerfall"));
    QApplication::sendEvent(&main, &tip);
    EXPECT_EQ(main.statusBar()->currentMessage(), "");
    main.setStatusBarText(QStringLiteral("zeitweise"), 3000);
    EXPECT_EQ(main.statusBar()->currentMessage(), "");
}

TEST_F(MainLayoutWindowTest, ThePasswordStateReachesTheStatusBar) {
    MainLayoutWindow& main = open();
    QLabel* lock = main.getStatusBar()->passwordLabel();
    ASSERT_NE(lock, nullptr) << "the demo shows the password state";
    EXPECT_EQ(lock->toolTip(), "Passwortschutz aktivieren...");
    main.setPasswordActive(true);
    EXPECT_EQ(lock->toolTip(), "Passwortschutz aktiviert!");
    EXPECT_FALSE(lock->pixmap(Qt::ReturnByValue).isNull());
}

}  // namespace
