/*
 * Checks the application's idle list and its command queue. setIdleCommand appends a registered
 * command by name. While idle processing is on, the event loop runs the list's head repeatedly
 * until it reports done, then moves on; the list given to registerLogging holds the results of
 * successive runs, with false meaning not done. The queue runs through the command registered as
 * "CommandQueue", either triggered into the event loop or called directly with
 * processCommandQueue, and idle processing is off while it runs.
 */
#include "app/Main/JVX_Application.h"

#include "ApplicationTestSupport.h"
#include "app/CommandHandler/CommandCommandQueue.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <optional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;
using maintest::processEventsFor;
using maintest::processEventsUntil;
using maintest::registerLogging;

// Idle processing on, an empty idle list and no test commands before and
// after each test.
class IdleTest : public testing::Test {
protected:
    IdleTest() : app(maintest::application()) { app.setIdleEnabled(true); }
    ~IdleTest() override {
        app.setIdleEnabled(false);
        // Whatever a test left in the idle list is dropped with its command.
        commands.reset();
        // Events the test left posted are handled now, after the commands are gone, and not during
        // the next test.
        processEventsFor(20);
    }

    JVX_Application& app;
    Log log;
    std::optional<maintest::ScopedTestCommands> commands{std::in_place};
};

TEST_F(IdleTest, TheHeadRunsUntilDoneWhileTheCommandsBehindItWait) {
    // "Refresh" reports done on its third run, and only then does "Behind" get its single run.
    registerLogging("Refresh", log, {false, false, true});
    registerLogging("Behind", log);
    app.setIdleCommand("Refresh");
    app.setIdleCommand("Behind");
    EXPECT_TRUE(processEventsUntil([&] { return log.size() == 4; }));
    EXPECT_EQ(log, (Log{"Refresh", "Refresh", "Refresh", "Behind"}));
    processEventsFor(20);
    EXPECT_EQ(log.size(), 4u) << "done commands leave the list";
}

TEST_F(IdleTest, ACommandListedTwiceRunsToDoneTwice) {
    // Each entry runs until done: two runs, then two more. The fifth result is never used, so the
    // log stops at four.
    registerLogging("Twice", log, {false, true, false, true, true});
    app.setIdleCommand("Twice");
    app.setIdleCommand("Twice");
    EXPECT_TRUE(processEventsUntil([&] { return log.size() == 4; }));
    processEventsFor(20);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(IdleTest, AnUnknownNameChangesNothing) {
    // An unknown name adds no entry, whether alone or behind a known one.
    app.setIdleCommand("NotRegistered");
    processEventsFor(20);
    registerLogging("Known", log, {false, true});
    app.setIdleCommand("Known");
    app.setIdleCommand("NotRegistered");
    EXPECT_TRUE(processEventsUntil([&] { return log.size() == 2; }));
    processEventsFor(20);
    EXPECT_EQ(log, (Log{"Known", "Known"}));
}

TEST_F(IdleTest, NothingRunsWhileIdleProcessingIsOff) {
    registerLogging("Waiting", log);
    app.setIdleEnabled(false);
    // With idle off, the request waits in the list and runs once idle is switched back on.
    app.setIdleCommand("Waiting");
    processEventsFor(30);
    EXPECT_TRUE(log.empty());
    app.setIdleEnabled(true);
    EXPECT_TRUE(processEventsUntil([&] { return log.size() == 1; }));
}

TEST_F(IdleTest, AStepEnteredFromANestedEventLoopDoesNothing) {
    maintest::LoggingCommand* outer = registerLogging("Modal", log);
    registerLogging("Later", log);
    outer->onRun = [&] {
        // As a modal dialog would: a nested event loop while the step runs,
        // with idle work requested meanwhile.
        app.setIdleCommand("Later");
        processEventsFor(50);
        log.push_back("Modal closed");
    };
    // The nested loop spins for 50 ms, yet "Later" runs only after "Modal" returns, so the idle
    // step does not start again inside itself.
    app.setIdleCommand("Modal");
    EXPECT_TRUE(processEventsUntil([&] { return log.size() == 3; }));
    EXPECT_EQ(log, (Log{"Modal", "Modal closed", "Later"}));
}

TEST_F(IdleTest, AnEntryWhoseCommandTheRegistryDeletedIsDropped) {
    maintest::LoggingCommand* first = registerLogging("First", log);
    registerLogging("Replaced", log);
    // The registry deletes the listed command when another takes its name.
    first->onRun = [&] { registerLogging("Replaced", log); };
    // Once "First" has run, the entry for "Replaced" refers to a deleted command and is dropped,
    // so the newly registered "Replaced" does not run either.
    app.setIdleCommand("First");
    app.setIdleCommand("Replaced");
    EXPECT_TRUE(processEventsUntil([&] { return !log.empty(); }));
    processEventsFor(30);
    EXPECT_EQ(log, Log{"First"});
}

// The queue's tests use a "CommandQueue" of their own.
class QueueTest : public IdleTest {};

TEST_F(QueueTest, TwoTriggersBeforeTheLoopRunsGiveOneRun) {
    registerLogging("CommandQueue", log);
    // Two triggers before the loop runs merge into one run.
    app.triggerCommandQueue(0);
    app.triggerCommandQueue(0);
    processEventsFor(50);
    EXPECT_EQ(log, Log{"CommandQueue"});
}

TEST_F(QueueTest, ARunEnteredAgainWaitsInStepsOf100MsUntilTheOuterRunEnds) {
    maintest::LoggingCommand* queue = registerLogging("CommandQueue", log);
    QElapsedTimer clock;
    qint64 outerEnded = -1;
    qint64 secondRun = -1;
    // On the first run, the queue is run directly and triggered again from inside it while a
    // nested loop spins for 250 ms. The second logged run must come no earlier than the end of
    // that outer run.
    queue->onRun = [&] {
        if (log.size() == 1) {
            clock.start();
            // A modal dialog of a queued command, during which the queue is
            // run directly and triggered again.
            app.processCommandQueue();
            app.triggerCommandQueue(0);
            processEventsFor(250);
            outerEnded = clock.elapsed();
        } else {
            secondRun = clock.elapsed();
        }
    };
    app.triggerCommandQueue(0);
    EXPECT_TRUE(processEventsUntil([&] { return log.size() == 2; }));
    EXPECT_GE(secondRun, outerEnded) << "the inner runs waited for the outer one";
}

TEST_F(QueueTest, IdleWorkWaitsWhileTheQueueRuns) {
    maintest::LoggingCommand* queue = registerLogging("CommandQueue", log);
    bool idleDuringRun = true;
    // Idle processing is off inside the run and back on afterwards.
    queue->onRun = [&] { idleDuringRun = app.isIdleEnabled(); };
    app.processCommandQueue();
    EXPECT_FALSE(idleDuringRun);
    EXPECT_TRUE(app.isIdleEnabled());
}

TEST_F(QueueTest, ARunLeavesIdleProcessingOffWhenItFoundItOff) {
    registerLogging("CommandQueue", log);
    registerLogging("RefreshDMIdle", log);
    // Found off, idle stays off after the run, so the listed "RefreshDMIdle" never runs.
    app.setIdleEnabled(false);
    app.setIdleCommand("RefreshDMIdle");
    app.processCommandQueue();
    EXPECT_FALSE(app.isIdleEnabled());
    processEventsFor(30);
    EXPECT_EQ(log, Log{"CommandQueue"}) << "no idle command runs after the modules went down";
}

TEST_F(QueueTest, AQueuedCommandThatSwitchesIdleOffKeepsItOff) {
    maintest::LoggingCommand* queue = registerLogging("CommandQueue", log);
    // A switch-off made by a queued command survives the end of the run.
    queue->onRun = [&] { app.setIdleEnabled(false); };
    app.processCommandQueue();
    EXPECT_FALSE(app.isIdleEnabled()) << "the program ended from inside the queue";
}

TEST_F(QueueTest, PostedCommandsRunFromTheEventLoop) {
    // The command framework reaches the application's queue timer.
    auto* queue = new CommandCommandQueue;
    // A real queue command takes the name "CommandQueue". triggerAsync does not run it at once;
    // the event loop does.
    CommandRegistry::theInstance()->addCommand(queue);
    queue->addCommand(registerLogging("Posted", log));
    queue->triggerAsync(0);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(processEventsUntil([&] { return log.size() == 1; }));
    // Removed so no later test finds it registered.
    CommandRegistry::theInstance()->removeCommand("CommandQueue");
}

TEST_F(QueueTest, WithoutAQueueCommandARunDoesNothing) {
    // With no "CommandQueue" registered, the run does nothing and leaves idle processing on.
    app.processCommandQueue();
    EXPECT_TRUE(app.isIdleEnabled());
}

}  // namespace
