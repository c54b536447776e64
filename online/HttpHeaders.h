#pragma once
// The request and response headers of the HTTP client: field names keep
// their spelling and order, and are found without regard to case.

#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>

class HttpHeaderFields {
public:
    // Replaces the first field of that name, or appends one.
    void setValue(const QString& key, const QString& value);
    QString value(const QString& key) const;
    bool hasKey(const QString& key) const;
    const QList<QPair<QString, QString>>& values() const { return m_fields; }

private:
    QList<QPair<QString, QString>> m_fields;
};

class HttpRequestHeader : public HttpHeaderFields {
public:
    HttpRequestHeader() = default;
    // `path` is the request target: a path with its query, or a whole
    // address (through a proxy).
    HttpRequestHeader(const QString& method, const QString& path) : m_method(method), m_path(path) {}
    const QString& method() const { return m_method; }
    const QString& path() const { return m_path; }
    void setContentType(const QString& type) { setValue(QStringLiteral("Content-Type"), type); }

private:
    QString m_method;
    QString m_path;
};

class HttpResponseHeader : public HttpHeaderFields {
public:
    HttpResponseHeader() = default;
    HttpResponseHeader(int statusCode, const QString& reasonPhrase)
        : m_statusCode(statusCode), m_reasonPhrase(reasonPhrase) {}
    bool isValid() const { return m_statusCode > 0; }
    int statusCode() const { return m_statusCode; }
    const QString& reasonPhrase() const { return m_reasonPhrase; }
    bool hasContentLength() const { return hasKey(QStringLiteral("Content-Length")); }
    qint64 contentLength() const { return value(QStringLiteral("Content-Length")).toLongLong(); }

private:
    int m_statusCode = 0;
    QString m_reasonPhrase;
};

Q_DECLARE_METATYPE(HttpResponseHeader)
