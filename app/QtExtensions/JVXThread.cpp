#include "app/QtExtensions/JVXThread.h"

#include "app/QtExtensions/JVXThreadManager.h"

JVXThread::JVXThread(const std::string& name, QObject* parent) : QThread(parent), m_name(name) {
    // Both signals come from the new thread; the object lives in the
    // creating thread, so the slots run there, queued.
    connect(this, &QThread::finished, this, &JVXThread::slEnd);
    connect(this, &QThread::started, this, &JVXThread::slStart);
}

JVXThread::~JVXThread() { JVXThreadManager::theInstance()->unregisterThread(this); }

void JVXThread::run() { m_threadId = QThread::currentThreadId(); }

void JVXThread::requestTermination() { m_terminationRequested = true; }

void JVXThread::slStart() { JVXThreadManager::theInstance()->registerThread(this); }

void JVXThread::slEnd() { JVXThreadManager::theInstance()->unregisterThread(this); }
