#pragma once
// The application object of the main program. It holds the start
// parameters and runs the program's deferred work on the GUI thread:
//
// - Idle processing: commands of the idle list run while the event loop
//   has nothing else to do. The command at the head runs again and again,
//   one step per expiry of a 0 ms timer, until it answers that it is done;
//   the commands behind it wait. The refresh of the data model after
//   changes is such a command.
// - The command queue: the registered command "CommandQueue" runs what
//   other parts of the program posted to it, from a single-shot timer.
//
// Neither runs inside itself when a command opens a nested event loop (a
// modal dialog, a progress window): an idle step entered again does
// nothing, a queue run entered again is tried once more 100 ms later.
//
// The program makes it once, through QApplicationAccess::createTheQApp.

#include "app/Main/CommandLineParams.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <memory>
#include <string>

class Command;
class CommandHost;
class QTimer;

class JVX_Application : public QApplication {
    Q_OBJECT

public:
    JVX_Application(int& argc, char** argv);
    ~JVX_Application() override;

    CommandLineParams* getCmdLineParams() { return &m_cmdLineParams; }
    // Adds arguments as if they had been given at the start (from the
    // desktop's file-open requests or the mode chosen inside the program);
    // options given before keep their values.
    void addCmdLineParams(const QStringList& params);

    // Idle processing is off until the program has built its modules and
    // off again once it takes them down.
    void setIdleEnabled(bool enabled);
    bool isIdleEnabled() const { return m_idleEnabled; }
    // With false stops the idle timer; with true arms it at 0 ms when idle
    // processing is on and the idle list holds a command.
    void startIdleProcessing(bool start);
    // Appends the registered command of that name to the idle list (also
    // when it is there already) and arms the timer; an unknown name adds
    // nothing.
    void setIdleCommand(const std::string& commandName);
    // The queue runs once, the delay after the last trigger.
    void triggerCommandQueue(int delayMs);

    // Registers the built-in commands, then the command clones the loaded
    // tax content defines.
    void initCommands();

public slots:
    // One idle step.
    void idleProcessing();
    // One run of "CommandQueue", with idle processing off while it runs.
    void processCommandQueue();

private:
    CommandLineParams m_cmdLineParams;
    // The commands belong to the registry; an entry whose command the
    // registry deleted meanwhile reads as null and is dropped.
    std::deque<QPointer<Command>> m_idleList;
    bool m_idleEnabled = false;
    // How often idle processing was switched on or off, so a queue run can
    // tell whether a command it ran switched it.
    unsigned m_idleSwitches = 0;
    QTimer* m_idleTimer;
    QTimer* m_commandQueueTimer;
    // Lets the command framework arm the queue timer.
    std::unique_ptr<CommandHost> m_commandHost;
    CommandHost* m_previousCommandHost;
};
