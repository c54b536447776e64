/*
 * Background work of the filing: a loader thread that runs the plug-in's load, and a send thread
 * whose static PIN callback reaches the newest send through the process-wide currentSend pointer.
 * A guard pairs each successful transaction begin with exactly one end.
 */
#include "app/Elster/ElsterThreads.h"

#include "app/Elster/Elster.h"
#include "services/SecureWipe.h"

#include <atomic>

namespace {
std::atomic<SendAndPrintBackgroundThread*> currentSend{nullptr};
}

LoadElsterBackgroundThread::LoadElsterBackgroundThread(Elster* elster)
    : JVXThread("LoadElsterBackgroundThread", nullptr), m_elster(elster) {}

void LoadElsterBackgroundThread::run() {
    JVXThread::run();
    m_elster->loadWrapper();
}

SendAndPrintBackgroundThread::SendAndPrintBackgroundThread(Elster* elster, const std::string& request)
    : m_elster(elster), m_request(request) {
    // The newest send becomes the current one and replaces any earlier send as the PIN source.
    currentSend.store(this);
    m_elster->setPinCallback(reinterpret_cast<void*>(&SendAndPrintBackgroundThread::getPinCallback));
}

SendAndPrintBackgroundThread::~SendAndPrintBackgroundThread() {
    SendAndPrintBackgroundThread* self = this;
    if (currentSend.compare_exchange_strong(self, nullptr)) m_elster->setPinCallback(nullptr);
    secureWipe(m_pin);
    secureWipe(m_request);
}

void SendAndPrintBackgroundThread::run() { m_result = m_elster->callSendAndPrint(m_request); }

SendAndPrintBackgroundThread* SendAndPrintBackgroundThread::current() { return currentSend.load(); }

std::string SendAndPrintBackgroundThread::getPinCallback(int) {
    SendAndPrintBackgroundThread* thread = current();
    return thread ? thread->getPin() : std::string();
}

std::string SendAndPrintBackgroundThread::getPin() {
    // The old PIN is wiped first. The value returned is whatever a slot connected to pinRequired
    // stores through setPin while the signal is delivered.
    secureWipe(m_pin);
    emit pinRequired();
    return m_pin;
}

ElsterTransaction::ElsterTransaction() { start(); }

ElsterTransaction::~ElsterTransaction() {
    if (m_active) end();
}

bool ElsterTransaction::start() {
    // The guard begins only once. A failed begin leaves it inactive, so end and the destructor
    // call endElsterTransaction only after a begin that succeeded.
    if (!m_active) m_active = Elster::theInstance()->beginElsterTransaction() != 0;
    return m_active;
}

void ElsterTransaction::end() {
    if (!m_active) return;
    Elster::theInstance()->endElsterTransaction();
    m_active = false;
}
