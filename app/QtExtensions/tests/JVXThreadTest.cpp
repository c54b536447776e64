// Named background threads: registration from their handled start to
// their handled end or their destruction, termination requests, names.

#include "app/QtExtensions/JVXThread.h"
#include "app/QtExtensions/JVXThreadManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// Runs until asked to stop.
class Worker : public JVXThread {
public:
    using JVXThread::JVXThread;
    // Polls every millisecond, so the thread ends within about a millisecond of a termination
    // request.
    void run() override {
        JVXThread::run();
        while (!terminationRequested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// The manager is one shared instance for all tests. That is why SetUp demands an empty set: a
// thread left registered by one test fails the next.
JVXThreadManager& manager() { return *JVXThreadManager::theInstance(); }

class JVXThreadTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(manager().numRunningThreads(), 0); }
    // QTest::qWaitFor keeps processing events while it polls, which lets queued start and end
    // notifications reach the manager. It gives false after 5000 ms.
    static bool waitForCount(int count) {
        return QTest::qWaitFor([count] { return manager().numRunningThreads() == count; }, 5000);
    }
};

}  // namespace

// With nothing registered, terminateAll returns 0 at once for a zero, negative or long wait. All
// three calls together must take under 900 ms.
TEST_F(JVXThreadTest, WithNoThreadNothingIsAskedAndNothingWaits) {
    EXPECT_FALSE(manager().requestTermination());
    EXPECT_EQ(manager().getRunningThreadNames(), "");
    QElapsedTimer clock;
    clock.start();
    for (int ms : {0, -5, 1000}) EXPECT_EQ(manager().terminateAll(ms), 0) << ms;
    EXPECT_LT(clock.elapsed(), 900) << "returns at once";
}

// The count rises only once the start has been handled, hence the wait. After the thread has
// finished, the entry stays until its end is handled on this thread. terminateAll(0) therefore
// still reports 1, and processing events during waitForCount removes it.
TEST_F(JVXThreadTest, ARunningThreadCountsFromItsHandledStartToItsHandledEnd) {
    Worker worker("Abruf");
    worker.start();
    ASSERT_TRUE(waitForCount(1));
    EXPECT_EQ(manager().getRunningThreadNames(), "Abruf");
    EXPECT_NE(worker.getThreadId(), nullptr);
    EXPECT_NE(worker.getThreadId(), QThread::currentThreadId());

    EXPECT_TRUE(manager().requestTermination());
    EXPECT_TRUE(worker.terminationRequested());
    ASSERT_TRUE(worker.wait(5000));
    EXPECT_EQ(manager().numRunningThreads(), 1) << "until its end is handled here";
    // The return value is how many threads were still registered when the call was made.
    EXPECT_EQ(manager().terminateAll(0), 1);
    EXPECT_TRUE(waitForCount(0));
}

// The join order is not fixed, but the separator is exactly one comma with no space.
TEST_F(JVXThreadTest, NamesAreJoinedByOneComma) {
    Worker a("A");
    Worker b("B");
    a.start();
    b.start();
    ASSERT_TRUE(waitForCount(2));
    const std::string names = manager().getRunningThreadNames();
    EXPECT_TRUE(names == "A,B" || names == "B,A") << names;
    a.requestTermination();
    b.requestTermination();
    a.wait();
    b.wait();
    EXPECT_TRUE(waitForCount(0));
}

// Registering the same pointer twice leaves one entry, and a null pointer is ignored. Because the
// worker never starts, terminateAll waits the full 50 ms, returns 1, and starts or stops nothing.
// Only the explicit unregister empties the set.
TEST_F(JVXThreadTest, RegisteringTwiceKeepsOneEntryAndTheWaitBlocks) {
    Worker idle("Leerlauf");
    manager().registerThread(&idle);
    manager().registerThread(&idle);
    manager().registerThread(nullptr);
    EXPECT_EQ(manager().numRunningThreads(), 1);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(manager().terminateAll(50), 1);
    EXPECT_GE(clock.elapsed(), 50);
    EXPECT_FALSE(idle.isRunning()) << "the wait stops nothing and starts nothing";
    manager().unregisterThread(&idle);
    EXPECT_EQ(manager().numRunningThreads(), 0);
}

// Destroying the worker removes its entry before its end has been handled. The end notification
// delivered later by processEvents must neither add it back nor change the count.
TEST_F(JVXThreadTest, AThreadDestroyedBeforeItsEndIsHandledLeavesTheSet) {
    auto worker = std::make_unique<Worker>("Kurz");
    worker->start();
    ASSERT_TRUE(waitForCount(1));
    worker->requestTermination();
    ASSERT_TRUE(worker->wait(5000));
    worker.reset();
    EXPECT_EQ(manager().numRunningThreads(), 0);
    EXPECT_EQ(manager().getRunningThreadNames(), "");
    // The queued end notification of the gone thread is dropped.
    QCoreApplication::processEvents();
    EXPECT_EQ(manager().numRunningThreads(), 0);
}
