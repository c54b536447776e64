#ifdef JVX_TEST_HOOKS

#include "app/Main/program/TestHooks.h"

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/ProgramStart.h"
#include "app/Main/QApplicationAccess.h"
#include "app/dialogs/CommonDialogs.h"
#include "base/ApplicationInfo.h"
#include "services/CrossPlatformApi.h"
#include "services/UserInteraction.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

volatile int* volatile nowhere = nullptr;
volatile int zero = 0;

// Deliberate faults: the sanitizers must let them reach the signal handlers.
__attribute__((noinline, no_sanitize("undefined"))) void writeThroughNull() { *nowhere = 1; }
__attribute__((noinline, no_sanitize("undefined"))) void divideByZero() { zero = 1 / zero; }

// Scripted answers; every box is reported as the program reports boxes
// nobody can see.
class ScriptedResponder : public MessageResponder {
public:
    explicit ScriptedResponder(const std::string& answers) {
        for (const QByteArray& answer : QByteArray::fromStdString(answers).split(','))
            if (!answer.trimmed().isEmpty()) m_answers.push_back(answer.trimmed().toInt());
    }

    int answer(const MessageBoxRequest& request) override {
        StandardMessageResponder::reportToStandardError(request);
        if (m_answers.empty()) return 0;
        const int index = m_answers.front();
        m_answers.pop_front();
        return index;
    }

private:
    std::deque<int> m_answers;
};

class TestHooks : public StartHooks {
public:
    TestHooks()
        : m_crash(variable("JVX_TEST_CRASH")),
          m_screenshot(variable("JVX_TEST_SCREENSHOT")),
          m_commands(variable("JVX_TEST_COMMANDS")),
          m_autoClose(!variable("JVX_TEST_AUTOCLOSE_MS").empty()),
          m_autoCloseMs(std::atoi(variable("JVX_TEST_AUTOCLOSE_MS").c_str())) {}

    void processPrepared() override {
        if (m_crash == "start") writeThroughNull();
    }

    void beforeInit() override {
        if (m_crash == "init") writeThroughNull();
    }

    void beforeRun() override {
        if (m_crash == "loop") whenLoopRuns(0, [] { divideByZero(); });
        if (!m_commands.empty()) whenLoopRuns(0, [this] { runCommands(); });
        if (!m_screenshot.empty() || m_autoClose) whenLoopRuns(m_autoClose ? m_autoCloseMs : 0, [this] { finish(); });
    }

private:
    // Runs the action once the event loop runs; a timer may fire earlier,
    // while the start still processes events (opening the first document).
    template <class Action>
    static void whenLoopRuns(int delayMs, Action action) {
        QTimer::singleShot(delayMs, QCoreApplication::instance(), [delayMs, action] {
            if (QThread::currentThread()->loopLevel() == 0)
                whenLoopRuns(delayMs, action);
            else
                action();
        });
    }

    // On a screen a person would look at (an X display, where a window
    // manager draws the title) the whole screen; elsewhere the window.
    static QPixmap picture(QWidget& window) {
        QScreen* screen = window.screen();
        if (QGuiApplication::platformName() == QLatin1String("xcb") && screen) return screen->grabWindow(0);
        return window.grab();
    }

    // What a user would do first, named as commands ("NavNextNode,..."),
    // so a picture can show more than the topic a case opens on.
    void runCommands() {
        for (const QByteArray& name : QByteArray::fromStdString(m_commands).split(',')) {
            Command* command = CommandRegistry::theInstance()->getCommand(name.trimmed().toStdString());
            if (!command || !command->isExecutable() || !command->execute())
                std::fprintf(stderr, "Testbefehl nicht ausgefuehrt: %s\n", name.trimmed().constData());
        }
    }

    void finish() {
        QWidget* mainWindow = QApplicationAccess::getMainWidget();
        if (!mainWindow) return;
        if (!m_screenshot.empty()) picture(*mainWindow).save(QString::fromLocal8Bit(m_screenshot.c_str()), "PNG");
        if (!m_autoClose) return;
        // What the tests read of the run: the window the program showed and
        // the mode it ran in.
        const QByteArray line = QStringLiteral("Hauptfenster: %1 (Modus %2)\n")
                                    .arg(mainWindow->windowTitle(),
                                         QString::fromStdString(QApplicationAccess::theQApp()->getMode()))
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
        std::fflush(stdout);
        mainWindow->close();
    }

    std::string m_crash;
    std::string m_screenshot;
    std::string m_commands;
    bool m_autoClose;
    int m_autoCloseMs;
};

}  // namespace

void installTestHooks() {
    const std::string appDir = variable("JVX_TEST_APPDIR");
    if (!appDir.empty()) cApplicationInfo::theInstance().setAppDir(CrossPlatformApi::internalEncoding(appDir));
    if (const char* answers = std::getenv("JVX_TEST_ANSWERS")) {
        // Scripted answers replace the windows: every box goes to them.
        CommonDialogs::uninstall();
        static ScriptedResponder responder(answers);
        UserInteraction::setResponder(&responder);
    }
    static TestHooks hooks;
    StartHooks::install(&hooks);
}

#endif
