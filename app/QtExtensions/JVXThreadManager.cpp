/*
 * One process-wide registry, built on first call, holding the JVXThread pointers that JVXThread
 * adds and removes, and asking them to stop at shutdown.
 */
#include "app/QtExtensions/JVXThreadManager.h"

#include "app/QtExtensions/JVXThread.h"
#include "services/CrossPlatformApi.h"

JVXThreadManager* JVXThreadManager::theInstance() {
    static JVXThreadManager instance;
    return &instance;
}

void JVXThreadManager::registerThread(JVXThread* thread) {
    // A null thread is skipped; the set keeps a thread once however often it registers.
    if (thread) m_threads.insert(thread);
}

void JVXThreadManager::unregisterThread(JVXThread* thread) { m_threads.remove(thread); }

bool JVXThreadManager::requestTermination() {
    if (m_threads.isEmpty()) return false;
    for (JVXThread* thread : qAsConst(m_threads)) thread->requestTermination();
    return true;
}

int JVXThreadManager::terminateAll(int milliseconds) {
    // With no registered thread or no positive time, it answers at once without sleeping.
    if (m_threads.isEmpty() || milliseconds <= 0) return numRunningThreads();
    CrossPlatformApi::sleep(static_cast<unsigned>(milliseconds));
    return numRunningThreads();
}

std::string JVXThreadManager::getRunningThreadNames() const {
    std::string names;
    for (const JVXThread* thread : m_threads) {
        if (!names.empty()) names += ",";
        names += thread->getName();
    }
    return names;
}
