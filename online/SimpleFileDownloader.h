#pragma once
// One file fetched from an address into a local file, with a wait that
// keeps the thread's events going (once per pass, 50 ms apart) until the
// file has arrived, the transfer failed, the time is up or the program
// quits. The downloader, its session and the wait belong to one thread.

#include <QObject>
#include <QUrl>

#include <atomic>
#include <string>

class DownloadInfo;
class HttpSession;

class SimpleFileDownloader : public QObject {
    Q_OBJECT
public:
    enum State { StateIdle = 0, StateRunning = 1, StateFailed = 2, StateDone = 3 };

    // Reads the proxy from the internet settings file at that path.
    explicit SimpleFileDownloader(const std::string& internetSettingsPath);
    ~SimpleFileDownloader() override;

    void startDownload(const QUrl& url, const std::string& localFilename);
    // True when the file arrived. Returns at once when nothing runs.
    bool wait(unsigned int seconds);
    int getState() const { return m_state; }
    // The session, for the reason of a failure (its download's last error).
    HttpSession* session() const { return m_session; }

    // Ends every wait of every downloader at its next pass, for the rest of
    // the run. Any thread.
    static void signalGlobalQuit();
    static bool globalQuitSignalled();

signals:
    void finished();

private slots:
    void notifyFileEnd(DownloadInfo* pInfo);
    void notifySessionError();

private:
    int m_state = StateIdle;
    HttpSession* m_session;
    static std::atomic<bool> s_globalQuit;
};
