#pragma once
// Holds the system-wide lock of a shared-memory segment for a scope.

#include <QSharedMemory>

class SharedMemoryLock {
public:
    explicit SharedMemoryLock(QSharedMemory& memory) : m_memory(memory), m_locked(memory.lock()) {}
    ~SharedMemoryLock() {
        if (m_locked) m_memory.unlock();
    }
    SharedMemoryLock(const SharedMemoryLock&) = delete;
    SharedMemoryLock& operator=(const SharedMemoryLock&) = delete;

    bool locked() const { return m_locked; }

private:
    QSharedMemory& m_memory;
    bool m_locked;
};
