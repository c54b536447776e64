/*
 * Builds, runs and tears down the main window. The constructor works out a minimum size from the
 * dialog font. It then becomes the application's main widget, paints the gradient background and
 * runs init. init registers the commands and builds the menus, accelerators, frames, toolbar and
 * status bar, then creates the layout strategies and restores the stored arrangement, position and
 * caption. The destructor saves the same settings and releases the same singletons in reverse.
 * Closing passes through canClose before the application shuts down. A dropped file goes from
 * getValidFilename to openDroppedFile, which queues a clone of "FileOpen".
 */
#include "app/Main/MainLayoutWindow.h"

#include "app/ApplicationControl/ActionIds.h"
#include "app/ApplicationControl/ActionStructureRegistry.h"
#include "app/ApplicationControl/DialogBarFactoryUI.h"
#include "app/ApplicationControl/DialogNavBarFactoryUI.h"
#include "app/ApplicationControl/CommandShowMenu.h"
#include "app/ApplicationControl/DmActionObjectFactory.h"
#include "app/ApplicationControl/IdMenuItems.h"
#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/ApplicationControl/QTAcceleratorFactory.h"
#include "app/ApplicationControl/ToolbarActionObjectFactories.h"
#include "app/ApplicationControl/ToolbarHost.h"
#include "app/CommandHandler/App/InteraktiveDatenuebernahmeCommands.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandDeleteCommands.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/ApplicationFeatures.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/DmTagReplacer.h"
#include "app/Core/MessageBox.h"
#include "app/Core/SystemEvents.h"
#include "app/Core/SystemFunctions.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Navigation/NavMan.h"
#include "app/Main/CaptionNodeObserver.h"
#include "app/CommandHandler/CommandStandIn.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/MainStatusBar.h"
#include "app/Main/PlatformHelpers.h"
#include "app/Main/ProgrammingError.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocOperations.h"
#include "app/Main/TaxDocument.h"
#include "app/QtExtensions/JVXColors.h"
#include "app/QtExtensions/PixmapManager.h"
#include "app/QtExtensions/WidgetLayoutSaver.h"
#include "app/WindowLayout/CommandShowSelectDlg.h"
#include "app/WindowLayout/HelpFrame.h"
#include "app/WindowLayout/LayoutStrategyManager.h"
#include "app/WindowLayout/MainWindowLayouts.h"
#include "app/WindowLayout/NavigationFrame.h"
#include "app/WindowLayout/TaxFrame.h"
#include "app/WindowLayout/ViewManager.h"
#include "app/WindowLayout/WidgetManager.h"
#include "app/dialogs/StartWindow.h"
#include "datamodel/values/DataType.h"
#include "services/Encoding.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScreen>
#include <QUrl>

#include <algorithm>

namespace {

// WidgetLayoutSaver reads the window position from this section in init and writes it back in the
// destructor.
constexpr const char* kWindowPosSection = "MainWindowPos";
// All layout commands share this group, so the destructor can remove them with one call while the
// "App" and "Support" commands stay registered.
constexpr const char* kLayoutGroup = "Layout";
// The menu commands are built; the others hold their places.
constexpr const char* kShowMenuClass = "CommandShowMenu";

// The window's own commands: name, class, group and what the class is made
// with.
struct WindowCommand {
    // The command's name in CommandRegistry, looked up by menus, toolbars and createPopupMenu.
    const char* name;
    const char* className;
    const char* group;
    // For kShowMenuClass entries there are exactly three: structure name, id base as decimal text,
    // and "true" or "false" for the search field; initCommands reads all three by index.
    std::vector<std::string> arguments;
};

// The table is built on the first call as a function-local static and then shared for the rest of
// the run.
const std::vector<WindowCommand>& windowCommands() {
    static const std::vector<WindowCommand> commands = {
        {"PickTarbit", "CommandPickTarbit", kLayoutGroup, {}},
        {"ShowTarbit", "CommandShowTarbit", kLayoutGroup, {}},
        {"ShowTarbitPage", "CommandShowTarbitPage", kLayoutGroup, {}},
        {"ToggleTarbit", "CommandToggleTarbit", kLayoutGroup, {}},
        {"CloseTarbit", "CommandCloseTarbit", kLayoutGroup, {}},
        {"ToggleFullScreen", "CommandToggleFullScreen", kLayoutGroup, {}},
        {"StartConvertGuide", "CommandStartConvertGuide", kLayoutGroup, {}},
        {"ShowConvertGuide", "CommandShowConvertGuide", kLayoutGroup, {}},
        {"CloseConvertGuide", "CommandCloseConvertGuide", kLayoutGroup, {}},
        {"ShowNewsBrowser", "CommandShowNewsBrowser", "App", {}},
        {"UpdateNewsTicker", "CommandUpdateNewsTicker", "App", {}},
        {"ToggleNewsTicker", "CommandToggleNewsTicker", "App", {}},
        {"ApplyDefaultArrangement", "CommandApplyDefaultArrangement", kLayoutGroup, {}},
        {"Layout_ConvertTree", "CommandSetLayout", kLayoutGroup, {"Layout_ConvertTree"}},
        {"LayoutNavLeft", "CommandLayoutNavLeft", kLayoutGroup, {}},
        {"LayoutNavRight", "CommandLayoutNavRight", kLayoutGroup, {}},
        {"LayoutToggleNavLeftRight", "CommandLayoutToggleNavLeftRight", kLayoutGroup, {}},
        {"LayoutToggleNavFlip", "CommandLayoutNavFlip", kLayoutGroup, {}},
        {"ShowMainMenu", kShowMenuClass, "App", {"MainMenu", "25000", "true"}},
        {"ShowDatenuebernahmeMenu", kShowMenuClass, "App", {"UebernahmeMenu", "25800", "false"}},
        {"ChangeStyle", "CommandChangeStyle", "App", {}},
        {"ChangeFileDialog", "CommandChangeFileDialog", "Support", {}},
        {"ChangeUpdateService", "CommandChangeUpdateService", "Support", {}},
        {"ShowUpdateManagerLink", "CommandShowUpdateManagerLink", "Support", {}},
    };
    return commands;
}

// The layouts in the order of the layout cycle.
struct Layout {
    const char* name;
    // The returned strategy goes to LayoutStrategyManager, which the destructor asks to delete all
    // strategies.
    LayoutStrategy* (*make)(QWidget* host);
};

// One instantiation per strategy type lets kLayouts hold plain function pointers instead of a
// factory class per layout.
template <class Strategy>
LayoutStrategy* makeLayout(QWidget* host) {
    return new Strategy(host);
}

// init registers these in array order. "Layout_ConvertTree" is also the argument of the
// CommandSetLayout entry in windowCommands, so both names must stay equal.
constexpr Layout kLayouts[] = {
    {"Layout_NavRight", &makeLayout<LayoutStrategyNavRight>},
    {"Layout_NavLeft", &makeLayout<LayoutStrategyNavLeft>},
    {"Layout_NavFlip", &makeLayout<LayoutStrategyNavFlip>},
    {"Layout_GuideOnly", &makeLayout<LayoutStrategyGuideOnly>},
    {"Layout_ConvertTree", &makeLayout<LayoutStrategyInteraktiveDatenuebernahme>},
};

// Feature switches of the application; a switch that is off hides or skips the matching UI.
bool featureEnabled(const char* name) { return ApplicationFeatures::theInstance()->featureEnabled(name); }

}  // namespace

// The "frame" value is the difference between frame and client geometry. Without a primary screen
// the usable area falls back to 1024x768.
MainLayoutWindow::MainLayoutWindow() : ToolbarMainWindow(nullptr, Qt::Window) {
    setObjectName(QStringLiteral("JVX_Mainframe_17"));
    setAttribute(Qt::WA_CustomWhatsThis);

    // A "ZoomFont" of 1 selects the larger dialog font in minimumWindowSize; any other value,
    // including the default 0, keeps the small one.
    const int zoomFont = cConfiguration::theInstance()->GetInt("DialogEinstellungen", "ZoomFont", 0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize usable = screen ? screen->availableGeometry().size() - frame : QSize(1024, 768);
    setMinimumSize(minimumWindowSize(usable, zoomFont));

    // The window is made the main widget before init, so code that runs during init and asks
    // QApplicationAccess for the main widget already gets this window.
    QApplicationAccess::setMainWidget(this);
    initBackground();
    init();

    // Shown only after init has built everything. The toolbar factory is then refreshed and drops
    // are enabled. Pending non-input events are processed for at most 3000 ms so the window paints
    // before the constructor returns.
    show();
    MainToolbarFactoryUI::theInstance()->refreshAll();
    setAcceptDrops(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 3000);
}

// The order is the reverse of init. The window stops observing first, so no event reaches a
// half-dismantled window. Settings and position are saved while the frames still exist. The
// current strategy is closed before all strategies are deleted. The main-widget pointer is cleared
// only if it still names this window.
MainLayoutWindow::~MainLayoutWindow() {
    SystemEvents::theInstance()->unregisterObserver(this);
    saveWindowSettings();
    WidgetLayoutSaver(this).writeToIni(kWindowPosSection, true);
    CommandRegistry::theInstance()->removeCommands(kLayoutGroup);
    SystemEvents::theInstance()->onModuleEnding(SystemModules::MainLayout);
    LayoutStrategyManager::theInstance()->closeCurrentLayoutStrategy();
    LayoutStrategyManager::theInstance()->deleteAllStrategies();
    WidgetManager::theInstance()->deleteAll();
    m_captionObserver.reset();
    if (QApplicationAccess::getMainWidget() == this) QApplicationAccess::setMainWidget(nullptr);
}

// Worked example: if the 52 letters measure 364 px, then 364/26 = 14, (14+1)/2 = 7, and 7/6.0*790
// = 921.67, truncated to 921. With a usable area of 1366x728 the result is 921x490; with 800x400
// it is 800x400.
QSize MainLayoutWindow::minimumWindowSize(const QSize& usableClientArea, int zoomFont) {
    QFont font(QStringLiteral("Sans Serif"), zoomFont == 1 ? 10 : 8);
    font.setStyleHint(QFont::SansSerif);
    const int width =
        QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // width/26 is the width of two average characters; adding 1 and halving rounds to one
    // character.
    const int averageChar = (width / 26 + 1) / 2;
    const int wantedWidth = static_cast<int>(averageChar / 6.0 * 790);
    return QSize(std::min(wantedWidth, usableClientArea.width()), std::min(usableClientArea.height(), 490));
}

// The gradient runs vertically from y 120 to y 800. Top and bottom fall back to the base colour,
// so without those two colour entries the background is flat. The brush colour is an even mix of
// the two for painters that ignore gradients.
void MainLayoutWindow::initBackground() {
    const QColor base = JVXColors::getColor("Background", QColor(245, 245, 245));
    const QColor top = JVXColors::getColor(JVXColors::MainWindowTop, base);
    const QColor bottom = JVXColors::getColor(JVXColors::MainWindowBottom, base);
    QLinearGradient gradient(0, 120, 0, 800);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QBrush brush(gradient);
    brush.setColor(JVXColors::mixColor(top, 50, bottom, 50));
    QPalette colours = palette();
    colours.setBrush(QPalette::All, QPalette::Window, brush);
    setPalette(colours);
}

// The order matters. Commands must be registered before buildMenu runs "ShowMainMenu". The frames
// must exist before the layout strategies, which are created on the central widget. Window
// settings are loaded only once the strategies exist. The caption observer and event registration
// come last, after the status bar they update exists.
void MainLayoutWindow::init() {
    setAppIcon();
    setWindowTitle(Encoding::toQString(AppNameTagReplacer::getAppName()));
    initCommands();
    // The shortcuts belong to this window.
    QTAcceleratorFactory::theInstance()->initialize(this);
    buildMenu();
    StartWindow::notifyModuleReady("main_menu");
    initQtWidgets();

    // The toolbar area break puts later toolbars on a new row below the main one.
    MainToolbarFactoryUI::theInstance()->buildToolbar(this, nullptr, 0);
    addToolBarBreak(Qt::TopToolBarArea);
    // Again, now that the stored arrangement can cover the toolbars.
    loadDockSettings();
    StartWindow::notifyModuleReady("main_toolbar");
    createStatusBar();

    // Each strategy is created on the central widget and registered under its kLayouts name.
    for (const Layout& layout : kLayouts)
        LayoutStrategyManager::theInstance()->addLayoutStrategy(layout.name, layout.make(centralWidget()));
    loadWindowSettings();
    MainToolbarFactoryUI::theInstance()->updateVisibility();

    // When nothing can be read from kWindowPosSection, the window is centred with the sizes passed
    // to centerToMax.
    if (!WidgetLayoutSaver(this).readFromIni(kWindowPosSection, true, false))
        WidgetLayoutSaver(this).centerToMax(QSize(1400, 1000), QSize(20, 20));

    // Keeps the title in step with the data-model node "/.System.Program.Caption".
    m_captionObserver = std::make_unique<CaptionNodeObserver>(
        this, cDataManagement::theInstance()->GetNode(NDX("/.System.Program.Caption")));

    // The module-ready signal and start-window notice go out before this window registers as an
    // observer, so its own notify methods only run from here on.
    SystemEvents::theInstance()->onModuleReady(SystemModules::MainLayout);
    StartWindow::notifyModuleReady("mainwnd_ready");
    SystemEvents::theInstance()->registerObserver(this);
}

// With a mode text m, the icon is the pixmap named "m-small".
void MainLayoutWindow::setAppIcon() {
    const std::string mode = QApplicationAccess::theQApp()->getMode();
    IconHelper::setAppIcon(this, *PixmapManager::theInstance()->getPixmap(mode + "-small"), mode);
}

// Only CommandShowMenu entries are built as real commands bound to this window. Every other entry
// becomes a CommandStandIn that keeps its class name and arguments. For "ShowMainMenu" the result
// is structure "MainMenu", id base 25000 and search field on.
void MainLayoutWindow::initCommands() {
    CommandRegistry& registry = *CommandRegistry::theInstance();
    for (const WindowCommand& command : windowCommands()) {
        if (std::string(command.className) == kShowMenuClass) {
            // Structure, id base, search field.
            const std::vector<std::string>& menu = command.arguments;
            registry.addCommand(new CommandShowMenu(command.name, command.group, menu[0],
                                                    static_cast<unsigned>(std::stoul(menu[1])), menu[2] == "true", this));
            continue;
        }
        registry.addCommand(new CommandStandIn(command.name, command.group, command.className, command.arguments));
    }
}

// Each of the three menu structures is numbered from its own first id, and all of them get
// CMBASE_MRU.id for the recent-file entries.
bool MainLayoutWindow::buildMenu() {
    DmActionObjectFactory factory;
    const struct {
        DmActionObjectFactory::MenuTypes type;
        int firstId;
    } menus[] = {{DmActionObjectFactory::MENUTYPE_MAIN, CMBASE_MENU.id},
                 {DmActionObjectFactory::MENUTYPE_DATENUEBERNAHME, CMBASE_DATENUEBERNAHME_MENU.id},
                 {DmActionObjectFactory::MENUTYPE_TOOLBAR, CMBASE_DMTOOLBAR.id}};
    for (const auto& menu : menus) factory.createMenuStructure(menu.type, menu.firstId, CMBASE_MRU.id);
    factory.createAcceleratorStructures();
    DialogBarActionObjectFactory::theInstance()->createActionStructures();
    MainToolbarActionObjectFactory::theInstance()->createActionStructures();

    Command* showMainMenu = CommandRegistry::theInstance()->getCommand("ShowMainMenu");
    // False when "ShowMainMenu" is missing, for example if initCommands has not run.
    const bool menuShown = showMainMenu && showMainMenu->execute();
    QTAcceleratorFactory& shortcuts = *QTAcceleratorFactory::theInstance();
    // Both accelerator sets are built separately before the results are combined, so a failure in
    // one still leaves the other and the menu in place.
    const bool accelerators = shortcuts.createAccelerators(ACCELERATORS_MAIN);
    const bool debugAccelerators = shortcuts.createAccelerators(ACCELERATORS_DEBUG);

    const ActionStructureRegistry& structures = *ActionStructureRegistry::theInstance();
    const bool structuresBuilt = structures.get(MENU_MAIN) && structures.get(MENU_DATENUEBERNAHME) &&
                                 structures.get(TOOLBAR_MAIN);
    return structuresBuilt && menuShown && accelerators && debugAccelerators;
}

// A missing application leaves engine and navigation null. The frames are still built, and only
// the caption handler, the ViewManager engine and the select dialog depend on them.
void MainLayoutWindow::initQtWidgets() {
    JVX_Application* application = QApplicationAccess::theQApp();
    cNavMan* navigation = application ? application->getNavMan() : nullptr;
    DialogSystem* engine = application ? application->getDialogSystem() : nullptr;
    prepareDialogBars();

    // The guide, tour, flip-bar, take-over and search frames come with
    // their own parts of the program; until then the layouts leave them
    // out. The help frame holds the checker so far.
    WidgetManager& frames = *WidgetManager::theInstance();
    // Each frame is made on the manager's store widget and registered under the name the layout
    // strategies look up.
    QWidget* store = frames.getStoreWidget();
    frames.addWidget("SpaceRect", createSpaceRect(store), true);
    auto* dialogFrame = new TaxFrame(store, engine);
    frames.addWidget("TaxFrame", dialogFrame, true);
    frames.addWidget("NavFrame", new NavigationFrame(store, navigation), true);
    frames.addWidget("HelpFrame", new HelpFrame(store), true);

    DialogNavBarFactoryUI::theInstance()->updateToolButtons();
    DialogBarFactoryUI::theInstance()->updateToolButtons();
    if (engine) {
        QPointer<TaxFrame> captionFrame(dialogFrame);
        // The handler holds a QPointer, so a caption arriving after the TaxFrame is deleted is
        // dropped instead of reaching a dead widget.
        engine->setFrameTitleHandler([captionFrame](const std::string& caption) {
            if (captionFrame) captionFrame->setFrameTitleCaption(caption);
        });
        // The case may be open at a topic already.
        engine->refreshCaption(SystemFunctions::theInstance()->getActiveNode().GetPtr());
    }
    ViewManager::theInstance()->setDialogSystem(engine);
    if (navigation) CommandShowSelectDlg::install(*navigation, this);
}

// Looks the frames up by the names initQtWidgets registered. qobject_cast yields null for an
// absent frame or one of another type, and that frame is then skipped.
void MainLayoutWindow::releaseEngines() {
    ViewManager::theInstance()->setDialogSystem(nullptr);
    WidgetManager& frames = *WidgetManager::theInstance();
    if (auto* dialogFrame = qobject_cast<TaxFrame*>(frames.getWidget("TaxFrame"))) dialogFrame->forgetDialogSystem();
    if (auto* navigator = qobject_cast<NavigationFrame*>(frames.getWidget("NavFrame")))
        navigator->forgetNavigationManager();
}

// Both dialog bars get this window before their navigation is set.
void MainLayoutWindow::prepareDialogBars() {
    DialogNavBarFactoryUI& navigationBar = *DialogNavBarFactoryUI::theInstance();
    DialogBarFactoryUI& toolbar = *DialogBarFactoryUI::theInstance();
    navigationBar.setMainWindow(this);
    toolbar.setMainWindow(this);
    // One program run may see several navigation managers (tests start
    // the application more than once); the bars follow the current one.
    for (QTToolbarFactoryUI* bar : {static_cast<QTToolbarFactoryUI*>(&navigationBar), static_cast<QTToolbarFactoryUI*>(&toolbar)})
        bar->followNavigation();
    navigationBar.setNavigation(ToolbarHost::navigation());
    toolbar.setNavigation(ToolbarHost::navigation());
}

// With a line width of 0 the Box style draws no visible line, so the frame is a 10 px wide gap.
QFrame* MainLayoutWindow::createSpaceRect(QWidget* parent) {
    auto* spacer = new QFrame(parent);
    spacer->setObjectName(QStringLiteral("SpaceRect"));
    spacer->setLineWidth(0);
    spacer->setFrameStyle(QFrame::Box);
    spacer->setFixedWidth(10);
    return spacer;
}

void MainLayoutWindow::tagSpaceRect() {
    // A debugging aid of another platform; nothing to mark here.
}

// setStatusBar gives the bar to the window, and m_statusBar stays a plain pointer to it.
void MainLayoutWindow::createStatusBar() {
    m_statusBar = new MainStatusBar(this);
    setStatusBar(m_statusBar);
}

QStatusBar* MainLayoutWindow::getMainStatusBar() const { return m_statusBar; }

bool MainLayoutWindow::searchBarEnabled() { return featureEnabled("SearchBarEnabled"); }

void MainLayoutWindow::setStatusBarText(const QString& text, int timeoutMs) {
    if (m_statusBar) m_statusBar->message(text, timeoutMs);
}

// Hints go to the application-wide status text rather than straight to m_statusBar.
void MainLayoutWindow::setApplicationStatusText(const QString& text, int timeoutMs) {
    QApplicationAccess::setStatusBarText(text, timeoutMs);
}

void MainLayoutWindow::loadWindowSettings() { ViewManager::theInstance()->initLayout(); }

void MainLayoutWindow::saveWindowSettings() { ViewManager::theInstance()->saveSettings(); }

void MainLayoutWindow::setPasswordActive(bool active) {
    if (m_statusBar) m_statusBar->setPasswordActive(active);
}

// Both notifications show the password state of the file that was just created or loaded.
void MainLayoutWindow::notifyNewFileSuccess(TaxDocument* document) { setPasswordActive(document->isPasswordActive()); }

void MainLayoutWindow::notifyLoadFileSuccess(TaxDocument* document) {
    setPasswordActive(document->isPasswordActive());
}

// Observers of SystemEvents can veto closing the file and then the program. During an active
// take-over the save question of prepareForClose is not asked; only the yes/no box decides.
// Otherwise prepareForClose decides.
bool MainLayoutWindow::canClose() {
    TaxDocument* document = QApplicationAccess::theQApp()->getCurrentTaxDoc();
    SystemEvents& events = *SystemEvents::theInstance();
    if (!events.canCloseFile(document) || !events.canCloseApp()) return false;
    const auto* takeOver = dynamic_cast<const CommandInteraktiveDatenuebernahme*>(
        requireCommand("InteraktiveDatenuebernahme"));
    if (!takeOver || !takeOver->isConvertModeActive()) return TaxDocOperations(document, nullptr).prepareForClose();
    return JVX_MessageBox::YesNo(w1252("Die Datenübernahme ist noch nicht abgeschlossen.\nProgramm dennoch beenden?"),
                                 QMessageBox::Information, this) == QMessageBox::Yes;
}

// A refused close leaves the window open. On acceptance the toolbars get back their remembered
// visibility before the application shuts down.
void MainLayoutWindow::closeEvent(QCloseEvent* event) {
    if (!canClose()) {
        event->ignore();
        return;
    }
    enableToolbars(true);
    QApplicationAccess::theQApp()->shutDown();
    event->accept();
}

// The early return keeps a second "off" from overwriting the saved visibility with the already
// hidden state.
void MainLayoutWindow::enableToolbars(bool on) {
    if (on == m_toolbarsEnabled) return;
    m_toolbarsEnabled = on;
    MainToolbarFactoryUI& toolbar = *MainToolbarFactoryUI::theInstance();
    if (!on) {
        m_savedToolbarVisibility = toolbar.isToolbarVisible();
        toolbar.showToolbar(false);
        return;
    }
    toolbar.showToolbar(m_savedToolbarVisibility);
}

// Returning null gives no context menu while the toolbars are disabled. The returned menu is
// parented to this window.
QMenu* MainLayoutWindow::createPopupMenu() {
    if (!m_toolbarsEnabled) return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MainLayoutWindowContextMenu"));
    CommandRegistry& registry = *CommandRegistry::theInstance();
    // An entry runs its command's action through the id handler; without an
    // action it is left out.
    const auto addEntry = [&](const char* text, const char* commandName) {
        const Command* command = registry.getCommand(commandName);
        const int id = ActionStructureRegistry::theInstance()->getIDofCommand(commandName);
        // An entry is left out when the command is missing or has no positive action id.
        if (!command || id <= 0) return;
        IdMenu::insertItem(menu, QString::fromUtf8(text), this, SLOT(evToolCommand(int)), QKeySequence(), {id, 0});
        QAction* action = menu->actions().constLast();
        action->setCheckable(true);
        // A command state of 0 shows the entry as checked.
        action->setChecked(command->getState() == 0);
    };
    addEntry("Symbolleiste", "ShowHideSpeedbar");
    // The search-bar entry appears only while its command is executable. The configure entry and
    // its separator appear only when the feature is on and the command exists.
    if (const Command* search = registry.getCommand("ShowHideSearchbar"); search && search->isExecutable())
        addEntry("Suchleiste", "ShowHideSearchbar");
    if (featureEnabled("IconOptionsEnable") && registry.getCommand("OptionsSymbolleiste")) {
        menu->addSeparator();
        addEntry("Konfigurieren...", "OptionsSymbolleiste");
    }
    return menu;
}

// Only URL lists are accepted here; dragMoveEvent then checks the actual file on every move.
void MainLayoutWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasFormat(QStringLiteral("text/uri-list"))) event->acceptProposedAction();
}

// Two dropped files, a non-local URL or a path that no longer exists all yield an empty name.
std::string MainLayoutWindow::getValidFilename(const QDropEvent* event) const {
    const QList<QUrl> urls = event->mimeData()->urls();
    if (urls.size() != 1) return std::string();
    const QString local = urls.front().toLocalFile();
    if (local.isEmpty() || !QFileInfo::exists(local)) return std::string();
    // The program names files in Windows-1252; a path it cannot hold is
    // refused rather than opened under another name.
    std::string name;
    if (!Encoding::utf8ToWindows1252(local.toUtf8().toStdString(), name)) return std::string();
    return name;
}

// The cursor shows a refusal whenever the drop would not name exactly one usable file.
void MainLayoutWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (getValidFilename(event).empty())
        event->ignore();
    else
        event->accept();
}

// The drop handler only queues the work. The clone of "FileOpen", named "openDropFile" and given
// the file name, is queued, then a CommandDeleteCommands holding that clone, and the queue is
// triggered asynchronously so the file opens after the drop returns.
bool MainLayoutWindow::openDroppedFile(QDropEvent* event) {
    const std::string file = getValidFilename(event);
    if (file.empty()) return false;
    DataType name(file);
    Command* open = requireCommand("FileOpen")->clone("openDropFile", &name);
    if (!open) return false;
    auto* cleanUp = new CommandDeleteCommands;
    cleanUp->addCommand(open);
    auto* queue = dynamic_cast<CommandCommandQueue*>(requireCommand("CommandQueue"));
    if (!queue) stopOnProgrammingError(__FILE__, __LINE__, "\"CommandQueue\" is the command queue");
    queue->addCommand(open);
    queue->addCommand(cleanUp);
    queue->triggerAsync(10);
    // The window comes to the front, since the drag began in another application.
    activateWindow();
    return true;
}

// The drop is accepted only when a file open was queued.
void MainLayoutWindow::dropEvent(QDropEvent* event) {
    if (openDroppedFile(event))
        event->accept();
    else
        event->ignore();
}
