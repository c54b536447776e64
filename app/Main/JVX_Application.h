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
// It holds the current tax document (never none until the application
// closes), the recently used files, and the two ways the user's case is
// protected when the program fails: at start, autosave files left by a run
// that did not end properly are archived and offered; when an exception
// escapes the event loop, the user is told, the current autosave file is
// archived, a save under another name is offered, and the process ends.
//
// The program makes it once, through QApplicationAccess::createTheQApp.

#include "app/Core/SystemEventObserver.h"
#include "app/Main/CommandLineParams.h"
#include "app/Main/MRUFileList.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>

class Command;
class CommandHost;
class QTimer;
class TaxDocument;

class JVX_Application : public QApplication, public SystemEventObserver {
    Q_OBJECT

public:
    // The recently used files the application keeps.
    static constexpr unsigned kRecentFiles = 10;

    JVX_Application(int& argc, char** argv);
    ~JVX_Application() override;

    TaxDocument* getCurrentTaxDoc() { return m_currentDocument.get(); }
    // Makes the document current and hands the previous one back.
    std::unique_ptr<TaxDocument> setCurrentTaxDoc(std::unique_ptr<TaxDocument> document);
    MRUFileList* getMRUList() { return &m_mruList; }
    // The absolute form of a path, without a trailing separator.
    static std::string expandFileName(const std::string& path);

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

    // --- failure and recovery ------------------------------------------------
    // Archives the autosave files no running program owns and offers the
    // one archived file for loading: its path when the user wants it, else
    // empty (several files are only listed). The partner edition archives
    // them silently.
    std::string processAutosaveFiles();
    // Archives the files and replaces the list with the archived copies;
    // the text listing them, one a line, or the failure line when none
    // could be archived.
    std::string archiveAutosaveFiles(std::list<std::string>& files);
    // Runs the event loop (or what stands for it) inside the handlers that
    // turn an escaping exception into a message, an emergency save offer
    // and the end of the process; without them while the global setting
    // "Exceptionhandling" of "DEBUG" is 0 or 4.
    int runEventLoop(const std::function<int()>& loop);
    // Tells the user, archives the current autosave file and offers a save
    // under another name through "FileSaveAs". Returns; the caller ends the
    // process.
    void emergencyTrySaveTaxFile(std::string message);
    // There is no support tool on this platform.
    void startSupportToolWithCrashDumnpInfo() {}
    // Ends the process at once: no destructors, no further events.
    [[noreturn]] static void exitAppPMVSafe(int status);

    // --- application events ---------------------------------------------------
    void notifyLoadFileSuccess(TaxDocument* document) override;
    void notifySaveFileSuccess(TaxDocument* document) override;
    void notifyCloseApp() override;

public slots:
    // One idle step.
    void idleProcessing();
    // One run of "CommandQueue", with idle processing off while it runs.
    void processCommandQueue();

private:
    int runInsideCrashHandlers(const std::function<int()>& loop);
    // Adds the document's file to the recent files.
    void rememberFile(TaxDocument* document);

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
    MRUFileList m_mruList{kRecentFiles};
    std::unique_ptr<TaxDocument> m_currentDocument;
};
