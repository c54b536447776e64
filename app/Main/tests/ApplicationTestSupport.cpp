/*
 * Support for the main program's tests: one application object shared by the whole test program,
 * event-loop pumping, scoped guards that swap start arguments or built-in commands and put them
 * back, and installations of their own. useDemoInstallation binds the program's settings
 * singletons to the folder of the test programs. OwnMode instead writes a fresh installation into
 * a temporary folder. InstalledProgram copies the installed files of that folder into a temporary
 * one, and runProgram starts the real taxapp on such a copy as a separate process with a home of
 * its own.
 */
#include "ApplicationTestSupport.h"

#include "app/CommandHandler/CommandNOOP.h"
#include "app/Core/ColorManager.h"
#include "app/Core/DataManagement.h"
#include "base/IniFile.h"
#include "base/WzqWinIni.h"
#include "services/CrossPlatformApi.h"
#include "testkit/Environment.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <cstdlib>
#include <memory>

// The application object lives until the process ends, and with it Qt's
// offscreen screen and fontconfig's font setup; neither is ours to free, so
// the sanitizer build leaves them out of its leak report.
extern "C" const char* __lsan_default_suppressions() {
    // Each line of the string names one module as "leak:<module>"; a leak whose stack passes
    // through either library is not reported.
    return "leak:libqoffscreen.so\nleak:libfontconfig.so\n";
}
// Keeps the report from listing which suppressions matched, so a clean run prints nothing.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace maintest {

// argc and argv are static because Qt's application object keeps references to them for its whole
// life, and the access point is asked on every call.
JVX_Application& application() {
    static int argc = 1;
    static char name[] = "app_main_tests";
    static char* argv[] = {name, nullptr};
    QApplicationAccess::createTheQApp(argc, argv);
    return *QApplicationAccess::theQApp();
}

// Events are handled in slices of at most 10 ms, so the condition is checked again at least that
// often. The final call reports a condition that came true at the last moment, so a timeout does
// not simply mean false.
bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// A condition that never holds turns the wait into a fixed stretch of event handling, e.g. 1500 ms
// in the autosave test.
void processEventsFor(int milliseconds) {
    processEventsUntil([] { return false; }, milliseconds);
}

// The current parameters are copied before anything changes. A fresh object then replaces them
// whole, so no earlier argument survives into the test.
ScopedStartArguments::ScopedStartArguments(std::initializer_list<std::string> arguments)
    : m_saved(*application().getCmdLineParams()) {
    CommandLineParams fresh;
    for (const std::string& argument : arguments) fresh.setValue(argument);
    *application().getCmdLineParams() = fresh;
}

// Assigning the copy back undoes every argument the test added.
ScopedStartArguments::~ScopedStartArguments() { *application().getCmdLineParams() = m_saved; }

// The command keeps the log by reference, so the log must outlive it. It lands in group kGroup,
// where ScopedTestCommands removes it; the returned pointer lets a test set onRun.
LoggingCommand* registerLogging(const std::string& name, std::vector<std::string>& log, std::vector<bool> answers) {
    auto* command = new LoggingCommand(name, log, std::move(answers));
    CommandRegistry::theInstance()->addCommand(command);
    return command;
}

// Without the variable the result is empty, so names resolve against the working folder; with it,
// the trailing "/" lets callers append a name directly, as in programFolder() + "taxapp".
std::string programFolder() {
    const char* binaries = std::getenv("JVX_TEST_BIN_DIR");
    return binaries ? std::string(binaries) + "/" : std::string();
}

// The home is static so it is made on the first call only and kept until the process ends.
// application() runs before the settings singletons are configured, so the application object
// exists first.
void useDemoInstallation() {
    static const auto home = std::make_unique<testkit::IsolatedHome>();
    application();
    cApplicationInfo::theInstance().setAppDir(CrossPlatformApi::internalEncoding(programFolder()));
    cWzqWinIni& settings = cWzqWinIni::theInstance();
    settings.setGlobalIniName(cszWzqWinIniName);
    settings.setModus("normal");
    ColorManager::theInstance()->init("ApplicationColors", false);
}

// m_appDir is built from m_folder's path, which works because m_folder is declared first; in
// reverse, the old application folder comes back before the temporary folder goes. The global ini
// maps the mode to "<mode>.ini" and lists it as valid; that file then gets every setting.
OwnMode::OwnMode(const std::string& mode, const std::vector<Setting>& modeSettings) : m_appDir(m_folder.path()) {
    cIniFile configuration(m_folder.file(cszWzqWinIniName), true);
    configuration.WriteString("Modus", mode.c_str(), (mode + ".ini").c_str());
    configuration.WriteString(cModes, cValidModes, mode.c_str());
    cIniFile settings(m_folder.file(mode + ".ini"), true);
    for (const Setting& setting : modeSettings)
        settings.WriteString(setting.section, setting.key, setting.value.c_str());
    // The singletons are bound only after both files are written, so their first read sees the
    // full content.
    cWzqWinIni::theInstance().setGlobalIniName(cszWzqWinIniName);
    cWzqWinIni::theInstance().setModus(mode);
}

// Reads the schema of whatever mode is bound, so useDemoInstallation must run before it.
void loadDemoSchema() { cDataManagement::theInstance()->InitForMode(); }

ScopedBuiltInCommands::ScopedBuiltInCommands() { application().initCommands(); }

// Both groups are emptied first and then a NOOP command is registered again, so later tests find
// it as after a shutdown.
ScopedBuiltInCommands::~ScopedBuiltInCommands() {
    CommandRegistry::theInstance()->removeCommands("App");
    CommandRegistry::theInstance()->removeCommands("Support");
    CommandRegistry::theInstance()->addCommand(new CommandNOOP);
}

namespace {

// What the build installs beside the programs: the settings, the checksum
// file, the command help, and the content and picture folders.
bool isInstalled(const QFileInfo& entry) {
    // Only top-level entries are filtered: folders by the names "ddf" and "media", files by
    // suffix. Inside a chosen folder every file is copied.
    if (entry.isDir()) return entry.fileName() == "ddf" || entry.fileName() == "media";
    const QString suffix = entry.suffix();
    return suffix == "ini" || suffix == "csf" || suffix == "txt";
}

}  // namespace

// The target is a new temporary folder, so no copy meets an existing file. The results of the
// copies are not checked.
InstalledProgram::InstalledProgram() {
    const QDir source(QString::fromLocal8Bit(programFolder().c_str()));
    const QDir target(QString::fromLocal8Bit(m_folder.path().c_str()));
    for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!isInstalled(entry)) continue;
        if (entry.isFile()) {
            QFile::copy(entry.absoluteFilePath(), target.filePath(entry.fileName()));
            continue;
        }
        // Each file keeps its path relative to the source, e.g. media/img/a.png lands at
        // <target>/media/img/a.png. mkpath comes first because QFile::copy makes no folders.
        QDirIterator files(entry.absoluteFilePath(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString copy = target.filePath(source.relativeFilePath(path));
            QDir().mkpath(QFileInfo(copy).absolutePath());
            QFile::copy(path, copy);
        }
    }
}

void InstalledProgram::remove(const std::string& name) const {
    // The result is ignored, so removing a file that is not there passes silently.
    QFile::remove(QString::fromLocal8Bit(file(name).c_str()));
}

void InstalledProgram::setIni(const std::string& name, const char* section, const char* key,
                              const std::string& value) const {
    cIniFile ini(CrossPlatformApi::internalEncoding(file(name)), true, false);
    ini.WriteString(section, key, value.c_str());
}

ProgramRun runProgram(const InstalledProgram& installation, const QStringList& arguments,
                      const QProcessEnvironment& extra, const std::string& workingFolder, int timeoutMs) {
    // HOME and the XDG folders point into this temporary folder, so the child writes no settings
    // of the user running the tests. The folder lasts until the child has ended and the function
    // returns.
    testkit::TempDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString homePath = QString::fromLocal8Bit(home.path().c_str());
    environment.insert("HOME", homePath);
    environment.insert("XDG_CONFIG_HOME", homePath + "/.config");
    environment.insert("XDG_DATA_HOME", homePath + "/.local/share");
    environment.insert("XDG_CACHE_HOME", homePath + "/.cache");
    environment.insert("XDG_RUNTIME_DIR", homePath);
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("JVX_TEST_APPDIR", QString::fromLocal8Bit(installation.folder().c_str()));
    // The extra variables go in last, so they override any value set above.
    for (const QString& name : extra.keys()) environment.insert(name, extra.value(name));

    QProcess program;
    program.setProcessEnvironment(environment);
    if (!workingFolder.empty()) program.setWorkingDirectory(QString::fromLocal8Bit(workingFolder.c_str()));
    QElapsedTimer clock;
    clock.start();
    program.start(QString::fromLocal8Bit((programFolder() + "taxapp").c_str()), arguments);
    ProgramRun run;
    // A run counts as finished only if it ended within the time and did not crash. Otherwise it is
    // killed and waited for, so its output can still be read; milliseconds then include the kill.
    run.finished = program.waitForFinished(timeoutMs) && program.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        program.kill();
        program.waitForFinished();
    }
    run.milliseconds = clock.elapsed();
    run.exitCode = program.exitCode();
    run.output = QString::fromUtf8(program.readAllStandardOutput());
    run.errors = QString::fromUtf8(program.readAllStandardError());
    return run;
}

}  // namespace maintest
