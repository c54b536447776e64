#include "app/Main/JVX_Application.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Core/DMAccess.h"
#include "app/Core/DataManagement.h"
#include "app/Core/SystemEvents.h"
#include "app/Main/BuiltInCommands.h"
#include "app/Main/ContentCommands.h"
#include "app/Main/StartWindow.h"
#include "app/Main/TaxDocument.h"
#include "services/Encoding.h"

#include <QMutex>
#include <QTimer>

#include <mutex>

namespace {

// The command framework's way to the application's queue timer.
class ApplicationCommandHost : public CommandHost {
public:
    explicit ApplicationCommandHost(JVX_Application& application) : m_application(application) {}
    void triggerCommandQueue(int delayMs) override { m_application.triggerCommandQueue(delayMs); }
    void destroyStartWindow() override { StartWindow::destroyStartWindow(); }

private:
    JVX_Application& m_application;
};

constexpr int kQueueRetryMs = 100;

}  // namespace

JVX_Application::JVX_Application(int& argc, char** argv)
    : QApplication(argc, argv),
      m_cmdLineParams(argc, argv),
      m_idleTimer(new QTimer(this)),
      m_commandQueueTimer(new QTimer(this)),
      m_commandHost(std::make_unique<ApplicationCommandHost>(*this)),
      m_previousCommandHost(CommandHost::install(m_commandHost.get())),
      m_currentDocument(std::make_unique<TaxDocument>(cDataManagement::theInstance()->GetDataManager(), "")) {
    m_idleTimer->setSingleShot(true);
    m_commandQueueTimer->setSingleShot(true);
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

void JVX_Application::addCmdLineParams(const QStringList& params) {
    for (const QString& param : params) m_cmdLineParams.setValue(Encoding::fromQString(param));
}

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
    CommandRegistry& registry = *CommandRegistry::theInstance();
    cDataManagement* gateway = cDataManagement::theInstance();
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
