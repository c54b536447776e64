/*
 * Runs one download through an HttpSession set up from the internet settings file. The session's
 * signals become an outcome that wait polls: running, failed or done.
 */
#include "online/SimpleFileDownloader.h"

#include "online/HttpSession.h"
#include "online/InternetSettings.h"
#include "services/CrossPlatformApi.h"
#include "services/Encoding.h"

#include <QElapsedTimer>
#include <QEventLoop>

#include <exception>

std::atomic<bool> SimpleFileDownloader::s_globalQuit{false};

namespace {
const unsigned kPassMilliseconds = 50;
}

SimpleFileDownloader::SimpleFileDownloader(const std::string& internetSettingsPath)
    : m_session(new HttpSession(std::string())) {
    InternetSettings settings(internetSettingsPath);
    settings.loadSettings();
    m_session->applySettings(settings);
    connect(m_session, &HttpSession::fileEnd, this, &SimpleFileDownloader::notifyFileEnd);
    connect(m_session, &HttpSession::sessionError, this, &SimpleFileDownloader::notifySessionError);
    // A file that fails without the session aborting (its local file could
    // not be opened) fails the download too.
    connect(m_session, &HttpSession::fileError, this, &SimpleFileDownloader::notifySessionError);
}

SimpleFileDownloader::~SimpleFileDownloader() { delete m_session; }

void SimpleFileDownloader::startDownload(const QUrl& url, const std::string& localFilename) {
    try {
        m_session->reset(true);
        // The queue is emptied and the host set before adding, because addDownload refuses an
        // address of another host. A refused address fails at once, without starting the session.
        m_session->changeHost(Encoding::fromQString(url.host()));
        m_state = StateRunning;
        if (!m_session->addDownload(url, localFilename)) {
            m_state = StateFailed;
            return;
        }
        m_session->start();
    } catch (const std::exception&) {
        m_state = StateFailed;
    }
}

bool SimpleFileDownloader::wait(unsigned int seconds) {
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    while (m_state == StateRunning) {
        // The cast keeps the millisecond limit from wrapping in unsigned arithmetic; 5 seconds
        // gives 5000. With a 50 ms sleep per pass, the limit is noticed up to about 50 ms late.
        if (timer.hasExpired(static_cast<qint64>(seconds) * 1000) || s_globalQuit.load()) break;
        loop.processEvents(QEventLoop::AllEvents);
        CrossPlatformApi::sleep(kPassMilliseconds);
    }
    // After a timeout or quit, m_state is still StateRunning, so this returns false.
    return m_state == StateDone;
}

void SimpleFileDownloader::signalGlobalQuit() { s_globalQuit.store(true); }

bool SimpleFileDownloader::globalQuitSignalled() { return s_globalQuit.load(); }

void SimpleFileDownloader::notifyFileEnd(DownloadInfo*) {
    m_state = StateDone;
    emit finished();
}

void SimpleFileDownloader::notifySessionError() {
    // Only the first failure of a running download counts. An error after the file ended changes
    // nothing and emits no second finished.
    if (m_state != StateRunning) return;
    m_state = StateFailed;
    emit finished();
}
