#pragma once
// The application object for the tests of the main program's top folder,
// made once per test program through the program's own access point, and
// what the tests need around it: running the event loop for a while,
// start arguments of their own, and commands that record their runs.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/Main/CommandLineParams.h"
#include "app/Main/JVX_Application.h"
#include "app/Main/QApplicationAccess.h"
#include "base/ApplicationInfo.h"
#include "testkit/TempDir.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace maintest {

// The application object; made on the first call.
JVX_Application& application();

// Runs the event loop until the condition holds or the time is up; the
// condition's last answer.
bool processEventsUntil(const std::function<bool()>& condition, int timeoutMs = 2000);
void processEventsFor(int milliseconds);

// Replaces the application's start arguments for the scope of a test (the
// program's own list only grows).
class ScopedStartArguments {
public:
    explicit ScopedStartArguments(std::initializer_list<std::string> arguments);
    ~ScopedStartArguments();
    ScopedStartArguments(const ScopedStartArguments&) = delete;
    ScopedStartArguments& operator=(const ScopedStartArguments&) = delete;

private:
    CommandLineParams m_saved;
};

// Points the application folder elsewhere for its lifetime.
class ScopedAppDir {
public:
    explicit ScopedAppDir(const std::string& folder) : m_previous(cApplicationInfo::theInstance().getAppDir()) {
        cApplicationInfo::theInstance().setAppDir(folder);
    }
    ~ScopedAppDir() { cApplicationInfo::theInstance().setAppDir(m_previous); }
    ScopedAppDir(const ScopedAppDir&) = delete;
    ScopedAppDir& operator=(const ScopedAppDir&) = delete;

private:
    std::string m_previous;
};

// The folder of the test programs, which the build makes the demo
// installation ("/" at the end).
std::string programFolder();

// Binds the program's settings to the demo installation beside the test
// programs, in the mode "normal", with the named colours loaded. The user's
// folders lie below a home of the test program's own, made on the first
// call and kept to the end (the program fixes its folders once).
void useDemoInstallation();

// An installation of the test's own for its lifetime, with one mode whose
// ini file holds the settings given, and the program's settings bound to it
// in that mode (a mode name no other test uses, so its files are read
// afresh).
class OwnMode {
public:
    struct Setting {
        const char* section;
        const char* key;
        std::string value;
    };
    OwnMode(const std::string& mode, const std::vector<Setting>& modeSettings);
    OwnMode(const OwnMode&) = delete;
    OwnMode& operator=(const OwnMode&) = delete;

private:
    testkit::TempDir m_folder;
    ScopedAppDir m_appDir;
};

// Loads the schema of the demo installation's mode through the program's
// gateway (after useDemoInstallation).
void loadDemoSchema();

// Registers the application's built-in commands for the scope, and takes
// them down again as the program's shutdown does, "NOOP" put back.
class ScopedBuiltInCommands {
public:
    ScopedBuiltInCommands();
    ~ScopedBuiltInCommands();
    ScopedBuiltInCommands(const ScopedBuiltInCommands&) = delete;
    ScopedBuiltInCommands& operator=(const ScopedBuiltInCommands&) = delete;
};

// A copy of the demo installation in a folder of its own, which a test may
// change before it starts the program on it.
class InstalledProgram {
public:
    InstalledProgram();
    InstalledProgram(const InstalledProgram&) = delete;
    InstalledProgram& operator=(const InstalledProgram&) = delete;

    const std::string& folder() const { return m_folder.path(); }
    std::string file(const std::string& name) const { return m_folder.file(name); }
    std::string write(const std::string& name, const std::string& bytes) const { return m_folder.write(name, bytes); }
    void remove(const std::string& name) const;
    // Writes one setting into an ini file of the installation.
    void setIni(const std::string& file, const char* section, const char* key, const std::string& value) const;

private:
    testkit::TempDir m_folder;
};

// How a run of taxapp ended.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString output;
    QString errors;
    qint64 milliseconds = 0;
};

// Starts taxapp offscreen on the installation, in a home of its own, with
// the arguments and further environment variables, in the working folder
// given (else the test's); waits for its end.
ProgramRun runProgram(const InstalledProgram& installation, const QStringList& arguments,
                      const QProcessEnvironment& extra = QProcessEnvironment(),
                      const std::string& workingFolder = std::string(), int timeoutMs = 60000);

// The group of every command a test registers.
inline const std::string kGroup = "Test";

// Removes the tests' commands from the registry at the end of the scope.
class ScopedTestCommands {
public:
    ScopedTestCommands() = default;
    ~ScopedTestCommands() { CommandRegistry::theInstance()->removeCommands(kGroup); }
    ScopedTestCommands(const ScopedTestCommands&) = delete;
    ScopedTestCommands& operator=(const ScopedTestCommands&) = delete;
};

// Writes its name into a shared log when it runs; answers from a script of
// answers (the last one repeats) and can do more while it runs.
class LoggingCommand : public Command {
public:
    LoggingCommand(const std::string& name, std::vector<std::string>& log, std::vector<bool> answers = {true})
        : Command(name, kGroup), m_log(log), m_answers(std::move(answers)) {}

    bool isExecutable() const override { return true; }
    bool execute() override {
        m_log.push_back(getName());
        if (onRun) onRun();
        const bool answer = m_answers[std::min(m_runs, m_answers.size() - 1)];
        ++m_runs;
        return answer;
    }

    std::function<void()> onRun;

private:
    std::vector<std::string>& m_log;
    std::vector<bool> m_answers;
    std::size_t m_runs = 0;
};

// Registers a logging command and returns it (the registry owns it).
LoggingCommand* registerLogging(const std::string& name, std::vector<std::string>& log,
                                std::vector<bool> answers = {true});

}  // namespace maintest
