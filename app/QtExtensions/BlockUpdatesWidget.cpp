#include "app/QtExtensions/BlockUpdatesWidget.h"

#include "app/QtExtensions/Precondition.h"

#include <QApplication>
#include <QDesktopWidget>

BlockUpdatesWidget::BlockUpdatesWidget(QWidget* parent) : QWidget(parent) {
    JVX_PRECONDITION(parent);
    resize(QApplication::desktop()->size());
    move(0, 0);
    setBackgroundRole(QPalette::NoRole);
    raise();
    show();
    // Painted now, before the work it covers keeps the event loop away.
    QCoreApplication::sendPostedEvents(this, QEvent::Paint);
}

BlockUpdatesWidget::~BlockUpdatesWidget() { hide(); }
