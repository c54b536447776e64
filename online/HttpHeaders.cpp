/*
 * Each lookup scans the fields in order and compares names without regard to case. value returns
 * the first match, or an empty QString when no field matches. setValue therefore changes an
 * existing field instead of adding a second one of that name.
 */
#include "online/HttpHeaders.h"

void HttpHeaderFields::setValue(const QString& key, const QString& value) {
    for (auto& field : m_fields) {
        if (field.first.compare(key, Qt::CaseInsensitive) == 0) {
            field.second = value;
            return;
        }
    }
    m_fields.append(qMakePair(key, value));
}

QString HttpHeaderFields::value(const QString& key) const {
    for (const auto& field : m_fields)
        if (field.first.compare(key, Qt::CaseInsensitive) == 0) return field.second;
    return QString();
}

bool HttpHeaderFields::hasKey(const QString& key) const {
    for (const auto& field : m_fields)
        if (field.first.compare(key, Qt::CaseInsensitive) == 0) return true;
    return false;
}
