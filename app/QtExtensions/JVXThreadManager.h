#pragma once
// Knows which named background threads are running, so that shutdown can
// ask them all to stop and give them a moment to do so. The threads are not
// owned. Used in the GUI thread only.

#include <QSet>

#include <string>

class JVXThread;

class JVXThreadManager {
public:
    static JVXThreadManager* theInstance();
    virtual ~JVXThreadManager() = default;

    // Each thread is held once.
    void registerThread(JVXThread* thread);
    void unregisterThread(JVXThread* thread);
    int numRunningThreads() const { return m_threads.size(); }

    // Asks every registered thread to stop; false when there is none.
    bool requestTermination();
    // Blocks the calling thread for `milliseconds` when any thread is
    // registered and the time is positive, and answers how many are
    // registered then. Stops nothing itself; a thread's unregistration is
    // handled by the event loop, which does not run meanwhile.
    int terminateAll(int milliseconds);
    // The names joined by ",", in no particular order.
    std::string getRunningThreadNames() const;

private:
    JVXThreadManager() = default;

    QSet<JVXThread*> m_threads;
};
