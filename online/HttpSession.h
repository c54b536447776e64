#pragma once
// A queue of files downloaded from one web server into local files over one
// connection: first a HEAD request per file for the sizes, then a GET per
// file whose body goes straight into the local file. Progress counts bytes
// over the whole queue. The session is a state machine driven by the HTTP
// client's signals in the event loop of the thread that owns it.
//
// The scheme and port of the queued addresses are used: "https" goes over
// TLS with the certificate verified, and a TLS error fails the download.
// All queued addresses share host, scheme and port.

#include "online/HttpHeaders.h"

#include <QObject>
#include <QUrl>

#include <list>
#include <map>
#include <string>

class HttpClient;
class InternetSettings;
class QIODevice;

enum HttpState { Idle = 0, Connecting = 1, Probing = 2, Loading = 3, Closing = 4, Aborted = 5, Done = 6, Failed = 7 };

class DownloadInfo {
public:
    // `remoteFilename` is the address without scheme and leading slashes;
    // `localFilename` is Windows-1252.
    DownloadInfo(const std::string& remoteFilename, const std::string& localFilename);
    virtual ~DownloadInfo();
    DownloadInfo(const DownloadInfo&) = delete;
    DownloadInfo& operator=(const DownloadInfo&) = delete;

    // Size, progress and state back to 0.
    void reset();
    bool isLoaded() const { return m_state == Done; }

    void setState(HttpState state) { m_state = state; }
    HttpState getState() const { return m_state; }
    int getProgress() const { return m_progress; }
    int getSize() const { return m_size; }
    void setId(int id) { m_id = id; }
    int getId() const { return m_id; }
    int getLastErrorNr() const { return m_lastErrorNr; }
    std::string getLastError() const { return m_lastError; }
    std::string getLocalFilename() const { return m_localFilename; }
    std::string getRemoteFilename() const { return m_remoteFilename; }

    // Progress becomes `done`; the size becomes `total` unless negative.
    void setProgress(unsigned int done, int total);
    void setLastError(const std::string& text, int number);
    // A file on the local name, made on first use, owned.
    QIODevice* getDestination();
    void onResponseHeaderReceived(const HttpResponseHeader& header);
    void onRequestFinished(bool error);

private:
    std::string m_remoteFilename;
    std::string m_localFilename;
    int m_size = 0;
    int m_progress = 0;
    HttpState m_state = Idle;
    int m_id = 0;
    QIODevice* m_destination = nullptr;
    std::string m_lastError;
    int m_lastErrorNr = 0;
};

class HttpSession : public QObject {
    Q_OBJECT
public:
    explicit HttpSession(const std::string& host);
    ~HttpSession() override;

    void changeHost(const std::string& host) { m_host = host; }
    // False, nothing queued, for an address of another host (or another
    // scheme or port than the downloads already queued).
    bool addDownload(const QUrl& url, const std::string& localFilename);
    // An empty host: no proxy.
    void setProxy(const std::string& host, int port, const std::string& user, const std::string& password);
    void applySettings(const InternetSettings& settings);
    void setStopOnError(bool stop) { m_stopOnError = stop; }

    // Only from Idle; an empty queue ends at once (sessionEnd before this
    // returns).
    void start();
    void abort();
    void closeConnection();
    // Back to Idle; `deleteDownloads` empties the queue, else each download
    // starts over.
    void reset(bool deleteDownloads);
    void clearDownloads();

    int getNrOfDownloads() const { return static_cast<int>(m_downloads.size()); }
    // The queue, for the outcome of each download.
    const std::list<DownloadInfo*>& getDownloads() const { return m_downloads; }
    // 1-based number of the file being fetched.
    int getCurrentFile() const;
    int getReadSize() const;
    int getTotalSize() const;
    HttpState getState() const { return m_state; }
    DownloadInfo* getDownloadInfo(int requestId);
    std::string getRequestUrl(DownloadInfo* info) const;

signals:
    void prepareSession();
    void beginSession(uint sessionBytesTotal, uint sessionFilesTotal);
    void beginFile(DownloadInfo* pInfo, int sessionFilesCurrent);
    void downloadProgress(DownloadInfo* pInfo, int sessionBytesRead);
    void fileEnd(DownloadInfo* pInfo);
    void fileError(DownloadInfo* pInfo);
    void sessionEnd();
    void sessionError();

private slots:
    void notifyRequestStarted(int id);
    void notifyResponseHeaderReceived(const HttpResponseHeader& header);
    void notifyRequestFinished(int id, bool error);
    void notifyDataReadProgress(int done, int total);
    void notifyDone(bool error);

private:
    bool prepareDownloads();
    bool downloadFiles();
    bool addFileLengthRequest(DownloadInfo* info);
    bool addLoadFileRequest(DownloadInfo* info);
    HttpRequestHeader requestHeader(const char* method, DownloadInfo* info) const;

    HttpClient* m_http;
    std::string m_host;
    std::string m_proxyHost;
    int m_proxyPort = 0;
    std::string m_proxyUser;
    std::string m_proxyPassword;
    std::list<DownloadInfo*> m_downloads;
    std::map<int, DownloadInfo*> m_requests;
    DownloadInfo* m_current = nullptr;
    bool m_stopOnError = true;
    HttpState m_state = Idle;
    // Scheme and port of the queued addresses (-1: the scheme's own).
    QString m_scheme;
    int m_port = -1;
};
