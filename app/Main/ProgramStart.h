#pragma once
// The start of the main program, from the process entry to the application
// object's init and run, in two stages. The first prepares the process
// (crash signals, program folder, installation configuration, the
// application object, the C locale, common folders, the installation
// checksums); the second finds the mode, applies style and palette, waits
// for a process when asked to, and runs the application object, under the
// crash report unless the installation's "Exceptionhandling" is 1 or less.
// Every early end leaves the process at once, without destructors.

#include <QMap>
#include <QString>

#include <string>

// Two lines: "Es ist ein kritischer Fehler beim Initialisieren der Anwendung
// aufgetreten.", "Das Programm muss beendet werden.", "Bitte wenden sie
// sich an die Zyvenhaus."
extern const char* const pStartupExceptionMsg;
// The damaged-installation question, which ends the start on "Nein"
// (UTF-8, as it reads).
extern const char* const cszErrorWzqIntegrity;

// Points in the start where tests and the screenshot tool step in. Nothing
// happens at them unless hooks are installed.
class StartHooks {
public:
    virtual ~StartHooks();
    // Inside the first stage's crash guard, once the process is prepared.
    virtual void processPrepared() {}
    // Once the mode is known, before the application object builds its
    // modules.
    virtual void beforeInit() {}
    // Once the modules are built, before the first document and the loop.
    virtual void beforeRun() {}

    // Not owned; null restores the hooks that do nothing.
    static void install(StartHooks* hooks);
    static StartHooks& current();
};

// The process entry's work; 0 whenever it returns at all.
int JVX_ProgramMain(int argc, char** argv);
// The second stage: the result of the application object's run.
int JVX_Main(int& argc, char** argv);
// The second stage under the crash report; the third argument is not read.
int JVX_Main_ReportIfCrashed(int& argc, char** argv, const char* unused);

// The mode of a file named at the start without "-m": the mode whose file
// suffix it has, added to the start parameters. Empty when no file is named
// or its suffix belongs to no mode.
std::string takeModeFromStartFile();
// Without a mode, gives the desktop two short chances (50 ms each) to send
// the file-open request that names one; the mode then, possibly empty.
std::string waitForStartMode();
// The "-p" parameter: when it names a process, waits for it to end; false
// when the wait gave up.
bool waitForStartProcess();
// Defines the interpreter's global "pmvIsActive", which tells the content's
// scripts whether the program runs for the partner edition: false.
void definePartnerEditionVariable();
