#pragma once
// Stand-in for the status bar's news ticker (online services) until it
// exists; shows nothing.

#include <QWidget>

class NewsTicker : public QWidget {
    Q_OBJECT

public:
    NewsTicker(QWidget* parent, const char* name) : QWidget(parent) { setObjectName(QString::fromLatin1(name)); }
};
