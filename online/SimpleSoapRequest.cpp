/*
 * Builds a SOAP 1.2 envelope, posts it through an HttpClient and spins a local event loop until
 * the client's done signal clears m_waiting. The slots connected in init fill m_response
 * meanwhile: a status line, certificate and transport errors, and the body. parseResponse then
 * picks the result element out of it. init must come first, as it sets the host and makes the
 * connections.
 */
#include "online/SimpleSoapRequest.h"

#include "online/HttpClient.h"
#include "services/CrossPlatformApi.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSslSocket>

#include <cstdio>
#include <cstdlib>

std::atomic<bool> SimpleSoapRequest::s_globalQuit{false};

// requestBody replaces the placeholders between # signs. This template serves calls without a
// parameter.
const char* const SimpleSoapRequest::cszReqTplNoData =
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">\n"
    "  <soap12:Body>\n"
    "    <#methodName# xmlns=\"#xmlnsuri#\" />\n"
    "  </soap12:Body>\n"
    "</soap12:Envelope>\n";

const char* const SimpleSoapRequest::cszReqTplWithData =
    "<soap12:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\">\n"
    "  <soap12:Body>\n"
    "    <#methodName# xmlns=\"#xmlnsuri#\">\n"
    "      <#paramName#><![CDATA[#paramValue#]]></#paramName#>\n"
    "    </#methodName#>\n"
    "  </soap12:Body>\n"
    "</soap12:Envelope>\n";

namespace {

const unsigned kPassMilliseconds = 50;
const char* const kSslMissing = "SSL nicht unterstützt.";
const char* const kTransportFailed = "Transport fehlgeschlagen: ";
const char* const kBreak = "<br><br>";

}  // namespace

SimpleSoapRequest::SimpleSoapRequest() : m_http(new HttpClient(this)) {}

SimpleSoapRequest::~SimpleSoapRequest() = default;

void SimpleSoapRequest::init(const QString& host, int port, const QString& path, const QString& xmlNamespace,
                             int sslStatus) {
    // A non-empty host marks the object as initialised, so an init with an empty host leaves a
    // later init allowed.
    if (!m_host.isEmpty()) {
        std::fprintf(stderr, "SimpleSoapRequest: failed assertion `m_host.isEmpty()'\n");
        std::abort();
    }
    m_host = host;
    m_port = port;
    m_useTls = sslStatus == SslOn || sslStatus == SslOnAlso;
    m_path = path;
    m_namespace = xmlNamespace;
    // The port is cut to 16 bits: 70000 would become 4464.
    m_http->setHost(host, m_useTls ? HttpClient::ConnectionModeHttps : HttpClient::ConnectionModeHttp,
                    static_cast<quint16>(port));
    // The string-based connections choose the readResponse overload by signature. done(bool) ends
    // the wait, and requestFinished(int, bool) collects the body.
    connect(m_http, SIGNAL(done(bool)), this, SLOT(readResponse(bool)));
    connect(m_http, SIGNAL(requestFinished(int, bool)), this, SLOT(readResponse(int, bool)));
    connect(m_http, SIGNAL(responseHeaderReceived(HttpResponseHeader)), this,
            SLOT(readResponseHeader(HttpResponseHeader)));
    connect(m_http, SIGNAL(sslErrors(QList<QSslError>)), this, SLOT(sslErrors(QList<QSslError>)));
}

void SimpleSoapRequest::setProxy(const QString& host, int port, const QString& user, const QString& password) {
    m_http->setProxy(host, port, user, password);
}

QString SimpleSoapRequest::execSyncRequest(const QString& methodName, const QString& paramName,
                                           const QString& paramValue) {
    return execSyncRequest_internal(methodName, paramName, paramValue);
}

QString SimpleSoapRequest::getPlainResponse() const { return QString::fromUtf8(m_response); }

void SimpleSoapRequest::signalGlobalQuit() { s_globalQuit.store(true); }

bool SimpleSoapRequest::tlsSupported() const { return QSslSocket::supportsSsl(); }

QByteArray SimpleSoapRequest::requestBody(const QString& xmlNamespace, const QString& methodName,
                                          const QString& paramName, const QString& paramValue) {
    QString body = QString::fromLatin1(paramName.isEmpty() ? cszReqTplNoData : cszReqTplWithData);
    body.replace(QLatin1String("#methodName#"), methodName);
    body.replace(QLatin1String("#xmlnsuri#"), xmlNamespace);
    if (!paramName.isEmpty()) {
        body.replace(QLatin1String("#paramName#"), paramName);
        QString value = paramValue;
        // For example, a]]>b becomes a]]]]><![CDATA[>b, which parses as the two sections a]] and
        // >b.
        value.replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>"));
        body.replace(QLatin1String("#paramValue#"), value);
    }
    return body.toUtf8();
}

bool SimpleSoapRequest::submitRequest(const QString& methodName, const QString& paramName,
                                      const QString& paramValue) {
    m_methodName = methodName;
    HttpRequestHeader header(QStringLiteral("POST"), m_path);
    header.setValue(QStringLiteral("Host"), m_host);
    header.setContentType(QStringLiteral("application/soap+xml; charset=utf-8"));
    // The id is kept so that readResponse(int, bool) ignores any other request.
    m_requestId = m_http->request(header, requestBody(m_namespace, methodName, paramName, paramValue));
    return true;
}

QString SimpleSoapRequest::execSyncRequest_internal(const QString& methodName, const QString& paramName,
                                                    const QString& paramValue) {
    // Without TLS support nothing is sent. The message goes into m_response and back as the
    // result, bypassing parseResponse.
    if (m_useTls && !tlsSupported()) {
        m_response = QByteArray(kSslMissing);
        return QString::fromUtf8(kSslMissing);
    }
    m_waiting = true;
    submitRequest(methodName, paramName, paramValue);
    QElapsedTimer timer;
    timer.start();
    QEventLoop loop;
    while (m_waiting) {
        if (timer.hasExpired(m_timeoutMs) || s_globalQuit.load()) break;
        loop.processEvents(QEventLoop::AllEvents);
        CrossPlatformApi::sleep(kPassMilliseconds);
    }
    // Still waiting means a timeout or a quit. The request is aborted and an empty result
    // returned, while m_response keeps whatever had arrived.
    if (m_waiting) {
        m_http->abort();
        m_waiting = false;
        return QString();
    }
    return parseResponse();
}

void SimpleSoapRequest::readResponse(bool) { m_waiting = false; }

void SimpleSoapRequest::readResponse(int id, bool error) {
    if (id != m_requestId) return;
    if (error) {
        m_response += kTransportFailed + m_http->errorString().toUtf8() + kBreak;
        return;
    }
    QByteArray body = m_http->readAll();
    // The body is cut at its first NUL byte: abc, NUL, def keeps abc.
    const int zero = body.indexOf('\0');
    if (zero >= 0) body.truncate(zero);
    // The body is appended after anything already collected, such as a status line. Text before
    // the XML keeps it from parsing, so the result is empty while getPlainResponse shows both.
    m_response += body;
}

void SimpleSoapRequest::readResponseHeader(const HttpResponseHeader& header) {
    // 100 and 200 are passed over. Any other status replaces everything collected so far with its
    // code and reason phrase, such as 404 Not Found.
    if (header.statusCode() != 200 && header.statusCode() != 100)
        m_response = QByteArray::number(header.statusCode()) + ' ' + header.reasonPhrase().toUtf8();
}

void SimpleSoapRequest::sslErrors(const QList<QSslError>& errors) {
    for (const QSslError& error : errors) m_response += error.errorString().toUtf8() + kBreak;
}

QString SimpleSoapRequest::parseResponse() const {
    QDomDocument document;
    // With namespace processing off, tags match by the name as written, so a prefixed m:AddResult
    // does not match AddResult. Unparseable XML or no match gives an empty string.
    if (!document.setContent(m_response, false)) return QString();
    const QDomNodeList results = document.elementsByTagName(m_methodName + QStringLiteral("Result"));
    if (results.isEmpty()) return QString();
    return results.at(0).toElement().text();
}
