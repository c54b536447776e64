#pragma once
// Commands, observers and a host that record what happens to them, for the
// tests of the command framework.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandHost.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandStateObserver.h"
#include "base/ApplicationInfo.h"
#include "base/Trace.h"
#include "datamodel/values/DataType.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace commandtest {

// The group of every command a test registers; fixtures remove it.
inline const std::string kGroup = "Test";

// A command whose executability and answer the test sets; it writes its
// name into a shared log when it runs and can do more through onRun.
class TestCommand : public Command {
public:
    explicit TestCommand(const std::string& name, std::vector<std::string>* log = nullptr)
        : Command(name, kGroup), m_log(log) {}

    bool isExecutable() const override { return executable; }
    bool execute() override {
        ++runs;
        if (m_log) m_log->push_back(getName());
        if (onRun) onRun();
        return answer;
    }

    bool executable = true;
    bool answer = true;
    int runs = 0;
    std::function<void()> onRun;

private:
    std::vector<std::string>* m_log;
};

// A clonable command that takes any valid value and keeps it, like the
// commands that open an address or a file.
class ClonableCommand : public TestCommand {
public:
    using TestCommand::TestCommand;

    bool isClonable() const override { return true; }
    Command* clone(std::string newName, DataType* parameters) override {
        return completeClone(new ClonableCommand(newName), parameters);
    }
    bool parametrize(DataType* parameters) override {
        if (!parameters || !parameters->valid()) return false;
        parameter = *parameters;
        setParameterValues(*parameters);
        return true;
    }

    DataType parameter;
};

// Counts how often it was told about each command.
class RecordingObserver : public CommandStateObserver {
public:
    void notifyCommandStateChanged(const std::string& commandName) override { ++notified[commandName]; }

    std::map<std::string, int> notified;
};

// Installs itself for its lifetime; records the queue triggers and answers
// expressions from a table (an expression not in it has no value).
class RecordingHost : public CommandHost {
public:
    RecordingHost() : m_previous(CommandHost::install(this)) {}
    ~RecordingHost() override { CommandHost::install(m_previous); }

    void triggerCommandQueue(int delayMs) override { triggers.push_back(delayMs); }
    DataType interpret(const std::string& expression) override {
        const auto found = values.find(expression);
        return found == values.end() ? DataType() : found->second;
    }
    void destroyStartWindow() override { ++startWindowClosed; }

    std::vector<int> triggers;
    std::map<std::string, DataType> values;
    int startWindowClosed = 0;

private:
    CommandHost* m_previous;
};

// Points the application folder elsewhere for its lifetime.
class ScopedAppDir {
public:
    explicit ScopedAppDir(const std::string& folder) : m_previous(cApplicationInfo::theInstance().getAppDir()) {
        cApplicationInfo::theInstance().setAppDir(folder);
    }
    ~ScopedAppDir() { cApplicationInfo::theInstance().setAppDir(m_previous); }

private:
    std::string m_previous;
};

// Collects the trace lines of the command framework's group.
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    const std::vector<std::string>& lines() const;

private:
    class Strategy;
    cRef<cFilter<int>> m_previousFilter;
    cRef<cTraceStrategy> m_strategy;
};

}  // namespace commandtest
