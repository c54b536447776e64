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
    explicit ScopedStartArguments(std::initializer_list<const char*> arguments);
    ~ScopedStartArguments();
    ScopedStartArguments(const ScopedStartArguments&) = delete;
    ScopedStartArguments& operator=(const ScopedStartArguments&) = delete;

private:
    CommandLineParams m_saved;
};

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
