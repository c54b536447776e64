/*
 * Keeps the last topic and position it was asked for, shows nothing and ignores the flags.
 */
#include "app/Main/standins/ContextHelpViewer.h"

JVXContextHelpViewer* JVXContextHelpViewer::theInstance() {
    static JVXContextHelpViewer viewer;
    return &viewer;
}

void JVXContextHelpViewer::showTopic(const QString& topic, int x, int y, int) {
    m_topic = topic;
    m_position = QPoint(x, y);
}
