// The command framework beside what plain Qt and the standard library offer
// for the same jobs: finding a command by name (a QHash of QActions), telling
// the toolbars of state changes (QAction's changed() with two connected
// slots), and one queue run of many posted commands, half of them made for
// one run and cleaned up after it (a deque of std::function).
//
// Each pair does the same work, and each benchmark checks its own count of
// it, so a side that skips work fails instead of looking fast.

#include "app/CommandHandler/Command.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandDeleteCommands.h"
#include "app/CommandHandler/CommandRegistry.h"
#include "app/CommandHandler/CommandStateObserver.h"

#include <QAction>
#include <QByteArray>
#include <QGuiApplication>
#include <QHash>

#include <benchmark/benchmark.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCommands = 500;
constexpr int kPosted = 100000;

// Names shaped like the program's: a family prefix and a topic.
const std::vector<std::string>& commandNames() {
    static const std::vector<std::string> names = [] {
        const char* families[] = {"File", "Nav", "Show", "Options", "Dlg", "Help", "Print", "Elster"};
        std::vector<std::string> out;
        for (int i = 0; i < kCommands; ++i)
            out.push_back(std::string(families[i % 8]) + "Command" + std::to_string(i * 7919 % 1000));
        return out;
    }();
    return names;
}

// QAction changes its state only inside a GUI application; the offscreen
// platform needs no screen.
void ensureGuiApplication() {
    if (QCoreApplication::instance()) return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_commands";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

class BenchCommand : public Command {
public:
    explicit BenchCommand(const std::string& name, long& runs) : Command(name, "Bench"), m_runs(runs) {}
    bool isExecutable() const override { return true; }
    int getState() const override { return m_on ? 0 : 1; }
    bool execute() override {
        ++m_runs;
        return true;
    }
    void toggle() { m_on = !m_on; }

private:
    long& m_runs;
    bool m_on = false;
};

// What the plain side runs: a Qt object with a method, as a command is.
class PlainJob : public QObject {
public:
    explicit PlainJob(long& runs) : m_runs(runs) {}
    bool run() {
        ++m_runs;
        return true;
    }

private:
    long& m_runs;
};

// Counts the objects made for one run that still exist.
class Alive {
public:
    explicit Alive(long& count) : m_count(count) { ++m_count; }
    ~Alive() { --m_count; }
    Alive(const Alive&) = delete;
    Alive& operator=(const Alive&) = delete;

private:
    long& m_count;
};

class OneShotJob : public PlainJob {
public:
    OneShotJob(long& runs, long& alive) : PlainJob(runs), m_alive(alive) {}

private:
    Alive m_alive;
};

class OneShotCommand : public BenchCommand {
public:
    OneShotCommand(long& runs, long& alive) : BenchCommand("OpenUrl_temp", runs), m_alive(alive) {}

private:
    Alive m_alive;
};

void BM_GetCommand_Registry(benchmark::State& state) {
    long runs = 0;
    CommandRegistry registry;
    for (const std::string& name : commandNames()) registry.addCommand(new BenchCommand(name, runs));
    long found = 0;
    for (auto _ : state)
        for (const std::string& name : commandNames()) found += registry.getCommand(name) != nullptr;
    if (found != static_cast<long>(state.iterations()) * kCommands) state.SkipWithError("a name was not found");
    state.SetItemsProcessed(state.iterations() * kCommands);
}

void BM_GetCommand_QHashOfQActions(benchmark::State& state) {
    ensureGuiApplication();
    std::vector<std::unique_ptr<QAction>> actions;
    QHash<QByteArray, QAction*> table;
    std::vector<QByteArray> keys;
    for (const std::string& name : commandNames()) {
        actions.push_back(std::make_unique<QAction>(QString::fromLatin1(name.c_str())));
        keys.emplace_back(name.c_str());
        table.insert(keys.back(), actions.back().get());
    }
    long found = 0;
    for (auto _ : state)
        for (const QByteArray& key : keys) found += table.value(key) != nullptr;
    if (found != static_cast<long>(state.iterations()) * kCommands) state.SkipWithError("a name was not found");
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// A toolbar that counts what it is told, as the slots of the Qt side do.
class CountingToolbar : public CommandStateObserver {
public:
    void notifyCommandStateChanged(const std::string&) override { ++told; }
    long told = 0;
};

void BM_NotifyStateChanged_Commands(benchmark::State& state) {
    long runs = 0;
    CommandRegistry registry;
    std::vector<BenchCommand*> commands;
    CountingToolbar mainToolbar;
    CountingToolbar dialogToolbar;
    for (const std::string& name : commandNames()) {
        commands.push_back(new BenchCommand(name, runs));
        registry.addCommand(commands.back());
        commands.back()->attach(&mainToolbar);
        commands.back()->attach(&dialogToolbar);
    }
    for (auto _ : state)
        for (BenchCommand* command : commands) {
            command->toggle();
            command->notifyStateChanged();
        }
    const long expected = static_cast<long>(state.iterations()) * kCommands;
    if (mainToolbar.told != expected || dialogToolbar.told != expected) state.SkipWithError("a toolbar was not told");
    state.SetItemsProcessed(state.iterations() * kCommands);
}

void BM_NotifyStateChanged_QActions(benchmark::State& state) {
    ensureGuiApplication();
    std::vector<std::unique_ptr<QAction>> actions;
    QObject mainToolbar;
    QObject dialogToolbar;
    long mainTold = 0;
    long dialogTold = 0;
    for (const std::string& name : commandNames()) {
        actions.push_back(std::make_unique<QAction>(QString::fromLatin1(name.c_str())));
        actions.back()->setCheckable(true);
        QObject::connect(actions.back().get(), &QAction::changed, &mainToolbar, [&mainTold] { ++mainTold; });
        QObject::connect(actions.back().get(), &QAction::changed, &dialogToolbar, [&dialogTold] { ++dialogTold; });
    }
    bool flip = false;
    for (auto _ : state) {
        // Half the actions change their checked state, half their enabled
        // state; each change emits changed() once.
        for (std::size_t i = 0; i < actions.size(); ++i) {
            QAction& action = *actions[i];
            if (i % 2 == 0)
                action.setChecked(!action.isChecked());
            else
                action.setEnabled(flip);
        }
        flip = !flip;
    }
    const long expected = static_cast<long>(state.iterations()) * kCommands;
    if (mainTold != expected || dialogTold != expected) state.SkipWithError("a slot was not called");
    state.SetItemsProcessed(state.iterations() * kCommands);
}

// The argument is the share of one-shot commands in percent.
bool isOneShot(int posted, const benchmark::State& state) { return posted % 100 < state.range(0); }

void BM_QueueRun_Commands(benchmark::State& state) {
    long runs = 0;
    CommandRegistry registry;
    std::vector<Command*> registered;
    for (const std::string& name : commandNames()) {
        registered.push_back(new BenchCommand(name, runs));
        registry.addCommand(registered.back());
    }
    CommandCommandQueue queue;
    long alive = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPosted; ++i) {
            if (!isOneShot(i, state)) {
                queue.addCommand(registered[static_cast<std::size_t>(i % kCommands)]);
                continue;
            }
            // The one-shot idiom: the command, then its clean-up.
            auto* oneShot = new OneShotCommand(runs, alive);
            auto* cleanUp = new CommandDeleteCommands;
            cleanUp->addCommand(oneShot);
            queue.addCommand(oneShot);
            queue.addCommand(cleanUp);
        }
        benchmark::DoNotOptimize(queue.execute());
    }
    if (runs != static_cast<long>(state.iterations()) * kPosted || queue.size() != 0)
        state.SkipWithError("not every posted command ran");
    if (alive != 0) state.SkipWithError("a one-shot command was not deleted");
    state.SetItemsProcessed(state.iterations() * kPosted);
}

void BM_QueueRun_DequeOfFunctions(benchmark::State& state) {
    long runs = 0;
    std::vector<std::unique_ptr<PlainJob>> registered;
    for (int i = 0; i < kCommands; ++i) registered.push_back(std::make_unique<PlainJob>(runs));
    std::deque<std::function<bool()>> queue;
    long alive = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPosted; ++i) {
            if (!isOneShot(i, state)) {
                PlainJob* job = registered[static_cast<std::size_t>(i % kCommands)].get();
                queue.emplace_back([job] { return job->run(); });
                continue;
            }
            // Made for one run and deleted after it.
            auto* job = new OneShotJob(runs, alive);
            queue.emplace_back([job] {
                const bool answer = job->run();
                delete job;
                return answer;
            });
        }
        bool result = true;
        while (!queue.empty()) {
            const std::function<bool()> next = std::move(queue.front());
            queue.pop_front();
            result = next() && result;
        }
        benchmark::DoNotOptimize(result);
    }
    if (runs != static_cast<long>(state.iterations()) * kPosted) state.SkipWithError("not every job ran");
    if (alive != 0) state.SkipWithError("a one-shot job was not deleted");
    state.SetItemsProcessed(state.iterations() * kPosted);
}

}  // namespace

BENCHMARK(BM_GetCommand_Registry);
BENCHMARK(BM_GetCommand_QHashOfQActions);
BENCHMARK(BM_NotifyStateChanged_Commands);
BENCHMARK(BM_NotifyStateChanged_QActions);
BENCHMARK(BM_QueueRun_Commands)->Arg(50)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueueRun_DequeOfFunctions)->Arg(50)->Arg(0)->Unit(benchmark::kMillisecond);
