#pragma once
// Stand-in for the context-help window of the help viewers: it shows
// nothing, but keeps the last topic it was asked for and where.

#include <QPoint>
#include <QString>

class JVXContextHelpViewer {
public:
    static JVXContextHelpViewer* theInstance();

    void showTopic(const QString& topic, int x, int y, int flags);

    const QString& getTopic() const { return m_topic; }
    const QPoint& getPosition() const { return m_position; }
    void clear() { *this = JVXContextHelpViewer(); }

private:
    QString m_topic;
    QPoint m_position;
};
