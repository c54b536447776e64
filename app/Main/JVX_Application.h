#pragma once
// The application object of the main program. It owns the program-wide
// engines (dialog engine, navigation manager, print system and preview),
// the recently-used files, the start parameters and the current tax
// document (never none until the application closes), and it runs the
// program in three phases: init builds every module in a fixed order, run
// opens the first document and runs the event loop, shutDown takes the
// modules down again when the main window closes.
//
// It runs the program's deferred work on the GUI thread:
// - Idle processing: commands of the idle list run while the event loop
//   has nothing else to do. The command at the head runs again and again,
//   one step per expiry of a 0 ms timer, until it answers that it is done;
//   the commands behind it wait. The refresh of the data model after
//   changes is such a command.
// - The command queue: the registered command "CommandQueue" runs what
//   other parts of the program posted to it, from a single-shot timer.
// Neither runs inside itself when a command opens a nested event loop (a
// modal dialog, a progress window): an idle step entered again does
// nothing, a queue run entered again is tried once more 100 ms later.
//
// It protects the user's case when the program fails: at start, autosave
// files left by a run that did not end properly are archived and offered;
// when an exception escapes the event loop, the user is told, the current
// autosave file is archived, a save under another name is offered, and the
// process ends.
//
// And it adapts Qt's event handling: file-open requests of the desktop
// choose a mode and a file, what's-this clicks show the context help, a
// translucent panel covers the main window while a modal dialog is open,
// and an exception thrown while an event is delivered is written to the
// debug output instead of ending the program (a program fault still ends
// it, through the crash handlers around the event loop).
//
// The program makes it once, through QApplicationAccess::createTheQApp.

#include "app/Core/SystemEventObserver.h"
#include "app/Main/CommandLineParams.h"
#include "app/Main/MRUFileList.h"

#include <QApplication>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <string>

class Command;
class CommandHost;
class DialogSystem;
class JVXTranslator;
class PrintPreviewFrame;
class PrintSystem;
class QHelpEvent;
class QTimer;
class TaxDocument;
class NavManHost;
class cNavMan;

class JVX_Application : public QApplication, public SystemEventObserver {
    Q_OBJECT

public:
    // The recently used files the application keeps.
    static constexpr unsigned kRecentFiles = 10;

    JVX_Application(int& argc, char** argv);
    ~JVX_Application() override;

    // --- phases -----------------------------------------------------------
    // Builds the modules for the mode set before; false when the mode's data
    // model cannot be loaded (the user has been told).
    bool init(const std::string& mode);
    // Opens the first document and runs the event loop; 0 when it ends.
    int run();
    // Takes the modules down; the main window calls it once when it may
    // close.
    void shutDown();

    // --- what other parts of the program read ----------------------------
    TaxDocument* getCurrentTaxDoc() { return m_currentDocument.get(); }
    // Makes the document current and hands the previous one back.
    std::unique_ptr<TaxDocument> setCurrentTaxDoc(std::unique_ptr<TaxDocument> document);
    MRUFileList* getMRUList() { return &m_mruList; }
    // The absolute form of a path, without a trailing separator.
    static std::string expandFileName(const std::string& path);
    CommandLineParams* getCmdLineParams() { return &m_cmdLineParams; }
    // Null until init built them; the navigation and the dialog engine
    // stay null in the mode "belege".
    cNavMan* getNavMan() const { return m_navMan.get(); }
    DialogSystem* getDialogSystem() const { return m_dialogSystem.get(); }
    PrintSystem* getPrintSystem() const { return m_printSystem.get(); }
    PrintPreviewFrame* getPrintPreview() const { return m_printPreview.get(); }

    // The mode of the layered program settings; setting one loads its ini
    // files (a mode the installation does not list ends the program).
    std::string getMode() const;
    void setMode(const std::string& mode);
    // Adds arguments as if they had been given at the start (from the
    // desktop's file-open requests or the mode chosen inside the program);
    // options given before keep their values.
    void addCmdLineParams(const QStringList& params);

    // Asks, about 200 ms later, to save the case and closes the main window
    // through its usual path; a cancelled question or a failed save keeps
    // the program running.
    void triggerForceQuitApp();
    // The store edition; "MacSpecific/isAppStore" of the installation
    // configuration, read once.
    static bool isAppStoreVersion();
    // Whether the Shift key is held; the keyboard unless replaced (tests).
    void setShiftKeyQuery(std::function<bool()> query);

    // --- idle processing and command queue -------------------------------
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
    // Ends the process at once: no destructors, no exit handlers, no
    // further events.
    [[noreturn]] static void exitAppPMVSafe(int status);

    // --- event handling --------------------------------------------------
    bool event(QEvent* event) override;
    bool notify(QObject* receiver, QEvent* event) override;
    // Lower-case file suffix to mode, from the "Open" patterns of the
    // installation's valid modes; a later mode wins a shared suffix.
    QMap<QString, QString> getSuffixMap() const;
    // Loads a translation file of the application folder and installs it.
    bool setTranslator(const std::string& fileName);
    // The translucent panel over the main window.
    void blockMainApp();
    void unblockMainApp();
    QWidget* getBlockPanel() const { return m_blockPanel; }

    // --- application events ---------------------------------------------------
    void notifyLoadFileSuccess(TaxDocument* document) override;
    void notifySaveFileSuccess(TaxDocument* document) override;
    void notifyCloseApp() override;
    void notifyModalDialogShown(const void* dialog) override;
    void notifyModalDialogHidden(const void* dialog) override;

public slots:
    // One idle step.
    void idleProcessing();
    // One run of "CommandQueue", with idle processing off while it runs.
    void processCommandQueue();
    void forceQuitApp();

private:
    // --- init steps ------------------------------------------------------
    void showStartWindow();
    void registerDockIconClickHandler();
    void playStartJingle();
    // False after telling the user that the data model cannot be loaded.
    bool initDataManagement();
    void initPrintSystem();
    void openInitialDocument();
    // --- failure and recovery --------------------------------------------
    int runInsideCrashHandlers(const std::function<int()>& loop);
    // --- event handling --------------------------------------------------
    bool openFileFromDesktop(const QString& file);
    bool showWhatsThis(QHelpEvent* event);
    // Adds the document's file to the recent files.
    void rememberFile(TaxDocument* document);

    // Created on first use, a child of the main window.
    QPointer<QWidget> m_blockPanel;
    const void* m_blockingDialog = nullptr;
    CommandLineParams m_cmdLineParams;
    std::unique_ptr<JVXTranslator> m_translator;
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
    std::unique_ptr<DialogSystem> m_dialogSystem;
    std::unique_ptr<NavManHost> m_navManHost;
    std::unique_ptr<cNavMan> m_navMan;
    std::unique_ptr<PrintSystem> m_printSystem;
    std::unique_ptr<PrintPreviewFrame> m_printPreview;
    std::function<bool()> m_shiftKeyHeld;
};
