#pragma once
// The one HTTP client of the program: a small adapter over
// QNetworkAccessManager with the request model the callers are written
// against. Requests (setting the host or proxy, HEAD, GET, POST, closing
// the connection) are queued and run strictly one after another, each
// under an id; the client reports
//   requestStarted(id), sslErrors(errors), responseHeaderReceived(header),
//   dataReadProgress(done, total) (as the body arrives), requestFinished(id,
//   error), and done(error) when its queue has run empty.
// A body goes into the request's device, or is kept for readAll. An HTTP
// status other than 200 is no error of the client; a transport failure is,
// and drops the requests queued behind it. TLS errors are reported and
// never ignored: the request then fails. abort() drops every request; the
// running one still ends with requestFinished(id, true), followed by
// done(true), from the event loop.
//
// The client lives in the thread that created it and advances only while
// that thread processes events.

#include "online/HttpHeaders.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

#include <memory>

class QIODevice;

class HttpClient : public QObject {
    Q_OBJECT
public:
    enum ConnectionMode { ConnectionModeHttp, ConnectionModeHttps };
    enum Error {
        NoError,
        UnknownError,
        HostNotFound,
        ConnectionRefused,
        UnexpectedClose,
        InvalidResponseHeader,
        WrongContentLength,
        Aborted,
        AuthenticationRequiredError,
        ProxyAuthenticationRequiredError
    };

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    // Port 0: the scheme's own (80 or 443).
    int setHost(const QString& hostName, ConnectionMode mode = ConnectionModeHttp, quint16 port = 0);
    // An empty host: no proxy.
    int setProxy(const QString& host, int port, const QString& user = QString(),
                 const QString& password = QString());
    int head(const QString& path);
    int get(const QString& path, QIODevice* to = nullptr);
    int post(const QString& path, const QByteArray& data, QIODevice* to = nullptr);
    // The header's fields are sent as they are (the content length is
    // added); the network layer may add fields of its own.
    int request(const HttpRequestHeader& header, const QByteArray& data = QByteArray(), QIODevice* to = nullptr);
    int closeConnection();
    void abort();

    // The body bytes received without a device, since the last call.
    QByteArray readAll();
    qint64 bytesAvailable() const;
    // The running request's id, 0 when none.
    int currentId() const;
    // Requests queued behind the running one.
    bool hasPendingRequests() const;
    void clearPendingRequests();
    Error error() const { return m_error; }
    QString errorString() const { return m_errorString; }

signals:
    void requestStarted(int id);
    void responseHeaderReceived(const HttpResponseHeader& header);
    void dataReadProgress(int done, int total);
    void requestFinished(int id, bool error);
    void done(bool error);
    void sslErrors(const QList<QSslError>& errors);

private slots:
    void startNextRequest();
    void onMetaDataChanged();
    void onReadyRead();
    void onSslErrors(const QList<QSslError>& errors);
    void onFinished();
    void deliverAbort(int id);

private:
    struct Request;
    struct State;

    int enqueue(std::unique_ptr<Request> request);
    void schedule();
    void runCurrent();
    void sendHttp(const Request& request);
    // Ends the running request; the rest of the queue runs on, or is
    // dropped after an error.
    void finishCurrent(bool failed);
    bool emitHeaderOnce();
    void dropReply();

    std::unique_ptr<State> d;
    Error m_error = NoError;
    QString m_errorString;
};
