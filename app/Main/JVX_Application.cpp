#include "app/Main/JVX_Application.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DMAccess.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"
#include "app/Core/TaxCaseAccess.h"
#include "app/DialogSystem/engine/DialogSystem.h"
#include "app/DialogSystem/files/ADBManager.h"
#include "app/Main/ApplicationTaxCase.h"
#include "app/Main/BuiltInCommands.h"
#include "app/Main/ContentCommands.h"
#include "app/Main/JVXTranslator.h"
#include "app/Main/QApplicationAccess.h"
#include "app/Main/TaxDocOperations.h"
#include "app/Main/TaxDocument.h"
#include "app/Main/standins/Engines.h"
#include "app/Navigation/DialogNameIdMap.h"
#include "app/Navigation/NavManHost.h"
#include "app/Navigation/NavMan.h"
#include "app/dialogs/StartWindow.h"
#include "base/ApplicationInfo.h"
#include "base/WzqWinIni.h"
#include "services/Encoding.h"

#include <QLibraryInfo>
#include <QMutex>
#include <QSettings>
#include <QTimer>

#include <mutex>

namespace {

// The command framework's way to the application's queue timer.
class ApplicationCommandHost : public CommandHost {
public:
    explicit ApplicationCommandHost(JVX_Application& application) : m_application(application) {}
    void triggerCommandQueue(int delayMs) override { m_application.triggerCommandQueue(delayMs); }
    void destroyStartWindow() override { StartWindow::destroyStartWindow(); }
    // Parameter texts read relative to the dialog on screen, else the root.
    Node* parameterContextNode() override {
        const DialogSystem* dialogs = m_application.getDialogSystem();
        Node* dialogNode = dialogs ? dialogs->getDialogNode() : nullptr;
        return dialogNode ? dialogNode : cDataManagement::theInstance()->GetRoot();
    }

private:
    JVX_Application& m_application;
};

constexpr int kQueueRetryMs = 100;
constexpr int kForceQuitDelayMs = 200;

}  // namespace

JVX_Application::JVX_Application(int& argc, char** argv)
    : QApplication(argc, argv),
      SystemEventObserver(kDefaultPriority),
      m_cmdLineParams(argc, argv),
      m_translator(std::make_unique<JVXTranslator>()),
      m_idleTimer(new QTimer(this)),
      m_commandQueueTimer(new QTimer(this)),
      m_commandHost(std::make_unique<ApplicationCommandHost>(*this)),
      m_previousCommandHost(CommandHost::install(m_commandHost.get())),
      m_currentDocument(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), "")) {
    m_idleTimer->setSingleShot(true);
    m_commandQueueTimer->setSingleShot(true);

    // Qt's own texts in German: the translation beside the program, else
    // the system's. The translator answers one text itself, so it is
    // installed without either.
    if (!setTranslator("qt_de.qm")) {
        m_translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        installTranslator(m_translator.get());
    }
    setAttribute(Qt::AA_DontShowIconsInMenus, true);
    setEffectEnabled(Qt::UI_AnimateTooltip, false);

    connect(m_commandQueueTimer, &QTimer::timeout, this, &JVX_Application::processCommandQueue);
    connect(m_idleTimer, &QTimer::timeout, this, &JVX_Application::idleProcessing);
    SystemEvents::theInstance()->registerObserver(this);
}

JVX_Application::~JVX_Application() {
    SystemEvents::theInstance()->unregisterObserver(this);
    CommandHost::install(m_previousCommandHost);
    m_idleList.clear();
}

std::unique_ptr<TaxDocument> JVX_Application::setCurrentTaxDoc(std::unique_ptr<TaxDocument> document) {
    std::swap(m_currentDocument, document);
    return document;
}

std::string JVX_Application::expandFileName(const std::string& path) { return MRUFileList::expandFileName(path); }

std::string JVX_Application::getMode() const { return cWzqWinIni::theInstance().getModus(); }

void JVX_Application::setMode(const std::string& mode) { cWzqWinIni::theInstance().setModus(mode); }

void JVX_Application::addCmdLineParams(const QStringList& params) {
    // Kept as the process receives its arguments: file names in the file
    // system's encoding.
    for (const QString& param : params) m_cmdLineParams.setValue(param.toUtf8().toStdString());
}

void JVX_Application::triggerForceQuitApp() {
    QTimer::singleShot(kForceQuitDelayMs, this, &JVX_Application::forceQuitApp);
}

void JVX_Application::forceQuitApp() {
    TaxDocOperations operations(getCurrentTaxDoc(), nullptr);
    // A cancelled question or a failed save keeps the case and the program.
    if (!operations.prepareForClose()) return;
    if (std::unique_ptr<TaxDocument> empty = operations.taxDocNew()) setCurrentTaxDoc(std::move(empty));
    // Its own close, later: the window asks its questions and shuts down.
    if (QWidget* mainWindow = QApplicationAccess::getMainWidget())
        QMetaObject::invokeMethod(mainWindow, &QWidget::close, Qt::QueuedConnection);
}

bool JVX_Application::isAppStoreVersion() {
    static const bool storeEdition =
        QSettings(Encoding::toQString(cApplicationInfo::theInstance().getFilenameInAppDir(cszWzqWinIniName)),
                  QSettings::IniFormat)
            .value(QStringLiteral("MacSpecific/isAppStore"), false)
            .toBool();
    return storeEdition;
}

void JVX_Application::setShiftKeyQuery(std::function<bool()> query) { m_shiftKeyHeld = std::move(query); }

// --- application events -----------------------------------------------------------

void JVX_Application::rememberFile(TaxDocument* document) {
    // A case restored from an autosave copy has no name yet.
    if (document && !document->getFileName().empty())
        m_mruList.add(FilePath(expandFileName(document->getFileName().asString())));
}

void JVX_Application::notifyLoadFileSuccess(TaxDocument* document) {
    if (document && !document->isConverted()) rememberFile(document);
}

void JVX_Application::notifySaveFileSuccess(TaxDocument* document) { rememberFile(document); }

void JVX_Application::notifyCloseApp() { m_currentDocument.reset(); }

// --- idle processing and command queue -----------------------------------------

void JVX_Application::setIdleEnabled(bool enabled) {
    m_idleEnabled = enabled;
    ++m_idleSwitches;
    startIdleProcessing(enabled);
}

void JVX_Application::startIdleProcessing(bool start) {
    if (!start) {
        m_idleTimer->stop();
        return;
    }
    if (m_idleEnabled && !m_idleList.empty()) m_idleTimer->start(0);
}

void JVX_Application::setIdleCommand(const std::string& commandName) {
    if (Command* command = CommandRegistry::theInstance()->getCommand(commandName)) m_idleList.emplace_back(command);
    startIdleProcessing(true);
}

void JVX_Application::triggerCommandQueue(int delayMs) { m_commandQueueTimer->start(delayMs); }

void JVX_Application::initCommands() {
    // The file commands reach the case through the core's access.
    static ApplicationTaxCase taxCase;
    TaxCaseAccess::setInstance(&taxCase);
    CommandRegistry& registry = *CommandRegistry::theInstance();
    cDataManagement* gateway = cDataManagement::theInstance();
    // Menus name dialogs; the engine's index knows their ids.
    DialogNameIdMap::setLookup([](const std::string& name) { return ADBManager::theInstance()->getDialogID(name); });
    registerBuiltInCommands(registry, cDMAccess(gateway).OptionenVerweiseEnabled());
    registerContentCommands(registry, gateway->GetNode(NDX(kContentCommandRegistryPath)));
}

void JVX_Application::idleProcessing() {
    static QMutex idleLock;
    // Taken by the step that is running when a command's nested event loop
    // fires the timer again; that step re-arms when it ends.
    const std::unique_lock<QMutex> running(idleLock, std::try_to_lock);
    if (!running.owns_lock()) return;

    if (!m_idleList.empty()) {
        const QPointer<Command> head = m_idleList.front();
        // A command may empty the list while it runs (the program ending);
        // only the entry that ran is taken off.
        const bool done = !head || head->execute();
        if (done && !m_idleList.empty() && m_idleList.front() == head) m_idleList.pop_front();
    }
    startIdleProcessing(true);
}

void JVX_Application::processCommandQueue() {
    static QMutex queueLock;
    const std::unique_lock<QMutex> running(queueLock, std::try_to_lock);
    if (!running.owns_lock()) {
        triggerCommandQueue(kQueueRetryMs);
        return;
    }
    Command* queue = CommandRegistry::theInstance()->getCommand("CommandQueue");
    if (!queue) return;

    // Idle work waits while the queue runs. Afterwards idle processing is as
    // the run found it, unless a command switched it meanwhile (the program
    // ending, an emergency save): that switch holds.
    const bool idleWasEnabled = m_idleEnabled;
    setIdleEnabled(false);
    const unsigned switchesBefore = m_idleSwitches;
    queue->execute();
    if (m_idleSwitches == switchesBefore) setIdleEnabled(idleWasEnabled);
}
