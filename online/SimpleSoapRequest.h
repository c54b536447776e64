#pragma once
// One synchronous SOAP 1.2 call over HTTP or HTTPS: the request envelope
// is posted, the thread's events are processed once per pass (50 ms apart)
// until the answer is in, the time limit has passed or the program quits,
// and the text of the answer's "<method>Result" element is the result.
// An object serves one call: init once, optionally proxy and time limit,
// then execSyncRequest. Everything the answer brought (status line of a
// failure, transport and certificate errors, the body) stays readable
// through getPlainResponse. The object and its wait belong to one thread.

#include "online/HttpHeaders.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSslError>
#include <QString>

#include <atomic>

class HttpClient;

class SimpleSoapRequest : public QObject {
    Q_OBJECT
public:
    // 1 and -1: HTTPS with the certificate verified; anything else: HTTP.
    enum eSslStatus { SslOff = 0, SslOn = 1, SslOnAlso = -1 };

    static const char* const cszReqTplNoData;
    static const char* const cszReqTplWithData;

    SimpleSoapRequest();
    ~SimpleSoapRequest() override;

    // Once per object: a second call is a programming error and stops the
    // program.
    void init(const QString& host, int port, const QString& path, const QString& xmlNamespace, int sslStatus);
    void setProxy(const QString& host, int port, const QString& user, const QString& password);
    void setTimeoutSec(unsigned int seconds) { m_timeoutMs = seconds * 1000u; }
    // An empty parameter name sends the envelope without data. A "]]>" in
    // the value is split across two CDATA sections, so it arrives unchanged.
    QString execSyncRequest(const QString& methodName, const QString& paramName, const QString& paramValue);
    QString getPlainResponse() const;

    // Ends every waiting call of every object at its next pass, for the rest
    // of the run. Any thread.
    static void signalGlobalQuit();

    // The body of a call (UTF-8), as it is posted.
    static QByteArray requestBody(const QString& xmlNamespace, const QString& methodName, const QString& paramName,
                                  const QString& paramValue);

protected:
    // Whether the network library can speak TLS.
    virtual bool tlsSupported() const;

private slots:
    void readResponse(bool error);
    void readResponse(int id, bool error);
    void readResponseHeader(const HttpResponseHeader& header);
    void sslErrors(const QList<QSslError>& errors);

private:
    bool submitRequest(const QString& methodName, const QString& paramName, const QString& paramValue);
    QString execSyncRequest_internal(const QString& methodName, const QString& paramName, const QString& paramValue);
    QString parseResponse() const;

    HttpClient* m_http;
    int m_requestId = 0;
    bool m_waiting = false;
    // Raw bytes: the answer's own encoding is for the XML parser to read.
    QByteArray m_response;
    QString m_methodName;
    QString m_host;
    int m_port = 0;
    bool m_useTls = false;
    QString m_path;
    QString m_namespace;
    unsigned int m_timeoutMs = 600000;
    static std::atomic<bool> s_globalQuit;
};
