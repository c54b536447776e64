#pragma once
// The style of the scroll bars of one scroll area (a multi-line field, a
// help text, the checker). For now the base style's scroll bars; the
// program's own drawing replaces them here without touching the callers.

#include <QProxyStyle>

class QAbstractScrollArea;

class JVXScrollBarStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Sets itself on both scroll bars of the area; the caller owns it.
    explicit JVXScrollBarStyle(QAbstractScrollArea* area);
};
