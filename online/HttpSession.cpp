/*
 * Downloads a list of files from one host in phases that notifyDone advances as the client reports
 * each queue finished. Connecting sets the proxy and host, Probing sends one HEAD per file to
 * learn its size, Loading sends one GET per file into the same opened file, and Closing ends in
 * Done. m_requests maps client request ids to DownloadInfo objects. notifyRequestStarted sets
 * m_current, which then receives the header, progress and finish reports. A status other than 200
 * or a transport failure aborts the whole session.
 */
#include "online/HttpSession.h"

#include "online/HttpClient.h"
#include "online/InternetSettings.h"
#include "base/StringFunctions.h"
#include "services/Encoding.h"

#include <QFile>

#include <cstdio>
#include <cstdlib>

// --- DownloadInfo -------------------------------------------------------------

DownloadInfo::DownloadInfo(const std::string& remoteFilename, const std::string& localFilename)
    : m_remoteFilename(remoteFilename), m_localFilename(localFilename) {}

// Deletes the file object that getDestination created, if any.
DownloadInfo::~DownloadInfo() { delete m_destination; }

// Keeps the names and the destination object so the download can run again from Idle.
void DownloadInfo::reset() {
    m_size = 0;
    m_progress = 0;
    m_state = Idle;
    m_id = 0;
    m_lastError.clear();
    m_lastErrorNr = 0;
}

// The client passes 0 as total when no Content-Length came, so a size learned in Probing is then
// overwritten with 0.
void DownloadInfo::setProgress(unsigned int done, int total) {
    m_progress = static_cast<int>(done);
    if (total >= 0) m_size = total;
}

void DownloadInfo::setLastError(const std::string& text, int number) {
    m_lastError = text;
    m_lastErrorNr = number;
}

// Created on first use; the HEAD and the GET of one download share this object.
QIODevice* DownloadInfo::getDestination() {
    if (!m_destination) m_destination = new QFile(Encoding::toQString(m_localFilename));
    return m_destination;
}

// A non-200 answer stores text such as "404: Not Found" with number 0 and closes the file, so the
// client drops any body bytes that follow. A 200 in Probing records the announced size.
void DownloadInfo::onResponseHeaderReceived(const HttpResponseHeader& header) {
    if (header.statusCode() != 200) {
        setLastError(StringFunctions::intToString(header.statusCode()) + ": " +
                         Encoding::fromQString(header.reasonPhrase()),
                     0);
        getDestination()->close();
    } else if (m_state == Probing && header.hasContentLength()) {
        m_size = static_cast<int>(header.contentLength());
    }
}

// Only the Loading phase closes the file; after a probe it stays open for the GET. An error in any
// state marks the download Failed.
void DownloadInfo::onRequestFinished(bool error) {
    if (m_state == Loading) {
        m_state = error ? Failed : Done;
        getDestination()->close();
    }
    if (error) m_state = Failed;
}

// --- HttpSession --------------------------------------------------------------

namespace {

// String-based connects need HttpResponseHeader to be a registered metatype, which the client's
// constructor does.
HttpClient* newClient(HttpSession* session) {
    auto* client = new HttpClient;
    QObject::connect(client, SIGNAL(requestStarted(int)), session, SLOT(notifyRequestStarted(int)));
    QObject::connect(client, SIGNAL(responseHeaderReceived(HttpResponseHeader)), session,
                     SLOT(notifyResponseHeaderReceived(HttpResponseHeader)));
    QObject::connect(client, SIGNAL(requestFinished(int, bool)), session, SLOT(notifyRequestFinished(int, bool)));
    QObject::connect(client, SIGNAL(dataReadProgress(int, int)), session, SLOT(notifyDataReadProgress(int, int)));
    QObject::connect(client, SIGNAL(done(bool)), session, SLOT(notifyDone(bool)));
    return client;
}

// The client may be inside one of its own signals.
void dropClient(HttpClient* client) {
    // Disconnecting first means the signals from the abort that follows never reach the session;
    // deleteLater waits until the client has left its own signal.
    QObject::disconnect(client, nullptr, nullptr, nullptr);
    client->abort();
    client->deleteLater();
}

// A URL without a scheme counts as http, and lower case lets "HTTP" and "http" match.
QString schemeOf(const QUrl& url) { return url.scheme().isEmpty() ? QStringLiteral("http") : url.scheme().toLower(); }

}  // namespace

HttpSession::HttpSession(const std::string& host) : m_http(newClient(this)), m_host(host) {}

HttpSession::~HttpSession() {
    dropClient(m_http);
    clearDownloads();
}

// Every download must share the host, scheme and port of the first one accepted; url.port(-1)
// yields -1 when the URL names no port. The remote name is the URL without its scheme, which
// getRequestUrl later turns into a path.
bool HttpSession::addDownload(const QUrl& url, const std::string& localFilename) {
    if (Encoding::fromQString(url.host()) != m_host) return false;
    if (!m_downloads.empty() && (schemeOf(url) != m_scheme || url.port(-1) != m_port)) return false;
    if (m_downloads.empty()) {
        m_scheme = schemeOf(url);
        m_port = url.port(-1);
    }
    const std::string remote =
        StringFunctions::strip(Encoding::fromQString(url.toString(QUrl::RemoveScheme | QUrl::FullyEncoded)), '/',
                               StringFunctions::StripLeading);
    m_downloads.push_back(new DownloadInfo(remote, localFilename));
    return true;
}

// Only stored; start applies it. An empty host clears all four values, and the port of 0 then
// means "no proxy" to start and getRequestUrl.
void HttpSession::setProxy(const std::string& host, int port, const std::string& user, const std::string& password) {
    if (host.empty()) {
        m_proxyHost.clear();
        m_proxyPort = 0;
        m_proxyUser.clear();
        m_proxyPassword.clear();
        return;
    }
    m_proxyHost = host;
    m_proxyPort = port;
    m_proxyUser = user;
    m_proxyPassword = password;
}

void HttpSession::applySettings(const InternetSettings& settings) {
    if (settings.m_bUseProxy)
        setProxy(settings.m_strProxyServer, settings.m_nProxyPort, settings.m_strProxyUser, settings.m_strProxyPwd);
    else
        setProxy(std::string(), 0, std::string(), std::string());
}

// Only runs from Idle, and an empty list ends at once with sessionEnd. The proxy and host steps
// are queued here; their done moves the session on, in notifyDone's Connecting case. A port of -1
// becomes 0, the scheme's own.
void HttpSession::start() {
    if (m_state != Idle) return;
    if (m_downloads.empty()) {
        m_state = Done;
        emit sessionEnd();
        return;
    }
    m_state = Connecting;
    emit prepareSession();
    // The proxy is chosen by its port, not its host.
    if (m_proxyPort != 0)
        m_http->setProxy(Encoding::toQString(m_proxyHost), m_proxyPort, Encoding::toQString(m_proxyUser),
                         Encoding::toQString(m_proxyPassword));
    else
        m_http->setProxy(QString(), 0);
    const bool secure = m_scheme == QLatin1String("https");
    m_http->setHost(Encoding::toQString(m_host), secure ? HttpClient::ConnectionModeHttps : HttpClient::ConnectionModeHttp,
                    static_cast<quint16>(m_port > 0 ? m_port : 0));
}

// Runs once; the client's later done(true) reaches notifyDone in the Aborted state and changes
// nothing.
void HttpSession::abort() {
    if (m_state == Aborted) return;
    m_state = Aborted;
    m_http->abort();
    emit sessionError();
}

// notifyDone's Closing case turns the client's done into Done and sessionEnd.
void HttpSession::closeConnection() {
    m_state = Closing;
    m_http->closeConnection();
}

// Anything running, queued or a state other than Idle replaces the client, and the disconnect
// keeps old signals from touching the new run.
void HttpSession::reset(bool deleteDownloads) {
    // Whatever the client still has to report belongs to the old run.
    if (m_http->currentId() || m_http->hasPendingRequests() || m_state != Idle) {
        dropClient(m_http);
        m_http = newClient(this);
    }
    m_state = Idle;
    m_requests.clear();
    m_current = nullptr;
    if (deleteDownloads) {
        clearDownloads();
    } else {
        for (DownloadInfo* info : m_downloads) info->reset();
    }
}

// The request map and m_current point into the list, so they are cleared before the objects are
// deleted.
void HttpSession::clearDownloads() {
    m_requests.clear();
    m_current = nullptr;
    for (DownloadInfo* info : m_downloads) delete info;
    m_downloads.clear();
}

// 1-based position of the file being loaded. Example: 3 downloads and 3 mapped requests give 1;
// after the first finishes and leaves the map, 3 - 2 + 1 gives 2. A download that failed before
// Loading is never mapped, which moves the count up by one.
int HttpSession::getCurrentFile() const {
    return static_cast<int>(m_downloads.size()) - static_cast<int>(m_requests.size()) + 1;
}

int HttpSession::getReadSize() const {
    int total = 0;
    for (const DownloadInfo* info : m_downloads) total += info->getProgress();
    return total;
}

int HttpSession::getTotalSize() const {
    int total = 0;
    for (const DownloadInfo* info : m_downloads) total += info->getSize();
    return total;
}

DownloadInfo* HttpSession::getDownloadInfo(int requestId) {
    const auto found = m_requests.find(requestId);
    return found == m_requests.end() ? nullptr : found->second;
}

// Through a proxy, the whole address is sent. Otherwise only the part from the first '/' is sent,
// so a remote name "h/a/b.zip" gives "/a/b.zip", and a name with no '/' gives "/".
std::string HttpSession::getRequestUrl(DownloadInfo* info) const {
    const std::string remote = info->getRemoteFilename();
    if (m_proxyPort != 0) return Encoding::fromQString(m_scheme) + "://" + remote;
    const std::string::size_type path = remote.find('/');
    return path == std::string::npos ? std::string("/") : remote.substr(path);
}

HttpRequestHeader HttpSession::requestHeader(const char* method, DownloadInfo* info) const {
    HttpRequestHeader header(QLatin1String(method), Encoding::toQString(getRequestUrl(info)));
    header.setValue(QStringLiteral("Connection"), QStringLiteral("Keep-Alive"));
    header.setValue(QStringLiteral("Host"), Encoding::toQString(m_host));
    header.setValue(QStringLiteral("Pragma"), QStringLiteral("no-cache"));
    return header;
}

// The HEAD is sent for every download even after one fails, because the call comes before the &&
// check. Without any request no done will come, so loading starts directly.
bool HttpSession::prepareDownloads() {
    m_state = Probing;
    m_requests.clear();
    bool allQueued = true;
    for (DownloadInfo* info : m_downloads) allQueued = addFileLengthRequest(info) && allQueued;
    if (m_requests.empty()) downloadFiles();
    return allQueued;
}

// Truncate empties an existing file, which stays open through the probe into the GET.
bool HttpSession::addFileLengthRequest(DownloadInfo* info) {
    QIODevice* destination = info->getDestination();
    if (!destination->open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        // It gets no request at all; the fetch reports it as failed.
        info->setState(Failed);
        info->setLastError("Die Datei " + info->getLocalFilename() + " kann nicht geschrieben werden.", 0);
        return false;
    }
    const int id = m_http->request(requestHeader("HEAD", info), QByteArray(), destination);
    info->setId(id);
    m_requests[id] = info;
    return true;
}

// The totals come from the sizes the probe learned. Failed downloads are reported with fileError
// and get no GET.
bool HttpSession::downloadFiles() {
    m_state = Loading;
    m_requests.clear();
    emit beginSession(static_cast<uint>(getTotalSize()), static_cast<uint>(m_downloads.size()));
    bool allQueued = true;
    // A slot may reset the session: walk a copy.
    const std::list<DownloadInfo*> downloads = m_downloads;
    for (DownloadInfo* info : downloads) {
        if (info->getState() == Failed) {
            emit fileError(info);
            allQueued = false;
            continue;
        }
        allQueued = addLoadFileRequest(info) && allQueued;
    }
    // Without queued GETs no done would arrive, so the connection is closed here unless a slot
    // changed the state.
    if (m_state == Loading && m_requests.empty()) closeConnection();
    return allQueued;
}

// A null download ends the process; otherwise the result is always true.
bool HttpSession::addLoadFileRequest(DownloadInfo* info) {
    if (!info) {
        std::fprintf(stderr, "HttpSession: failed assertion `pInfo'\n");
        std::abort();
    }
    // Writes into the file that the probe opened and truncated.
    const int id = m_http->request(requestHeader("GET", info), QByteArray(), info->getDestination());
    info->setId(id);
    m_requests[id] = info;
    return true;
}

// Host, proxy and close steps have ids missing from the map, so m_current stays null and their
// reports are ignored. The download takes over the session's phase, Probing or Loading.
void HttpSession::notifyRequestStarted(int id) {
    m_current = getDownloadInfo(id);
    if (!m_current) return;
    m_current->setState(m_state);
    if (m_state == Loading) emit beginFile(m_current, getCurrentFile());
}

void HttpSession::notifyResponseHeaderReceived(const HttpResponseHeader& header) {
    if (m_current) m_current->onResponseHeaderReceived(header);
    // Any status other than 200 aborts the whole session, in the probe as well as in the load.
    if (header.statusCode() != 200) abort();
}

void HttpSession::notifyDataReadProgress(int done, int total) {
    if (!m_current) return;
    m_current->setProgress(static_cast<unsigned int>(done), total);
    emit downloadProgress(m_current, getReadSize());
}

// A download that already holds an error text (a bad status or a file it cannot open) is reported
// with fileError. A transport error takes the client's text and number and aborts the session. A
// successful probe leaves the download mapped for the GET; only a finished load is unmapped and
// announced with fileEnd.
void HttpSession::notifyRequestFinished(int id, bool error) {
    DownloadInfo* current = m_current;
    if (!current) return;
    m_current = nullptr;
    if (error && !current->getLastError().empty()) {
        current->onRequestFinished(true);
        emit fileError(current);
    } else if (error) {
        current->setLastError(Encoding::fromQString(m_http->errorString()), m_http->error());
        current->onRequestFinished(true);
        abort();
    } else {
        current->onRequestFinished(false);
        current->setId(0);
        if (current->getState() == Done) {
            m_requests.erase(id);
            emit fileEnd(current);
        }
    }
}

// With m_stopOnError set, a done that carries an error is ignored. Otherwise the phase that just
// emptied the client's queue decides the next step, and a done in any unlisted state aborts the
// session.
void HttpSession::notifyDone(bool error) {
    if (error && m_stopOnError) return;
    switch (m_state) {
    case Connecting:
        prepareDownloads();
        break;
    case Probing:
        downloadFiles();
        break;
    case Loading:
        closeConnection();
        break;
    case Closing:
        m_state = Done;
        emit sessionEnd();
        break;
    case Aborted:
        break;
    default:
        abort();
        break;
    }
}
