/*
 * Requests wait in the state's deque, and its front entry is the running one while `running` is
 * set. enqueue numbers each request and schedule posts startNextRequest through the event loop, so
 * no request starts inside the call that queued it. runCurrent finishes setup steps at once and
 * hands HTTP steps to sendHttp, whose reply signals reach the on* slots. onFinished and the setup
 * steps end in finishCurrent, which pops the front entry and either posts the next start or emits
 * done. After each emit, the code compares the abort counter with a copy taken before it, so work
 * stops when a slot aborted meanwhile.
 */
#include "online/HttpClient.h"

#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

#include <deque>

// One queued step; its kind decides which fields are read. hasDevice keeps a device that was
// given, but has since been destroyed and nulled by the QPointer, from sending its body into the
// readAll buffer.
struct HttpClient::Request {
    enum Kind { SetHost, SetProxy, Http, Close };
    int id = 0;
    Kind kind = Http;
    HttpRequestHeader header;
    QByteArray data;
    QPointer<QIODevice> device;
    bool hasDevice = false;
    // SetHost: host, mode, port. SetProxy: host, port, user, password.
    QString host;
    ConnectionMode mode = ConnectionModeHttp;
    int port = 0;
    QString user;
    QString password;
};

struct HttpClient::State {
    QNetworkAccessManager* manager = nullptr;
    std::deque<std::unique_ptr<Request>> queue;  // the front one runs when `running`
    bool running = false;
    // A startNextRequest call is already posted; schedule checks this so it never posts twice.
    bool scheduled = false;
    int lastId = 0;
    // Counts aborts, so code behind an emitted signal sees that a slot
    // aborted meanwhile.
    quint64 generation = 0;

    // Set only when a SetHost step runs, not when it is queued, so sendHttp resolves a relative
    // path against the last SetHost ahead of it in the queue.
    QString host;
    ConnectionMode mode = ConnectionModeHttp;
    quint16 port = 0;

    // Nulled when the reply is deleted; slots compare sender() against it to ignore signals from a
    // dropped reply.
    QPointer<QNetworkReply> reply;
    // Makes responseHeaderReceived fire at most once per HTTP request.
    bool headerSent = false;
    qint64 received = 0;
    // The response's Content-Length, or 0 without one; sent as the total of dataReadProgress.
    qint64 announced = 0;
    // Body bytes of a request without a device, kept until readAll swaps them out.
    QByteArray buffer;
};

namespace {

// Any Qt error not listed here becomes UnknownError.
HttpClient::Error errorOf(QNetworkReply::NetworkError error) {
    switch (error) {
    case QNetworkReply::NoError:
        return HttpClient::NoError;
    case QNetworkReply::HostNotFoundError:
        return HttpClient::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
        return HttpClient::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
        return HttpClient::UnexpectedClose;
    case QNetworkReply::OperationCanceledError:
        return HttpClient::Aborted;
    case QNetworkReply::AuthenticationRequiredError:
        return HttpClient::AuthenticationRequiredError;
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return HttpClient::ProxyAuthenticationRequiredError;
    default:
        return HttpClient::UnknownError;
    }
}

// A path with its own scheme is sent as it is, ignoring the host set by setHost, as a proxy
// request needs.
bool isAbsolute(const QString& path) {
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

}  // namespace

// The metatype registration lets HttpResponseHeader pass through queued and string-based
// connections. The manager is a child of this object and dies with it, and it starts with NoProxy
// instead of the application's default proxy.
HttpClient::HttpClient(QObject* parent) : QObject(parent), d(std::make_unique<State>()) {
    qRegisterMetaType<HttpResponseHeader>();
    d->manager = new QNetworkAccessManager(this);
    d->manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

// Disconnects and aborts a running reply, so none of its signals reach a half-destroyed client.
HttpClient::~HttpClient() { dropReply(); }

// Ids start at 1 and only grow, so 0 can mean "none" in currentId. Because starting is posted, the
// caller gets the id before requestStarted can name it.
int HttpClient::enqueue(std::unique_ptr<Request> request) {
    request->id = ++d->lastId;
    const int id = request->id;
    d->queue.push_back(std::move(request));
    schedule();
    return id;
}

// Does nothing while a start is posted, a request runs, or the queue is empty; finishCurrent calls
// it again when the running request ends.
void HttpClient::schedule() {
    if (d->scheduled || d->running || d->queue.empty()) return;
    d->scheduled = true;
    QMetaObject::invokeMethod(this, "startNextRequest", Qt::QueuedConnection);
}

int HttpClient::setHost(const QString& hostName, ConnectionMode mode, quint16 port) {
    auto request = std::make_unique<Request>();
    request->kind = Request::SetHost;
    request->host = hostName;
    request->mode = mode;
    request->port = port;
    return enqueue(std::move(request));
}

int HttpClient::setProxy(const QString& host, int port, const QString& user, const QString& password) {
    auto request = std::make_unique<Request>();
    request->kind = Request::SetProxy;
    request->host = host;
    request->port = port;
    request->user = user;
    request->password = password;
    return enqueue(std::move(request));
}

int HttpClient::head(const QString& path) { return request(HttpRequestHeader(QStringLiteral("HEAD"), path)); }

int HttpClient::get(const QString& path, QIODevice* to) {
    return request(HttpRequestHeader(QStringLiteral("GET"), path), QByteArray(), to);
}

int HttpClient::post(const QString& path, const QByteArray& data, QIODevice* to) {
    return request(HttpRequestHeader(QStringLiteral("POST"), path), data, to);
}

int HttpClient::request(const HttpRequestHeader& header, const QByteArray& data, QIODevice* to) {
    auto request = std::make_unique<Request>();
    request->kind = Request::Http;
    request->header = header;
    request->data = data;
    request->device = to;
    request->hasDevice = to != nullptr;
    return enqueue(std::move(request));
}

// Takes its turn in the queue like the others; when it runs, it clears the manager's cached
// connections.
int HttpClient::closeConnection() {
    auto request = std::make_unique<Request>();
    request->kind = Request::Close;
    return enqueue(std::move(request));
}

// The swap empties the buffer, so each byte is returned exactly once.
QByteArray HttpClient::readAll() {
    QByteArray bytes;
    bytes.swap(d->buffer);
    return bytes;
}

qint64 HttpClient::bytesAvailable() const { return d->buffer.size(); }

int HttpClient::currentId() const { return d->running ? d->queue.front()->id : 0; }

// The front entry counts as pending only when it is not running.
bool HttpClient::hasPendingRequests() const { return d->queue.size() > (d->running ? 1u : 0u); }

// The running request is kept because finishCurrent will later pop the front entry for it.
void HttpClient::clearPendingRequests() {
    if (d->queue.empty()) return;
    if (d->running) {
        std::unique_ptr<Request> current = std::move(d->queue.front());
        d->queue.clear();
        d->queue.push_back(std::move(current));
    } else {
        d->queue.clear();
    }
}

// Without queued requests there is nothing to abort and no signal follows. The counter is raised
// before the reply is dropped, so code returning from an emit in progress sees the abort.
// runningId stays 0 when only waiting requests were dropped; then only done(true) is delivered,
// through the event loop.
void HttpClient::abort() {
    if (d->queue.empty()) return;
    const int runningId = d->running ? d->queue.front()->id : 0;
    ++d->generation;
    dropReply();
    d->queue.clear();
    d->running = false;
    m_error = Aborted;
    m_errorString = QStringLiteral("Request aborted");
    QMetaObject::invokeMethod(this, "deliverAbort", Qt::QueuedConnection, Q_ARG(int, runningId));
}

// If a requestFinished slot queued and aborted again, the counter moved, and done(true) is left to
// that later delivery.
void HttpClient::deliverAbort(int id) {
    const quint64 generation = d->generation;
    if (id) emit requestFinished(id, true);
    if (generation == d->generation) emit done(true);
}

// Clearing `scheduled` first lets schedule post again. The error is reset at each start, so
// error() describes the latest request. A requestStarted slot may abort, which clears the queue;
// then nothing is run.
void HttpClient::startNextRequest() {
    d->scheduled = false;
    if (d->running || d->queue.empty()) return;
    d->running = true;
    m_error = NoError;
    m_errorString.clear();
    const quint64 generation = d->generation;
    emit requestStarted(d->queue.front()->id);
    if (generation != d->generation || !d->running) return;
    runCurrent();
}

// Setup steps finish within this call; an HTTP step finishes later, in onFinished.
void HttpClient::runCurrent() {
    const Request& current = *d->queue.front();
    switch (current.kind) {
    case Request::SetHost:
        d->host = current.host;
        d->mode = current.mode;
        d->port = static_cast<quint16>(current.port);
        finishCurrent(false);
        break;
    case Request::SetProxy:
        // An empty host turns the proxy off, as setProxy allows.
        if (current.host.isEmpty())
            d->manager->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        else
            d->manager->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, current.host,
                                               static_cast<quint16>(current.port), current.user, current.password));
        finishCurrent(false);
        break;
    case Request::Close:
        d->manager->clearConnectionCache();
        finishCurrent(false);
        break;
    case Request::Http:
        sendHttp(current);
        break;
    }
}

void HttpClient::sendHttp(const Request& current) {
    QString target = current.header.path();
    if (!isAbsolute(target)) {
        if (!target.startsWith(QLatin1Char('/'))) target.prepend(QLatin1Char('/'));
        QString origin = (d->mode == ConnectionModeHttps ? QStringLiteral("https://") : QStringLiteral("http://")) +
                         d->host;
        if (d->port) origin += QLatin1Char(':') + QString::number(d->port);
        target.prepend(origin);
    }
    // Tolerant mode keeps percent escapes in the path as given.
    QNetworkRequest request(QUrl::fromEncoded(target.toUtf8(), QUrl::TolerantMode));
    // Redirects are not followed: a 3xx answer reaches the caller as its status.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // The answer always comes from the network, never from the manager's cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    for (const auto& field : current.header.values()) {
        // The manager sets Content-Length from the body it sends; a value from the caller could
        // disagree with it.
        if (field.first.compare(QLatin1String("Content-Length"), Qt::CaseInsensitive) == 0) continue;
        request.setRawHeader(field.first.toLatin1(), field.second.toUtf8());
    }

    // Per-request counters and the buffer are reset before the new reply can report anything.
    d->headerSent = false;
    d->received = 0;
    d->announced = 0;
    d->buffer.clear();
    const QByteArray method = current.header.method().toLatin1();
    QNetworkReply* reply = nullptr;
    // Methods other than HEAD, GET and POST go through sendCustomRequest with the same body.
    if (method == "HEAD")
        reply = d->manager->head(request);
    else if (method == "GET")
        reply = d->manager->get(request);
    else if (method == "POST")
        reply = d->manager->post(request, current.data);
    else
        reply = d->manager->sendCustomRequest(request, method, current.data);
    // Stored before connecting, since every slot checks the sender against it.
    d->reply = reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpClient::onMetaDataChanged);
    connect(reply, &QNetworkReply::readyRead, this, &HttpClient::onReadyRead);
    connect(reply, &QNetworkReply::sslErrors, this, &HttpClient::onSslErrors);
    connect(reply, &QNetworkReply::finished, this, &HttpClient::onFinished);
}

// Returns false only when a slot of the emitted header aborted, and callers then stop because the
// reply and queue are gone. It returns true without emitting when the header was already sent, no
// reply exists, or no HTTP status has arrived yet.
bool HttpClient::emitHeaderOnce() {
    if (d->headerSent || !d->reply) return true;
    const QVariant status = d->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return true;
    d->headerSent = true;
    HttpResponseHeader header(status.toInt(),
                              d->reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    for (const auto& pair : d->reply->rawHeaderPairs())
        header.setValue(QString::fromLatin1(pair.first), QString::fromLatin1(pair.second));
    // A Content-Length that is not a number converts to 0.
    d->announced = header.hasContentLength() ? header.contentLength() : 0;
    const quint64 generation = d->generation;
    emit responseHeaderReceived(header);
    return generation == d->generation;
}

void HttpClient::onMetaDataChanged() {
    if (sender() == d->reply) emitHeaderOnce();
}

// The header is always emitted before any body byte. Bytes for a device that is gone or closed are
// dropped but still counted in `received`.
void HttpClient::onReadyRead() {
    if (sender() != d->reply || !emitHeaderOnce()) return;
    const QByteArray bytes = d->reply->readAll();
    if (bytes.isEmpty()) return;
    // A set reply means the front entry is the request that sent it, because abort drops the reply
    // together with the queue.
    const Request& current = *d->queue.front();
    if (current.hasDevice) {
        if (current.device && current.device->isOpen()) current.device->write(bytes);
    } else {
        d->buffer.append(bytes);
    }
    d->received += bytes.size();
    emit dataReadProgress(static_cast<int>(d->received), static_cast<int>(d->announced));
}

// The errors are only reported; nothing here ignores them, so the reply ends in a failure.
void HttpClient::onSslErrors(const QList<QSslError>& errors) {
    if (sender() == d->reply) emit sslErrors(errors);
}

// emitHeaderOnce runs first so the header precedes the last body bytes; onReadyRead then drains
// what is left.
void HttpClient::onFinished() {
    if (sender() != d->reply) return;
    if (!emitHeaderOnce()) return;
    onReadyRead();
    // A slot of the header or progress signals may have aborted, which drops the reply.
    if (!d->reply) return;
    const QNetworkReply::NetworkError networkError = d->reply->error();
    const bool answered = d->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // A status the server sent is the caller's business; a failure to get
    // or finish an answer is the client's.
    const bool failed = networkError != QNetworkReply::NoError && (!answered || networkError < 200);
    if (failed) {
        m_error = errorOf(networkError);
        m_errorString = d->reply->errorString();
    }
    // Dropped before finishCurrent, so slots of requestFinished see no reply of the old request.
    dropReply();
    finishCurrent(failed);
}

// Nulling the pointer first makes re-entrant calls see no reply. Disconnecting keeps the finished
// signal that abort() may raise from reaching onFinished. deleteLater is used because the reply
// may be inside one of its own signals.
void HttpClient::dropReply() {
    if (!d->reply) return;
    QNetworkReply* reply = d->reply;
    d->reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning()) reply->abort();
    reply->deleteLater();
}

// Popping first makes currentId return 0 inside requestFinished slots. A failure clears the queue,
// so its done(true) follows directly. If a slot aborted or a request started meanwhile (for
// example from a nested event loop), nothing more is done here.
void HttpClient::finishCurrent(bool failed) {
    const int id = d->queue.front()->id;
    d->queue.pop_front();
    d->running = false;
    if (failed) d->queue.clear();
    const quint64 generation = d->generation;
    emit requestFinished(id, failed);
    if (generation != d->generation || d->running) return;
    if (failed) {
        emit done(true);
    } else if (d->queue.empty()) {
        emit done(false);
    } else {
        // The next request starts from the event loop, not from inside this call.
        schedule();
    }
}
