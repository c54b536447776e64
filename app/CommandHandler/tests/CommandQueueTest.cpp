// The command queue, the idle command and time-sliced jobs.

#include "CommandTestDoubles.h"

#include "app/CommandHandler/CommandCommandList.h"
#include "app/CommandHandler/CommandCommandQueue.h"
#include "app/CommandHandler/CommandDefaultAppIdle.h"
#include "app/CommandHandler/CommandDeleteCommands.h"
#include "app/CommandHandler/CommandTimeSliced.h"
#include "services/Encoding.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace commandtest;

// Each of these commands reports its own name and the plug-in group "App". It also reports its
// description, executability and state 1. Descriptions containing umlauts are compared in their
// w1252 form, because the commands return them in that encoding.
TEST(FrameworkCommands, NameAndDescribeThemselves) {
    struct Case {
        std::unique_ptr<Command> command;
        const char* name;
        std::string description;
    };
    Case cases[] = {
        {std::make_unique<CommandCommandQueue>(), "CommandQueue", w1252("Führt alle Commands der Command-Queue aus")},
        {std::make_unique<CommandDefaultAppIdle>(), "DefaultAppIdle", "Leerlauf-Command: Tut nichts"},
        {std::make_unique<CommandCommandList>(), "CommandList", w1252("Führt eine Liste von Commands aus.")},
        {std::make_unique<CommandDeleteCommands>(), "DeleteCommands", w1252("Löscht angegebene Commands")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.command->getName(), c.name);
        EXPECT_EQ(c.command->getPlugInName(), "App") << c.name;
        EXPECT_EQ(c.command->getDescription(), c.description) << c.name;
        EXPECT_TRUE(c.command->isExecutable()) << c.name;
        EXPECT_EQ(c.command->getState(), 1) << c.name;
    }
    // The idle command does nothing and still answers true, so an idle run never counts as a
    // failure.
    EXPECT_TRUE(CommandDefaultAppIdle().execute());
}

// Every command registered here goes into the process-wide registry under kGroup. TearDown removes
// that group, so each test starts without the previous test's commands.
class CommandQueue : public testing::Test {
protected:
    void TearDown() override { CommandRegistry::theInstance()->removeCommands(kGroup); }

    // A registered command that logs its runs.
    TestCommand* registered(const std::string& name) {
        // The registry owns the command from here on. The returned pointer is valid only until the
        // registry replaces or removes that name.
        auto* command = new TestCommand(name, &log);
        CommandRegistry::theInstance()->addCommand(command);
        return command;
    }

    CommandCommandQueue queue;
    std::vector<std::string> log;
};

TEST_F(CommandQueue, EmptyQueueAnswersTrue) { EXPECT_TRUE(queue.execute()); }

// The queue holds a null entry, a disabled command, one that answers false and one that answers
// true. The null and disabled entries are dropped without running. FileOpen runs and answers
// false, then FileNew runs. The whole run answers false because one command that ran failed, and
// the queue is empty afterwards.
TEST_F(CommandQueue, DropsWhatCannotRunAndAnswersForWhatRan) {
    TestCommand* disabled = registered("FileSave");
    disabled->executable = false;
    TestCommand* refusing = registered("FileOpen");
    refusing->answer = false;
    TestCommand* fine = registered("FileNew");
    queue.addCommand(nullptr);
    queue.addCommand(disabled);
    queue.addCommand(refusing);
    queue.addCommand(fine);

    EXPECT_FALSE(queue.execute());
    EXPECT_EQ(log, (std::vector<std::string>{"FileOpen", "FileNew"}));
    EXPECT_EQ(queue.size(), 0u);

    // The dropped command is not kept for a later run.
    disabled->executable = true;
    EXPECT_TRUE(queue.execute());
    EXPECT_EQ(disabled->runs, 0);
}

// A command added during a run goes behind the entries already waiting and still runs in the same
// execute call. Here the order is Erster, Zweiter, then Nachzuegler.
TEST_F(CommandQueue, CommandPostedDuringTheRunRunsInTheSameRunAfterThoseWaiting) {
    TestCommand* first = registered("Erster");
    TestCommand* second = registered("Zweiter");
    TestCommand* posted = registered("Nachzuegler");
    first->onRun = [&] { queue.addCommand(posted); };
    queue.addCommand(first);
    queue.addCommand(second);

    EXPECT_TRUE(queue.execute());
    EXPECT_EQ(log, (std::vector<std::string>{"Erster", "Zweiter", "Nachzuegler"}));
}

// The queue holds X, Y and Z. Registering a new X deletes the queued X, and removing Y deletes Y.
// The queue skips both deleted entries and runs only Z. The new X was never queued, so it has 0
// runs.
TEST_F(CommandQueue, CommandReplacedOrRemovedBeforeItsTurnIsNotRun) {
    TestCommand* old = registered("X");
    TestCommand* grouped = registered("Y");
    queue.addCommand(old);
    queue.addCommand(grouped);
    queue.addCommand(registered("Z"));

    TestCommand* replacement = registered("X");  // deletes the old "X"
    CommandRegistry::theInstance()->removeCommand("Y");

    EXPECT_TRUE(queue.execute());
    EXPECT_EQ(log, std::vector<std::string>{"Z"});
    EXPECT_EQ(replacement->runs, 0);
}

// While a host is installed, each trigger passes its delay to the host unchanged and in call
// order.
TEST_F(CommandQueue, TriggerGoesToTheApplication) {
    RecordingHost host;
    queue.triggerAsync(10);
    queue.triggerAsync(1000);
    EXPECT_EQ(host.triggers, (std::vector<int>{10, 1000}));
}

// No host is installed here, so the trigger only writes a trace line. The queued command stays
// waiting until the next explicit execute.
TEST_F(CommandQueue, WithoutTheApplicationTheEntriesWaitForTheNextRun) {
    TraceRecorder trace;
    queue.addCommand(registered("FileSave"));
    queue.triggerAsync(10);

    EXPECT_EQ(trace.lines(), std::vector<std::string>{w1252(
                                 "CommandQueue: kein Zeitgeber der Anwendung, der Lauf nach 10 ms entfällt; "
                                 "die Commands warten auf den nächsten Lauf.")});
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(queue.size(), 1u);
    queue.execute();
    EXPECT_EQ(log, std::vector<std::string>{"FileSave"});
}

namespace {

// A job of a fixed number of steps, each taking the given time.
class SteppedJob : public CommandTimeSliced {
public:
    SteppedJob(int sliceMs, int steps, std::chrono::milliseconds stepTime)
        : CommandTimeSliced("RefreshDMIdle", kGroup, sliceMs), m_steps(steps), m_stepTime(stepTime) {}

    int prepared = 0;
    int finished = 0;
    int stepsDone = 0;

protected:
    // Each call sleeps for the step time and counts one step. It reports the job done when
    // stepsDone reaches a multiple of m_steps, so the same object can run a further job
    // afterwards.
    bool executeMacroCommand() override {
        std::this_thread::sleep_for(m_stepTime);
        ++stepsDone;
        return stepsDone % m_steps == 0;
    }
    void preExecute() override { ++prepared; }
    void postExecute() override { ++finished; }

private:
    int m_steps;
    std::chrono::milliseconds m_stepTime;
};

}  // namespace

// Each step takes 30 ms, which exceeds the 20 ms slice, so each execute call does one step. Calls
// 1 and 2 answer false and leave state 0. Call 3 finishes the job and restores state 1. preExecute
// and postExecute each run once for the whole job.
TEST(CommandTimeSliced, StepsLongerThanTheSliceRunOnePerCall) {
    SteppedJob job(20, 3, std::chrono::milliseconds(30));
    EXPECT_EQ(job.getState(), 1);
    EXPECT_TRUE(job.isExecutable());

    EXPECT_FALSE(job.execute());
    EXPECT_EQ(job.getState(), 0);
    EXPECT_FALSE(job.execute());
    EXPECT_EQ(job.getState(), 0);
    EXPECT_TRUE(job.execute());
    EXPECT_EQ(job.getState(), 1);

    EXPECT_EQ(job.stepsDone, 3);
    EXPECT_EQ(job.prepared, 1);
    EXPECT_EQ(job.finished, 1);
}

// A one-step job finishes within its first call. The following call starts a fresh job, so the
// prepare and finish counts reach 2.
TEST(CommandTimeSliced, JobDoneAtItsFirstStepFinishesAtOnce) {
    SteppedJob job(1000, 1, std::chrono::milliseconds(0));
    EXPECT_TRUE(job.execute());
    EXPECT_EQ(job.getState(), 1);
    EXPECT_EQ(job.stepsDone, 1);
    EXPECT_EQ(job.prepared, 1);
    EXPECT_EQ(job.finished, 1);

    // The next call begins a new job.
    EXPECT_TRUE(job.execute());
    EXPECT_EQ(job.prepared, 2);
    EXPECT_EQ(job.finished, 2);
}

// Steps of 0 ms all fit into a 1000 ms slice, so one call does all five. Slice lengths below 1 ms,
// here 0 and -5, are raised to 1 ms.
TEST(CommandTimeSliced, ShortStepsShareOneSlice) {
    SteppedJob job(1000, 5, std::chrono::milliseconds(0));
    EXPECT_TRUE(job.execute());
    EXPECT_EQ(job.stepsDone, 5);
    EXPECT_EQ(SteppedJob(0, 1, std::chrono::milliseconds(0)).getSliceMs(), 1);
    EXPECT_EQ(SteppedJob(-5, 1, std::chrono::milliseconds(0)).getSliceMs(), 1);
}
