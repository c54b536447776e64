// The application object's three phases: init builds the modules in their
// fixed order and reports each step to the splash window, run opens the
// first document and runs the event loop, shutDown takes everything down
// again in order.

#include "app/Main/JVX_Application.h"

#include "app/ApplicationControl/MainToolbarFactoryUI.h"
#include "app/Assistenten/AssistentenManagerUI.h"
#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandStandIn.h"
#include "app/Core/Configuration.h"
#include "app/Core/DataManagement.h"
#include "app/Core/GlobalDMIVariable.h"
#include "app/Core/JVX_Sound.h"
#include "app/Core/PMVTaxClient.h"
#include "app/Core/SystemEvents.h"
#include "app/DialogSystem/engine/AssistentenManager.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/Elster/Elster.h"
#include "app/Main/ApplicationNavManHost.h"
#include "app/Main/MainLayoutWindow.h"
#include "app/Main/PlatformHelpers.h"
#include "app/Main/PrintDialogInterfaces.h"
#include "app/Main/ProgrammingError.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocOperations.h"
#include "app/Main/TaxDocument.h"
#include "app/Main/WindowNavigatorAccess.h"
#include "app/Main/WzqStartParams.h"
#include "app/Main/standins/Engines.h"
#include "app/WindowLayout/LayoutStrategyManager.h"
#include "app/Navigation/NavMan.h"
#include "app/QtExtensions/JVXThreadManager.h"
#include "app/dialogs/StartWindow.h"
#include "base/FileCleaner.h"
#include "base/WzqException.h"
#include "base/WzqWinIni.h"
#include "datamodel/model/DataFile.h"
#include "datamodel/model/DataManager.h"
#include "online/SimpleFileDownloader.h"
#include "online/SimpleSoapRequest.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QWidget>

namespace {

// Group under which the application's own commands are registered; the reset command below uses
// it, and shutDown removes every command of this group from the registry at once.
constexpr const char* kAppGroup = "App";
// Grace time passed to terminateAll when worker threads still run after being asked to stop.
constexpr int kThreadGraceMs = 1000;

// Reads an integer from the program settings, falling back to the given default when the key is
// absent.
int setting(const char* section, const char* key, int defaultValue) {
    return cConfiguration::theInstance()->GetInt(section, key, defaultValue);
}

}  // namespace

// --- init ------------------------------------------------------------------------

bool JVX_Application::init(const std::string&) {
    // Every assistant from here on shows in its window.
    AssistentenManager::install(AssistentenManagerUI::theInstance());
    // The start window comes first so the later notifyModuleReady calls have a splash to report
    // to; a held Shift key or a reset start parameter runs the settings reset instead.
    showStartWindow();
    registerDockIconClickHandler();
    playStartJingle();
    if (JVXOnlineUpdate::needAutoVersionCheck()) JVXOnlineUpdate::startBackgroundCheck(0);

    // The recent files must be loaded before run, because openInitialDocument may open their
    // newest entry.
    m_mruList.load();
    StartWindow::notifyModuleReady("mru_geladen");
    // On failure the user has already seen the message; nothing after this point is built, and the
    // caller must not go on to run.
    if (!initDataManagement()) return false;

    HomeBanking::theInstance();
    Lexor::theInstance()->init();
    StartWindow::notifyModuleReady("lexor_ready");
    // Receipts need neither topics nor dialogs.
    if (CrossPlatformApi::strCmpNoCase(getMode().c_str(), "belege") != 0) {
        // Built only outside the mode "belege", so m_navMan, m_navManHost and m_dialogSystem stay
        // null there; this must precede initPrintSystem, which reads m_navMan.
        m_navManHost = std::make_unique<ApplicationNavManHost>();
        m_navMan = std::make_unique<cNavMan>(m_navManHost.get());
        m_dialogSystem = std::make_unique<DialogSystem>();
        m_dialogSystem->setStatusBarTextHandler(
            [](const std::string& text) { QApplicationAccess::setStatusBarText(Encoding::toQString(text), -1); });
    }
    initPrintSystem();
    initCommands();
    new MainLayoutWindow;
    WindowNavigatorAccess::install();

    // Idle commands may run only from here on, once every module above exists.
    setIdleEnabled(true);
    StartWindow::notifyModuleReady("app_initialized");
    SystemEvents::theInstance()->onModuleReady(SystemModules::Application);

    Elster::theInstance();
    OnlineInformationSystem& online = *JVXOnlineInformationSystem::theInstance();
    // A VersionCheckEvery of 1 or more switches the online system on; update runs either way.
    if (setting("Start", "VersionCheckEvery", 0) >= 1) online.setOnlineEnabled(true);
    online.update();
    return true;
}

void JVX_Application::showStartWindow() {
    // A query set through setShiftKeyQuery replaces the keyboard, so tests can drive this branch.
    const bool shiftHeld = m_shiftKeyHeld ? m_shiftKeyHeld()
                                          : CrossPlatformApi::KeyboardState::keyState(
                                                CrossPlatformApi::KeyboardState::KEY_SHIFT);
    const bool resetRequested = WzqStartParams::theInstance()->getSetDefaultSettings();
    // The argument tells the reset whether to ask: "true" when only the key was held, "false" when
    // the start parameter requested it.
    if (shiftHeld || resetRequested) {
        // The reset comes instead of the splash; asked for by the key alone,
        // it asks first.
        CommandStandIn reset("SetDefaultSettings", kAppGroup, "CommandSetDefaultSettings",
                             {resetRequested ? "false" : "true"});
        reset.execute();
        return;
    }
    // StartPic defaults to 1, so the splash shows unless switched off; its name carries the mode,
    // e.g. "einblender_belege".
    if (setting("Start", "StartPic", 1) != 0) StartWindow::createStartWindow("einblender_" + getMode());
}

void JVX_Application::registerDockIconClickHandler() { ::registerDockIconClickHandler(); }

void JVX_Application::playStartJingle() {
    // StartJingle defaults to 0, so no sound plays unless the setting enables it.
    if (setting("Sounds", "StartJingle", 0) != 0) JVX_Sound::theInstance()->play("StartSound", false);
}

bool JVX_Application::initDataManagement() {
    // Only xWzqException is turned into the message and a false result; any other exception leaves
    // init.
    try {
        cDataManagement& gateway = *cDataManagement::theInstance();
        gateway.Init(cDataManagement::GetModeSchemaPath().c_str());
        StartWindow::notifyModuleReady("ddf_geladen");
        GlobalDMIVariable::theInstance()->defineProgramVariables();
        cDataManagement::updateCurrencySign();
    } catch (const xWzqException& e) {
        const std::string text = std::string(e.what()) + "\n\nDas Programm kann nicht gestartet werden.";
        CrossPlatformApi::messageBox(text.c_str(), "Fehler", MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void JVX_Application::initPrintSystem() {
    // Null in the mode "belege", where no navigation manager exists.
    void* navigation = m_navMan ? m_navMan->GetNavigation().GetPtr() : nullptr;
    m_printPreview = std::make_unique<PrintPreviewFrame>();
    // The system and its filter interface receive the preview's raw pointer; shutDown therefore
    // resets m_printSystem before m_printPreview.
    m_printSystem = std::make_unique<PrintSystem>(navigation, m_printPreview.get(),
                                                  std::make_unique<PrintFilterUIInterfaceImpl>(m_printPreview.get()),
                                                  std::make_unique<JustificationUIInterfaceImpl>());
}

// --- run ---------------------------------------------------------------------------

int JVX_Application::run() {
    // The document is opened while the start window is still up; the IDU path may already have
    // destroyed it, and destroyStartWindow is called again here regardless.
    openInitialDocument();
    StartWindow::destroyStartWindow();
    if (WzqStartParams::theInstance()->getPMVEnabled())
        PMVTaxClient::theInstance()->attachToPMV();
    else
        PMVTaxClient::theInstance()->handleTransferData();
    return runEventLoop([this] { return exec(); });
}

void JVX_Application::openInitialDocument() {
    const WzqStartParams& start = *WzqStartParams::theInstance();
    TaxDocOperations operations(getCurrentTaxDoc(), nullptr);
    std::unique_ptr<TaxDocument> opened;
    // An autosave file the user chose to restore wins over the IDU take-over, a file name and the
    // last case.
    const std::string restored = processAutosaveFiles();
    if (!restored.empty()) {
        opened = operations.taxDocOpen(restored, false);
    } else {
        if (start.getStartIDU()) {
            StartWindow::destroyStartWindow();
            cDataManagement::theInstance()->GetDataManager().getDataFile()->setDataState(DataFile::DataState(0));
            // A take-over that made its own document leaves it current.
            if (requireCommand("IDU_Starten")->execute()) return;
        }
        if (!start.getForceNewDoc()) {
            std::string name = start.getFilename();
            // Example: no file name given, LoadLastFall at its default 1 and three recent files:
            // name becomes the newest entry, m_mruList[0].
            const bool openLast = setting("Start", "LoadLastFall", 1) != 0 || start.getOpenLastDoc();
            if (name.empty() && openLast && m_mruList.count() > 0) name = m_mruList[0].asString();
            // A failed open leaves opened null, so the fallback below creates a new document.
            if (!name.empty()) opened = operations.taxDocOpen(name, false);
        }
    }
    if (!opened) opened = operations.taxDocNew();
    // When even the new document cannot be made, the current document stays unchanged.
    if (opened) setCurrentTaxDoc(std::move(opened));
}

// --- shutDown ---------------------------------------------------------------------

void JVX_Application::shutDown() {
    // Idle processing goes off first, so no idle command runs against modules being taken down.
    setIdleEnabled(false);
    m_idleList.clear();
    SimpleSoapRequest::signalGlobalQuit();
    SimpleFileDownloader::signalGlobalQuit();
    Elster::theInstance()->requestTermination();
    JVXThreadManager& threads = *JVXThreadManager::theInstance();
    // Threads are asked to stop first; only those still running afterwards are ended after the
    // grace time.
    threads.requestTermination();
    if (threads.numRunningThreads() > 0) threads.terminateAll(kThreadGraceMs);

    LayoutStrategyManager::theInstance()->closeCurrentLayoutStrategy();
    MainToolbarFactoryUI::theInstance()->saveToolBarVisibility();
    QWidget* mainWindow = QApplicationAccess::getMainWidget();
    if (mainWindow) mainWindow->hide();
    JVX_Sound::theInstance()->stop();

    std::string assistant;
    // An assistant named in the data model under AppEnd.ShowAssi is shown once before the case
    // closes.
    if (cDataManagement::theInstance()->Get(NDX("/.System.Program.AppEnd.ShowAssi"), assistant) && !assistant.empty())
        AssistentenManager::theInstance()->showHelpAssistent(assistant, nullptr);

    // The application's own observer deletes the current document here.
    SystemEvents::theInstance()->onCloseApp();
    // Closes the document only when onCloseApp left one current.
    if (TaxDocument* document = getCurrentTaxDoc()) TaxDocOperations(document, nullptr).taxDocClose();

    // The engines go in reverse order of their use: print system, preview, the window's hold on
    // the engines, dialog engine, then the commands that may use them, then navigation.
    m_printSystem.reset();
    m_printPreview.reset();
    if (auto* window = dynamic_cast<MainLayoutWindow*>(mainWindow)) window->releaseEngines();
    m_dialogSystem.reset();
    CommandRegistry::theInstance()->removeCommands(kAppGroup);
    m_navMan.reset();
    FileCleaner::theInstance().cleanup();

    // The main widget is cleared before deletion, and deleteLater defers the delete until the
    // event loop handles it.
    QApplicationAccess::setMainWidget(nullptr);
    if (mainWindow) mainWindow->deleteLater();
}
